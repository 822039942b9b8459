/*
 * Holds the pulse-parameter measurements: rate, amplitude, width and energy. ApplyPresets takes
 * the rate and amplitude set on the pacemaker as presets for those two rows. StoreResult parses
 * one live reading and writes its four values.
 */
#include "testtypes/pacer/pulse/CResultPacerPar.h"

#include "model/CMeasurement.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/pacer/common/CConfigPacerMeasure.h"
#include "testtypes/pacer/pulse/PulseReading.h"

namespace vandrel {
namespace {
using D = MeasurementDef;
}

// Every row uses a formula limit and the first-set rule. The formats give width two and energy
// three decimal places at most.
const MeasurementTable& CResultPacerPar::Table() {
    static const MeasurementTable table = {
        {"PACR", "20128::Pacer Rate", "20205::ppm", ervMeasured, "0.0", D::FormulaLimit, D::kFirstSet, true},
        {"PACA", "20129::Pacer Amplitude", "20204::mA", ervMeasured, "0.0", D::FormulaLimit, D::kFirstSet, true},
        {"PULW", "20130::Pulse Width", "20202::ms", ervMeasured, "0.0#", D::FormulaLimit, D::kFirstSet, true},
        {"PACE", "20131::Pacer Energy", "20214::mJ", ervMeasured, "0.0##", D::FormulaLimit, D::kFirstSet, true},
    };
    return table;
}

CResultPacerPar::CResultPacerPar()
    : CResultPacerMeasure({"CResultPacerPar", "20294::Loading Pacer Parameter Test result data"}, Table()) {}

// A row missing from the list is skipped, not created.
void CResultPacerPar::ApplyPresets(const CConfigPacerMeasure& config) {
    if (auto rate = Measurements().Find("PACR")) rate->SetPresetValue(com::Variant(config.Rate()));
    if (auto amplitude = Measurements().Find("PACA")) amplitude->SetPresetValue(com::Variant(config.Amplitude()));
}

// A text that does not parse writes nothing and returns false, so the values from the previous
// reading stay shown.
bool CResultPacerPar::StoreResult(std::string& sResultData) {
    auto reading = ParsePulseReading(sResultData);
    if (!reading) return false;
    // A field that held no number is written as an empty value.
    SetValue("PACR", reading->Rate);
    SetValue("PACA", reading->Amplitude);
    SetValue("PULW", reading->Width);
    SetValue("PACE", reading->Energy);
    return true;
}

}  // namespace vandrel
