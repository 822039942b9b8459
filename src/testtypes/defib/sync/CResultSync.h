#pragma once
// The result of the sync-time test: the pulse type, the sync time the analyzer measured between
// the ECG's R wave and the shock, and the measurements of the discharge (a monophasic set, or
// the per-phase set of a biphasic pulse).
#include <memory>
#include <string>

#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/defib/common/DischargeValues.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel {

class CConfigSync;

class CResultSync : public CResultFrame {
public:
    CResultSync();

    // The pulse type, the sync time, then the discharge rows.
    static const MeasurementTable& Table();
    // The field of the sync time in a report of this pulse type (monophasic 6, biphasic 14,
    // pulsed biphasic 16); none for another.
    static bool SyncField(const DischargeReport& report, size_t& field);

    // Makes the monophasic measurement set; the preset energy comes from the configuration.
    void Initialize(const std::shared_ptr<CConfigSync>& ccsConfig);
    // Stores the discharge report; an empty or unknown report stores nothing.
    PulseKind StoreResult(const std::string& sResultData);
    PulseKind StoreResult(const DischargeReport& report);
    void SetBiphasicMeasurements();

protected:
    void ResetForLoad() override { mPreset.Forget(); }
    std::shared_ptr<CMeasurement> MeasurementForLoad(const std::string& key) override;
    // The energy's preset of the run is kept with the stored result.
    bool LoadOwnChild(const std::shared_ptr<tessig::IXmlElement>& child,
                      const std::shared_ptr<tessig::IProtocol>& iprLog) override;
    void SaveOwnChildren(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner,
                         const std::shared_ptr<tessig::IXmlElement>& element) override;

private:
    void StoreSync(const DischargeReport& report);
    EnergyPreset mPreset;
};

}  // namespace vandrel
