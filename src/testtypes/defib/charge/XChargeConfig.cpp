#include "testtypes/defib/charge/XChargeConfig.h"

#include "platform/com/ClassTable.h"
#include "testtypes/defib/charge/CConfigCharge.h"

namespace vandrel {

bool XChargeConfig::TakeConfiguration(const com::Variant& vInData) {
    return TakeDischargeConfig(vInData.As<CConfigCharge>());
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XChargeConfig", vandrel::XChargeConfig)
