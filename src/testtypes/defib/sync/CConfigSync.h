#pragma once
// The settings of one sync-time test element: those of a discharge test (preset energy, ECG
// simulation before and after the shock, load, auto-advance) with the sync-time test's own
// list of ECG waves, which the defibrillator synchronises its shock to (no Poly VTach, so no
// Poly VTach type).
#include <vector>

#include "testtypes/defib/common/CDischargeConfig.h"

namespace vandrel {

class CConfigSync : public CDischargeConfig {
public:
    CConfigSync();

    // Every wave the sync-time test knows, in the order a stored name is matched.
    static const std::vector<WaveEntry>& SyncWaves();
    // The waves the editor offers (the VFib waves reach a configuration only from a stored one).
    static const std::vector<const char*>& EditorWaves();
    const std::vector<WaveEntry>& ECGWaveTable() const override { return SyncWaves(); }

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
};

}  // namespace vandrel
