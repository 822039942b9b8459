#pragma once
// The result of the sync-time test: the pulse type, the sync time the analyzer measured between
// the ECG's R wave and the shock, and the measurements of the discharge (a monophasic set, or
// the per-phase set of a biphasic pulse).
#include <string>

#include "testtypes/defib/common/CResultDischarge.h"

namespace vandrel {

class CResultSync : public CResultDischarge {
public:
    CResultSync();

    // The pulse type, the sync time, then the discharge rows.
    static const MeasurementTable& Table();
    // The field of the sync time in a report of this pulse type (monophasic 6, biphasic 14,
    // pulsed biphasic 16); none for another.
    static bool SyncField(const DischargeReport& report, size_t& field);

    // Stores the discharge report; an empty or unknown report stores nothing.
    PulseKind StoreResult(const std::string& sResultData);
    PulseKind StoreResult(const DischargeReport& report);

private:
    void StoreSync(const DischargeReport& report);
};

}  // namespace vandrel
