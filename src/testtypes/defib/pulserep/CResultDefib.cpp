#include "testtypes/defib/pulserep/CResultDefib.h"

#include "model/CMeasurement.h"
#include "model/MMiscUtils.h"
#include "platform/com/Text.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/defib/common/DischargeValues.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

const MeasurementTable& CResultDefib::Table() {
    using D = MeasurementDef;
    static const MeasurementTable table = {
        {"ENGY", "20120::Energy", "20200::J", ervMeasured, "0.0", D::FormulaLimit, D::kBothSets, true},
    };
    return table;
}

namespace {
bool IsNotReported(const std::string& entry) { return com::EqualsNoCase(entry, CResultDefib::kNotReported); }
}  // namespace

CResultDefib::CResultDefib()
    : CResultFrame(
          {"CResultDefib", "20348::Loading Defib Pulse Repetition Test result data", ResultTraits::HeaderForm::M}) {}

void CResultDefib::AddRow(const std::string& key, const std::string& description, const char* unit,
                          int32_t valueType, const char* format) {
    auto measurement = std::make_shared<CMeasurement>();
    measurement->Initialize(key, description, unit[0] ? TranslateText(unit) : "", valueType);
    if (format[0]) measurement->SetValueFormat(format);
    Measurements().Add(measurement, key);
}

void CResultDefib::AddEnergyRow(int32_t pulse, float preset) { AddEnergyRow(std::to_string(pulse), preset); }

void CResultDefib::AddEnergyRow(const std::string& pulse, float preset) {
    const MeasurementDef& energy = Table()[0];
    std::string key = energy.Key + pulse;
    AddRow(key, TranslateText("20572::Discharge Energy") + pulse, energy.Unit, energy.ValueType, energy.Format);
    if (auto row = Measurements().Find(key)) row->SetPresetValue(com::Variant(preset));
}

void CResultDefib::Initialize(const std::shared_ptr<CConfigDefib>& ccdConfig) {
    Measurements().Clear();
    AddRow("TYPE", TranslateText("20615::Type"), "", ervText, "");
    if (!ccdConfig) return;
    mLoadPreset = ccdConfig->PresetEnergy();
    for (int32_t pulse = 1; pulse <= ccdConfig->PulseCount(); ++pulse) AddEnergyRow(pulse, ccdConfig->PresetEnergy());
}

float CResultDefib::SecondPreset() const {
    float preset = 0.0f;
    // A stored preset that is no number gives none.
    com::IgnoreErrors([&] {
        auto second = const_cast<CResultDefib*>(this)->Measurements().At(2);
        if (second && !second->PresetValue().IsEmpty()) preset = second->PresetValue().ToSingle();
    });
    return preset;
}

void CResultDefib::StoreResult(const std::vector<std::string>& asResultData, int32_t lPulseCount) {
    float preset = SecondPreset();
    Measurements().Clear();
    int32_t lastType = 0;
    bool plainType = false;
    static const char* const kTypeKeys[] = {"", "TYPE-M-", "TYPE-B-", "TYPE-PB-"};
    static const char* const kTypeTexts[] = {"", "20612::Monophasic", "20613::Biphasic", "20614::Pulsed Biphasic"};
    for (int32_t i = 0; i < lPulseCount; ++i) {
        std::string entry = static_cast<size_t>(i) < asResultData.size() ? asResultData[i] : kNotReported;
        std::vector<std::string> fields = SplitFields(entry);
        if (!entry.empty() && !IsNotReported(entry)) {
            // A type field beyond the range of int is no pulse type (converting it would be undefined).
            double typeField = com::Val(fields[0]);
            int32_t type = typeField >= 1 && typeField < 4 ? static_cast<int32_t>(typeField) : 0;
            if (type >= 1 && type <= 3 && !plainType && type != lastType) {
                AddRow(kTypeKeys[type] + std::to_string(i), PulseTypeText(kTypeTexts[type]), "", ervText, "");
                lastType = type;
            }
        }
        if (i == 0 && IsNotReported(entry)) {
            AddRow("TYPE", TranslateText("20615::Type"), "", ervText, "");
            plainType = true;
        }
        AddEnergyRow(i + 1, preset);
        // A pulse that never came, an energy out of the analyzer's range ("X") or one that is no
        // finite number measured nothing: the row keeps no value and fails when judged.
        if (!IsNotReported(entry))
            Measurements().StoreMeasured("ENGY" + std::to_string(i + 1), ParseDischargeReport(entry).Measured(1));
    }
}

void CResultDefib::ResetForLoad() { Measurements().Clear(); }

// A stored pulse's energy is made as its run made it (its preset, from which its limits are
// computed, and its display format), then filled from its element; any other key is made
// bare and filled from its element alone.
std::shared_ptr<CMeasurement> CResultDefib::MeasurementForLoad(const std::string& key) {
    if (auto measurement = Measurements().Find(key)) return measurement;
    const std::string energy = Table()[0].Key;
    if (key.rfind(energy, 0) == 0) {
        AddEnergyRow(key.substr(energy.size()), mLoadPreset);
        if (auto measurement = Measurements().Find(key)) return measurement;
    }
    auto measurement = std::make_shared<CMeasurement>();
    measurement->Initialize(key, "", "", 0);
    if (key.find(energy) != std::string::npos) measurement->SetPresetValue(com::Variant(mLoadPreset));
    Measurements().Add(measurement, key);
    return measurement;
}

}  // namespace vandrel
