#include "testtypes/defib/charge/XChargeConfig.h"

#include "platform/com/ClassTable.h"
#include "testtypes/defib/charge/CConfigCharge.h"

namespace vandrel {

// Mono VTach 120 to 300 BPM, Normal Sinus 10 to 300 BPM, as the energy test's.
XChargeConfig::XChargeConfig()
    : XDischargeEditor({.Height = 4005,
                        .HelpTextTop = 3270,
                        .MonoVTachReach = 36,
                        .NormalSinusReach = 290,
                        .OffersPVType = true,
                        .LoadListFollowsCheckBox = true}) {}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XChargeConfig", vandrel::XChargeConfig)
