#include "testtypes/defib/common/DischargeValues.h"

#include <cmath>
#include <limits>

#include "host/IXmlElement.h"

#include "model/CMeasurement.h"
#include "model/MMiscUtils.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/frame/MeasurementCollection.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

void FailingValues::Loaded(const std::shared_ptr<CMeasurement>& measurement) {
    if (measurement->ValueType() == ervMeasured && measurement->Value().IsEmpty() && measurement->Status() == emsFailed)
        mKeys.insert(measurement->Key());
}

bool FailingValues::Fail(MeasurementCollection& measurements) const {
    bool failed = false;
    for (const auto& key : mKeys) {
        if (auto measurement = measurements.Find(key)) {
            measurement->SetStatus(emsFailed);
            failed = true;
        }
    }
    return failed;
}

std::string PulseTypeText(const char* kindId) { return TranslateText("20615::Type") + " = " + TranslateText(kindId); }

bool StoreDischargeField(MeasurementCollection& measurements, const DischargeReport& report, size_t field,
                         const char* key) {
    if (!report.Has(field)) return false;
    auto measured = report.Measured(field);
    bool stored = false;
    com::IgnoreErrors([&] {
        if (auto measurement = measurements.Find(key)) {
            measurement->SetValue(measured ? com::Variant(*measured) : com::Variant());
            stored = true;
        }
    });
    return stored && !measured;
}

void StorePulseType(MeasurementCollection& measurements, const DischargeReport& report) {
    std::string description;
    if (report.Kind == PulseKind::Monophasic) description = PulseTypeText("20612::Monophasic");
    if (report.Kind == PulseKind::Biphasic && report.TypeCode == 2) description = PulseTypeText("20613::Biphasic");
    if (report.Kind == PulseKind::Biphasic && report.TypeCode == 3)
        description = PulseTypeText("20614::Pulsed Biphasic");
    com::IgnoreErrors([&] {
        auto type = measurements.Find("TYPE");
        if (!type) return;
        type->Initialize("TYPE", description.empty() ? type->DescriptionText() : description, "", ervText);
        type->SetValue(com::Variant(std::string()));
    });
}

bool StoreDischargeEnergy(MeasurementCollection& measurements, const DischargeReport& report) {
    if (report.Measured(1)) {
        StoreDischargeField(measurements, report, 1, "ENGY");
        return false;
    }
    // An energy the report lacks is told as one out of range; one that is no number is simply
    // not measured.
    if (report.OutOfRange(1) || !report.Has(1))
        com::IgnoreErrors([&] {
            ui::MsgBox(TranslateText("20190::The discharge energy was outside the range of the instrument."),
                       ui::vbCritical, TranslateText(kResponseTitle));
        });
    // Out of range is not a measured value: no number is stored, and judging fails it.
    com::IgnoreErrors([&] {
        if (auto measurement = measurements.Find("ENGY")) measurement->SetValue(com::Variant());
    });
    return true;
}

namespace {
constexpr const char* kPresetChild = "PresetEnergy";
}

void EnergyPreset::Set(MeasurementCollection& measurements, float preset) {
    com::IgnoreErrors([&] {
        if (auto energy = measurements.Find("ENGY")) energy->SetPresetValue(com::Variant(preset));
    });
    mOfTheRun = true;
}

void EnergyPreset::Save(MeasurementCollection& measurements, const std::shared_ptr<tessig::IXmlElement>& element) const {
    auto energy = measurements.Find("ENGY");
    if (!mOfTheRun || !energy || !energy->PresetValue().IsNumeric()) return;
    CConfigFrame::AddNumber(element, kPresetChild, com::Variant(energy->PresetValue().ToSingle()));
}

bool EnergyPreset::Load(MeasurementCollection& measurements, const std::shared_ptr<tessig::IXmlElement>& child) {
    if (child->Name() != kPresetChild) return false;
    // The configuration's range for the energy: none negative, none beyond a single's range.
    // Anything else is a damaged result: loaded on with the configuration's preset, it would
    // print limits the run was never judged with, so the load fails instead.
    std::string text = child->Text();
    double preset = 0.0;
    if (!com::TryParseNumber(text, preset) || !std::isfinite(preset) || preset < 0.0 ||
        preset > std::numeric_limits<float>::max())
        throw com::Error(com::errors::eeInvalidArgument, "TessigVandrelK40Test",
                         "The stored result's \"" + std::string(kPresetChild) + "\" holds \"" + text +
                             "\", which is no energy a run could be set to");
    Set(measurements, static_cast<float>(preset));
    return true;
}

}  // namespace vandrel
