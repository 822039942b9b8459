#pragma once
// The settings of one energy test element: the settings of a discharge test (energy, ECG
// simulation before and after the shock, load, auto-advance) with the energy test's class name,
// editor and defaults.
#include "testtypes/defib/common/CDischargeConfig.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

class CConfigEnergy : public CDischargeConfig {
public:
    CConfigEnergy();

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
};

}  // namespace vandrel
