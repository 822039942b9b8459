#pragma once
// The editor of a sync-time configuration: the energy editor's controls and behaviour with the
// sync-time test's ECG waves (no Poly VTach, so no Poly VTach type).
#include "testtypes/defib/energy/XEnergyConfig.h"

namespace vandrel {

class XSyncConfig : public XEnergyConfig {
protected:
    std::vector<std::string> OfferedWaves() const override;
};

}  // namespace vandrel
