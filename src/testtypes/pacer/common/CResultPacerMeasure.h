#pragma once
// What the results of the measuring pacemaker tests (pulse parameters, refractory period,
// sensitivity) share: the measurements of the type's table and the values of the analyzer's
// reply stored by key. A type gives its table, its reply's reading and, where its limits are
// relative, the presets.
#include <memory>
#include <optional>
#include <string>

#include "model/MeasurementTable.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel {

class CConfigPacerMeasure;

class CResultPacerMeasure : public CResultFrame {
public:
    // Makes the measurements of the type's table (translated names and units), with the presets
    // of the configuration (none: no presets).
    void Initialize(const std::shared_ptr<CConfigPacerMeasure>& ccpConfig);
    // The preset values that relative limits are computed from follow the configuration; by
    // default there are none (absolute limits).
    virtual void ApplyPresets(const CConfigPacerMeasure&) {}
    // Stores the values of one analyzer reply; true when it held values to store.
    virtual bool StoreResult(std::string& sResultData) = 0;
    using CResultFrame::UpdateStatus;

protected:
    CResultPacerMeasure(ResultTraits traits, const MeasurementTable& table);
    // Stores a value of the reply; none (the reply held no number there) leaves the measurement
    // without a value: not measured, which fails the result whatever the limits.
    void SetValue(const char* key, std::optional<double> value);

private:
    const MeasurementTable& mTable;
};

}  // namespace vandrel
