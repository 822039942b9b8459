#include "testtypes/pacer/pulse/CResultPacerPar.h"

#include "model/CMeasurement.h"
#include "platform/com/ClassTable.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/pacer/pulse/CConfigPacerPar.h"
#include "testtypes/pacer/pulse/PulseReading.h"

namespace vandrel {
namespace {
constexpr int32_t kNumeric = 1;
}

const std::vector<PacerMeasurementRow>& CResultPacerPar::MeasurementTable() {
    static const std::vector<PacerMeasurementRow> table = {
        {"PACR", "20128::Pacer Rate", "20205::ppm", "0.0"},
        {"PACA", "20129::Pacer Amplitude", "20204::mA", "0.0"},
        {"PULW", "20130::Pulse Width", "20202::ms", "0.0#"},
        {"PACE", "20131::Pacer Energy", "20214::mJ", "0.0##"},
    };
    return table;
}

CResultPacerPar::CResultPacerPar()
    : CResultPacerPar({"CResultPacerPar", "20294::Loading Pacer Parameter Test result data"}, MeasurementTable()) {}

CResultPacerPar::CResultPacerPar(ResultTraits traits, const std::vector<PacerMeasurementRow>& table)
    : CResultFrame(std::move(traits)), mTable(table) {}

void CResultPacerPar::Initialize(const std::shared_ptr<CConfigPacerPar>& ccpConfig) {
    Measurements().Clear();
    for (const auto& row : mTable) {
        com::IgnoreErrors([&] {
            auto measurement = std::make_shared<CMeasurement>();
            measurement->Initialize(row.Key, TranslateText(row.Name), TranslateText(row.Unit), kNumeric);
            measurement->SetValueFormat(row.Format);
            Measurements().Add(measurement, row.Key);
        });
    }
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

void CResultPacerPar::SetValue(const char* key, double value) {
    com::IgnoreErrors([&] {
        if (auto measurement = Measurements().Find(key)) measurement->SetValue(com::Variant(value));
    });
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

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CResultPacerPar", vandrel::CResultPacerPar)
