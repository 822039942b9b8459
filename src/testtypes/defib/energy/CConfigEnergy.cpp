/*
 * Gives the discharge configuration the energy test's class and editor names and asks it to show
 * load failures; NewInstance makes a default copy.
 */
#include "testtypes/defib/energy/CConfigEnergy.h"


namespace vandrel {

CConfigEnergy::CConfigEnergy()
    : CDischargeConfig({.Source = "TessigVandrelK40Test.CConfigEnergy",
                        .EditorProgId = "TessigVandrelK40Test.XEnergyConfig", .ShowsLoadFailure = true}) {}

std::shared_ptr<CConfigFrame> CConfigEnergy::NewInstance() const { return std::make_shared<CConfigEnergy>(); }

}  // namespace vandrel
