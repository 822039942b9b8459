#pragma once
// The result of the pulse-parameter test (900): rate, amplitude, width and energy of the
// pacemaker's pulses, taken from the analyzer's live reading and judged against the limits of
// the selected standards. It is also the result of the refractory-period and sensitivity tests,
// which bring their own measurement table and reply.
#include <memory>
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
    void SetValue(const char* key, double value);

private:
    const MeasurementTable& mTable;
};

}  // namespace vandrel
