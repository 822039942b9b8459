#include "testtypes/pacer/refractory/CConfigPacerRef.h"

#include "platform/com/ClassTable.h"

namespace vandrel {

CConfigPacerRef::CConfigPacerRef()
    : CConfigPacerMeasure({"TessigVandrelK40Test.CConfigPacerRef", "TessigVandrelK40Test.XPacerRefConfig"}) {}

std::shared_ptr<CConfigFrame> CConfigPacerRef::NewInstance() const { return std::make_shared<CConfigPacerRef>(); }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigPacerRef", vandrel::CConfigPacerRef)
