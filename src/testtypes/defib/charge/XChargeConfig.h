#pragma once
// The editor of a charge-time configuration: the energy test's form (every wave and the Poly
// VTach type), except that unlocking enables the load list only while its check box is checked.
#include "testtypes/defib/common/XDischargeConfig.h"

namespace vandrel {

class CConfigCharge;

class XChargeConfig : public XDischargeEditor<CConfigCharge> {
public:
    XChargeConfig();
};

}  // namespace vandrel
