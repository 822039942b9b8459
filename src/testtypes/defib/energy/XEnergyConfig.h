#pragma once
// The editor of an energy configuration, hosted by the configuration's dialog: the discharge
// test's editor with every wave and the Poly VTach type.
#include "testtypes/defib/common/XDischargeConfig.h"

namespace vandrel {

class CConfigEnergy;

class XEnergyConfig : public XDischargeEditor<CConfigEnergy> {
public:
    XEnergyConfig();
};

}  // namespace vandrel
