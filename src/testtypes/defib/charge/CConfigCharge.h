#pragma once
// The settings of one charge-time test element: the defibrillator settings of the energy test
// (energy, ECG simulation, load, auto-advance) with its own defaults, stored form and editor.
#include "testtypes/defib/energy/CConfigEnergy.h"

namespace vandrel {

class CConfigCharge : public CConfigEnergy {
public:
    CConfigCharge();

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
};

}  // namespace vandrel
