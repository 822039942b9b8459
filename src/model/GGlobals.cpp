/*
 * Implements the library's global object and registers it under its ProgID, so the plug-in entry
 * object can hand itself over.
 */
#include "model/GGlobals.h"

#include "model/PlugInIds.h"

#include "host/IPlugIn.h"
#include "model/MMiscUtils.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"

namespace vandrel {

void GGlobals::SetPlugInPointer(std::shared_ptr<tessig::IPlugIn> ipi) {
    // A null plug-in fails with an invalid-argument error before its id is read.
    if (!ipi) throw com::Error(com::errors::eeInvalidArgument, "TessigVandrelK40Test.GGlobals", "No plug-in given");
    if (ipi->ID() == kPlugInId) StorePlugInPointer(std::move(ipi));
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.GGlobals", vandrel::GGlobals)
