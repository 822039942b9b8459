/*
 * Defines the energy configuration editor as the shared discharge editor offering every waveform,
 * and registers it under its class name.
 */
#include "testtypes/defib/energy/XEnergyConfig.h"

#include "platform/com/ClassTable.h"
#include "testtypes/defib/energy/CConfigEnergy.h"

namespace vandrel {

XEnergyConfig::XEnergyConfig() : XDischargeEditor(kEveryWaveForm) {}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XEnergyConfig", vandrel::XEnergyConfig)
