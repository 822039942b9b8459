#pragma once
// The editor of a charge-time configuration: the energy test's controls, lists, rules and
// layout, except that unlocking enables the load list only while its check box is checked.
#include "testtypes/defib/energy/XEnergyConfig.h"

namespace vandrel {

class XChargeConfig : public XEnergyConfig {
public:
    XChargeConfig() { LoadListFollowsCheckBox(); }

protected:
    bool TakeConfiguration(const com::Variant& vInData) override;
};

}  // namespace vandrel
