#pragma once
// The result of the pulse-parameter test (900): rate, amplitude, width and energy of the
// pacemaker's pulses, taken from the analyzer's live reading and judged against the limits of
// the selected standards. It is also the result of the refractory-period and sensitivity tests,
// which bring their own measurement table and reply.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/MeasurementTable.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel {

class CConfigPacerPar;

class CResultPacerPar : public CResultFrame {
public:
    // "PACR", "PACA", "PULW", "PACE", in the order of showing, storing and reporting.
    static const MeasurementTable& Table();

    CResultPacerPar();

    // Makes the measurements of the type's table (translated names and units), with the presets
    // of the configuration (none: no presets).
    void Initialize(const std::shared_ptr<CConfigPacerPar>& ccpConfig);
    // The preset values that relative limits are computed from follow the configuration.
    virtual void ApplyPresets(const CConfigPacerPar& config);
    // Stores the values of one analyzer reply; true when it held values to store. The pulse
    // reading is cut to the 30 characters that were judged.
    virtual bool StoreResult(std::string& sResultData);
    using CResultFrame::UpdateStatus;

protected:
    CResultPacerPar(ResultTraits traits, const MeasurementTable& table);
    // Stores a value of the reply; none (the reply held no number there) leaves the measurement
    // without a value: not measured, which fails every limit set on it.
    void SetValue(const char* key, std::optional<double> value);
    // A result that holds a measurement not measured has not passed, also where no selected
    // standard limits that measurement.
    void AfterJudging() override;

private:
    const MeasurementTable& mTable;
};

}  // namespace vandrel
