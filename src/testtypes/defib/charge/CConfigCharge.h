#pragma once
// The settings of one charge-time test element: the settings of a discharge test (energy, ECG
// simulation before and after the shock, load, auto-advance) with the charge-time test's class
// name, editor and defaults.
#include "testtypes/defib/common/CDischargeConfig.h"

namespace vandrel {

class CConfigCharge : public CDischargeConfig {
public:
    CConfigCharge();

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
};

}  // namespace vandrel
