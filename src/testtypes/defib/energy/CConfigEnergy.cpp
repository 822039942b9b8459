#include "testtypes/defib/energy/CConfigEnergy.h"

#include "platform/com/ClassTable.h"

namespace vandrel {

CConfigEnergy::CConfigEnergy()
    : CDischargeConfig({"TessigVandrelK40Test.CConfigEnergy", "TessigVandrelK40Test.XEnergyConfig", false, true}) {}

CConfigEnergy::CConfigEnergy(ConfigTraits traits, float presetEnergy)
    : CDischargeConfig(std::move(traits), presetEnergy) {}

std::shared_ptr<CConfigFrame> CConfigEnergy::NewInstance() const { return std::make_shared<CConfigEnergy>(); }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigEnergy", vandrel::CConfigEnergy)
