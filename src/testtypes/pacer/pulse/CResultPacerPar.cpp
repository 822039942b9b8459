#include "testtypes/pacer/pulse/CResultPacerPar.h"

#include "model/CMeasurement.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/pacer/pulse/CConfigPacerPar.h"
#include "testtypes/pacer/pulse/PulseReading.h"

namespace vandrel {
namespace {
using D = MeasurementDef;
}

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
    : CResultPacerPar({"CResultPacerPar", "20294::Loading Pacer Parameter Test result data"}, Table()) {}

CResultPacerPar::CResultPacerPar(ResultTraits traits, const MeasurementTable& table)
    : CResultFrame(std::move(traits)), mTable(table) {}

void CResultPacerPar::Initialize(const std::shared_ptr<CConfigPacerPar>& ccpConfig) {
    BuildMeasurements(mTable);
    if (ccpConfig) ApplyPresets(*ccpConfig);
}

void CResultPacerPar::ApplyPresets(const CConfigPacerPar& config) {
    com::IgnoreErrors([&] {
        if (auto rate = Measurements().Find("PACR")) rate->SetPresetValue(com::Variant(config.Rate()));
    });
    com::IgnoreErrors([&] {
        if (auto amplitude = Measurements().Find("PACA")) amplitude->SetPresetValue(com::Variant(config.Amplitude()));
    });
}

void CResultPacerPar::SetValue(const char* key, std::optional<double> value) {
    com::IgnoreErrors([&] {
        if (auto measurement = Measurements().Find(key))
            measurement->SetValue(value ? com::Variant(*value) : com::Variant());
    });
}

void CResultPacerPar::AfterJudging() {
    if (Status() != kPassed) return;
    for (const auto& measurement : Measurements())
        if (measurement->NotMeasured()) SetStatusValue(kFailed);
}

bool CResultPacerPar::StoreResult(std::string& sResultData) {
    auto reading = ParsePulseReading(sResultData);
    if (!reading) return false;
    SetValue("PACR", reading->Rate);
    SetValue("PACA", reading->Amplitude);
    SetValue("PULW", reading->Width);
    SetValue("PACE", reading->Energy);
    return true;
}

}  // namespace vandrel
