#include "testtypes/defib/charge/CConfigCharge.h"

#include "platform/com/ClassTable.h"

namespace vandrel {

CConfigCharge::CConfigCharge()
    : CDischargeConfig({"TessigVandrelK40Test.CConfigCharge", "TessigVandrelK40Test.XChargeConfig", false, false}, 300.0f) {}

std::shared_ptr<CConfigFrame> CConfigCharge::NewInstance() const { return std::make_shared<CConfigCharge>(); }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigCharge", vandrel::CConfigCharge)
