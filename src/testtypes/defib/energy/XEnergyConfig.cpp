#include "testtypes/defib/energy/XEnergyConfig.h"

#include "platform/com/ClassTable.h"
#include "testtypes/defib/energy/CConfigEnergy.h"

namespace vandrel {

// Mono VTach 120 to 300 BPM, Normal Sinus 10 to 300 BPM.
XEnergyConfig::XEnergyConfig()
    : XDischargeEditor({.Height = 4005,
                        .HelpTextTop = 3270,
                        .MonoVTachReach = 36,
                        .NormalSinusReach = 290,
                        .OffersPVType = true,
                        .LoadListFollowsCheckBox = false}) {}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XEnergyConfig", vandrel::XEnergyConfig)
