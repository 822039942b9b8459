/*
 * Keeps the sensitivity test's wave settings beside the measuring pacemaker ones and turns them
 * into the "PASRWAVE" command. The wave type is stored as translated display text, so the command
 * compares it with each shape's translated name to find the analyzer's word for it. The settings
 * table drives how each field is read, ranged, labelled and shown.
 */
#include "testtypes/pacer/sensitivity/CConfigPacerSen.h"

#include "model/ValueFormat.h"
#include "platform/com/Variant.h"

namespace vandrel {
namespace {

constexpr const char* kTriangle = "20540::Triangle";
constexpr const char* kSine = "20541::Sine";
constexpr const char* kSquare = "20542::Square";

std::string PolarityShown(const CConfigFrame& config) {
    // The configuration handed in is cast to CConfigPacerSen; this helper is used only by this
    // class's settings table. True shows the translated "Positive", false "Negative".
    return TranslateText(static_cast<const CConfigPacerSen&>(config).Polarity() ? "20098::Positive" : "20099::Negative");
}

}  // namespace

const std::vector<PacerEntry>& CConfigPacerSen::WaveEntries() {
    static const std::vector<PacerEntry> entries = {{kSquare, "SQR"}, {kTriangle, "TRI"}, {kSine, "SIN"}};
    return entries;
}

std::vector<std::string> CConfigPacerSen::WaveTypeNames() {
    return {TranslateText(kTriangle), TranslateText(kSine), TranslateText(kSquare)};
}

std::vector<int32_t> CConfigPacerSen::WaveWidths() {
    std::vector<int32_t> widths;
    // The three runs give 19 + 15 + 9 = 43 widths: 1 to 19, then 20, 25 … 90, then 100, 125 … 300.
    for (int32_t width = 1; width <= 19; ++width) widths.push_back(width);
    for (int32_t width = 20; width <= 90; width += 5) widths.push_back(width);
    for (int32_t width = 100; width <= 300; width += 25) widths.push_back(width);
    return widths;
}

CConfigPacerSen::CConfigPacerSen()
    : CConfigPacerMeasure({.Source = "TessigVandrelK40Test.CConfigPacerSen",
                           .EditorProgId = "TessigVandrelK40Test.XPacerSenConfig"}),
      mWaveType(TranslateText(kTriangle)) {}

std::string CConfigPacerSen::GenerateCommand(int32_t lSelected) const {
    // Selection 3 is the wave; every other selection goes to the base class's pacemaker input
    // commands.
    return lSelected == 3 ? SensingWaveCommand() : CConfigPacerMeasure::GenerateCommand(lSelected);
}

std::string CConfigPacerSen::SensingWaveCommand() const {
    for (const auto& entry : WaveEntries()) {
        if (mWaveType != TranslateText(entry.Text)) continue;
        // The "000" format pads the width to three digits (60 gives "060"); the 0 to 999 range
        // keeps it at three. Positive polarity sends 0 and negative sends 1.
        return std::string("PASRWAVE=") + entry.Word + "," + FormatNumber(mWaveWidth, "000") + "," +
               (mPolarity ? "0" : "1");
    }
    // A shape name of another language: a command without its shape would be no command.
    return {};
}

std::shared_ptr<CConfigFrame> CConfigPacerSen::NewInstance() const { return std::make_shared<CConfigPacerSen>(); }

// The pacemaker's settings in an order of its own, then the wave ("PASRWAVE=", its width in
// three digits).
const SettingsTable& CConfigPacerSen::Settings() const {
    // Built once and shared. The pacemaker settings are picked by name in the order listed, and
    // that order, followed by the three wave fields, is the table's order.
    static const SettingsTable table = JoinSettings({
        PickSettings(PacerSettings(), {"Jacks", "Brand", "Load", "Rate", "Amplitude"}),
        {
            {.Child = "WaveType", .Member = Bind(&CConfigPacerSen::mWaveType), .Read = Reading::Text,
             .Label = kWaveTypeLabel},
            {.Child = "WaveWidth", .Member = Bind(&CConfigPacerSen::mWaveWidth), .Read = Reading::Whole,
             .Range = {0, 999}, .Label = "20565::Wave Width", .Unit = "20202::ms"},
            {.Child = "Polarity", .Member = Bind(&CConfigPacerSen::mPolarity), .Read = Reading::Flag,
             .Label = "20097::Polarity", .Shown = PolarityShown, .Form = FlagForm::Word},
        },
    });
    return table;
}

}  // namespace vandrel
