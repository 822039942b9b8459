// A tiny library loaded with dlopen by the class-table tests.
#include "platform/com/ClassTable.h"

namespace {
class CProbe : public com::Object {};
}  // namespace

TESSIG_REGISTER_CLASS("TessigComTestLib.CProbe", CProbe)
