#include "testtypes/defib/energy/CConfigEnergy.h"

#include "platform/com/ClassTable.h"

namespace vandrel {

CConfigEnergy::CConfigEnergy()
    : CDischargeConfig({"TessigVandrelK40Test.CConfigEnergy", "TessigVandrelK40Test.XEnergyConfig", false, true}) {}

std::shared_ptr<CConfigFrame> CConfigEnergy::NewInstance() const { return std::make_shared<CConfigEnergy>(); }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigEnergy", vandrel::CConfigEnergy)
