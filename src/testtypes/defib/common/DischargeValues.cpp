#include "testtypes/defib/common/DischargeValues.h"

#include <cmath>
#include <iterator>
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

std::string PulseTypeText(const char* kindId) { return TranslateText("20615::Type") + " = " + TranslateText(kindId); }

void StoreDischargeField(MeasurementCollection& measurements, const DischargeReport& report, size_t field,
                         const char* key, size_t width) {
    measurements.StoreMeasured(key, report.Measured(field, width));
}

void StorePulseValues(MeasurementCollection& measurements, const DischargeReport& report) {
    static const char* const monophasic[] = {"PAVE", "PACT", "PULI", "PULH"};
    static const char* const phases[] = {"P1PV", "P1AV", "P1PC", "P1AC", "P1PW", "P2PV", "P2AV", "P2PC", "P2AC", "P2PW"};
    if (report.Kind == PulseKind::Monophasic)
        for (size_t i = 0; i < std::size(monophasic); ++i) StoreDischargeField(measurements, report, 2 + i, monophasic[i]);
    if (report.Kind == PulseKind::Biphasic)
        for (size_t i = 0; i < std::size(phases); ++i) StoreDischargeField(measurements, report, 2 + i, phases[i]);
}

void StorePulseType(MeasurementCollection& measurements, const DischargeReport& report) {
    std::string description;
    if (report.Kind == PulseKind::Monophasic) description = PulseTypeText("20612::Monophasic");
    if (report.Kind == PulseKind::Biphasic && report.TypeCode == 2) description = PulseTypeText("20613::Biphasic");
    if (report.Kind == PulseKind::Biphasic && report.TypeCode == 3)
        description = PulseTypeText("20614::Pulsed Biphasic");
    auto type = measurements.Find("TYPE");
    if (!type) return;
    type->Initialize("TYPE", description.empty() ? type->DescriptionText() : description, "", ervText);
    type->SetValue(com::Variant(std::string()));
}

void StoreDischargeEnergy(MeasurementCollection& measurements, const DischargeReport& report) {
    // An energy the report lacks is told as one out of range; one that is no number is simply
    // not measured. Neither is a measured value: no number is stored, and judging fails it.
    if (report.OutOfRange(1) || !report.Has(1))
        ui::MsgBox(TranslateText("20190::The discharge energy was outside the range of the instrument."),
                   ui::vbCritical, TranslateText(kResponseTitle));
    StoreDischargeField(measurements, report, 1, "ENGY");
}

namespace {
constexpr const char* kPresetChild = "PresetEnergy";
}

void EnergyPreset::Set(MeasurementCollection& measurements, float preset) {
    if (auto energy = measurements.Find("ENGY")) energy->SetPresetValue(com::Variant(preset));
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
