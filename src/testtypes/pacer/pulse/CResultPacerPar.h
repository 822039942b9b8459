#pragma once
// The result of the pulse-parameter test (900): rate, amplitude, width and energy of the
// pacemaker's pulses, taken from the analyzer's live reading and judged against the limits of
// the selected standards.
#include <string>

#include "testtypes/pacer/common/CResultPacerMeasure.h"

namespace vandrel {

class CResultPacerPar : public CResultPacerMeasure {
public:
    // "PACR", "PACA", "PULW", "PACE", in the order of showing, storing and reporting.
    static const MeasurementTable& Table();

    CResultPacerPar();

    // The rate and amplitude limits are relative to the rate and amplitude set on the pacemaker.
    void ApplyPresets(const CConfigPacerMeasure& config) override;
    // The pulse reading is cut to the 30 characters that were judged.
    bool StoreResult(std::string& sResultData) override;
};

}  // namespace vandrel
