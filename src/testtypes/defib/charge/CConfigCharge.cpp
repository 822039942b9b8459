/*
 * Builds charge-time settings on the discharge settings with this class's source name, its
 * editor's name and 300.0f.
 */
#include "testtypes/defib/charge/CConfigCharge.h"

namespace vandrel {

CConfigCharge::CConfigCharge()
    : CDischargeConfig({.Source = "TessigVandrelK40Test.CConfigCharge",
                        .EditorProgId = "TessigVandrelK40Test.XChargeConfig"}, 300.0f) {}

std::shared_ptr<CConfigFrame> CConfigCharge::NewInstance() const { return std::make_shared<CConfigCharge>(); }

}  // namespace vandrel
