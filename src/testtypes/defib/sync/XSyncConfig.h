#pragma once
// The editor of a sync-time configuration: the discharge test's editor with the sync-time
// test's waves (no Poly VTach, so no Poly VTach type) and its slider reach (Mono VTach 120 to
// 240 BPM, Normal Sinus 10 to 180 BPM).
#include "testtypes/defib/common/XDischargeConfig.h"

namespace vandrel {

class CConfigSync;

class XSyncConfig : public XDischargeEditor<CConfigSync> {
public:
    XSyncConfig();

protected:
    std::vector<std::string> OfferedWaves() const override;
};

}  // namespace vandrel
