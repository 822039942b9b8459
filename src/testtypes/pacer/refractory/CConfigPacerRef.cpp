/*
 * Gives the refractory test a measuring-pacemaker configuration with its own source and editor
 * prog id.
 */
#include "testtypes/pacer/refractory/CConfigPacerRef.h"

namespace vandrel {

CConfigPacerRef::CConfigPacerRef()
    : CConfigPacerMeasure({.Source = "TessigVandrelK40Test.CConfigPacerRef",
                           .EditorProgId = "TessigVandrelK40Test.XPacerRefConfig"}) {}

// Cloning creates a fresh CConfigPacerRef.
std::shared_ptr<CConfigFrame> CConfigPacerRef::NewInstance() const { return std::make_shared<CConfigPacerRef>(); }

}  // namespace vandrel
