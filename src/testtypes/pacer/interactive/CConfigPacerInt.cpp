/*
 * Holds the interactive pacemaker test's settings and turns them into analyzer commands by index:
 * the chosen response wave, the ECG amplitude and the response threshold. The wave is stored as
 * its translated list text. It is matched against the translated entries of one table, which also
 * gives ResponseWaves its order.
 */
#include "testtypes/pacer/interactive/CConfigPacerInt.h"

#include "model/MMiscUtils.h"
#include "model/ValueFormat.h"
#include "platform/com/Variant.h"
#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {
namespace {

// An empty Word marks the demand entry, which sends the rate instead of a wave.
struct WaveCommand {
    const char* Text;
    const char* Word;  // EPAWAVE value; empty: demand pacing at the rate
};

const std::vector<WaveCommand>& WaveCommands() {
    static const std::vector<WaveCommand> table = {
        {CConfigPacerInt::kDemand, ""},
        {"20521::Asystole", "ASY"},
        {"20522::Non-Capture", "NCP"},
        {"20523::Non-Function", "NFN"},
    };
    return table;
}

// Predicate for the Rate row, so that row applies only while demand pacing is chosen.
bool Demand(const CConfigFrame& config) { return static_cast<const CConfigPacerInt&>(config).IsDemand(); }

}  // namespace

const std::vector<const char*>& CConfigPacerInt::ResponseWaves() {
    // Built once from the table's texts, in table order, demand first.
    static const std::vector<const char*> waves = [] {
        std::vector<const char*> texts;
        for (const auto& wave : WaveCommands()) texts.push_back(wave.Text);
        return texts;
    }();
    return waves;
}

CConfigPacerInt::CConfigPacerInt()
    : CConfigFrame({.Source = "TessigVandrelK40Test.CConfigPacerInt",
                    .EditorProgId = "TessigVandrelK40Test.XPacerIntConfig"}) {
    // Starts on demand, stored in the translated form that the comparisons below expect.
    mArrType = TranslateText(kDemand);
}

bool CConfigPacerInt::IsDemand() const { return mArrType == TranslateText(kDemand); }

std::string CConfigPacerInt::ResponseWaveCommand() const {
    // A text that matches no translated entry falls through to empty text.
    for (const auto& wave : WaveCommands()) {
        if (mArrType != TranslateText(wave.Text)) continue;
        // A rate of 72 gives "EPADEMAND=072".
        if (*wave.Word == '\0') return "EPADEMAND=" + FormatNumber(mRate, "000");
        return std::string("EPAWAVE=") + wave.Word;
    }
    return {};
}

// The amplitude goes on the wire with "." whatever the user's decimal separator.
std::string CConfigPacerInt::EcgAmplitudeCommand() const { return "ECGAMPL=" + FormatNumber(mAmplitude, "0.00"); }

// A threshold of 5 gives "EPATHRESH=005".
std::string CConfigPacerInt::ThresholdCommand() const { return "EPATHRESH=" + FormatNumber(mThreshold, "000"); }

std::string CConfigPacerInt::GenerateCommand(int32_t lSelected) const {
    // Only indices 3 to 5 produce a command; every other index gives empty text.
    switch (lSelected) {
        case 3: return ResponseWaveCommand();
        case 4: return EcgAmplitudeCommand();
        case 5: return ThresholdCommand();
        default: return {};
    }
}

std::shared_ptr<CConfigFrame> CConfigPacerInt::NewInstance() const { return std::make_shared<CConfigPacerInt>(); }

// "EPATHRESH=" and "EPADEMAND=" carry three digits, "ECGAMPL=" two decimals; the simulation
// lasts a day at most. Only demand pacing has a rate.
const SettingsTable& CConfigPacerInt::Settings() const {
    static const SettingsTable table = {
        {.Child = "ArrType", .Member = Bind(&CConfigPacerInt::mArrType), .Read = Reading::Text,
         .Label = kResponseWaveLabel},
        {.Child = "Duration", .Member = Bind(&CConfigPacerInt::mDuration), .Read = Reading::Whole,
         .Range = {0, 24 * 60 * 60}, .Label = "20089::Duration", .Unit = "20201::s"},
        {.Child = "Amplitude", .Member = Bind(&CConfigPacerInt::mAmplitude), .Range = {0, 99.99},
         .Label = "20082::ECG Amplitude", .Unit = "20203::mV", .Mask = "0.00"},
        {.Child = "Threshold", .Member = Bind(&CConfigPacerInt::mThreshold), .Read = Reading::Whole,
         .Range = {0, 999}, .Label = "20567::Response Threshold", .Unit = "20204::mA"},
        {.Child = "Rate", .Member = Bind(&CConfigPacerInt::mRate), .Read = Reading::Whole, .Range = {0, 999},
         .Label = "20086::Rate", .Unit = "20211::BPM", .Applies = Demand},
    };
    return table;
}

std::string CConfigPacerInt::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    // Rows follow this list, with Threshold before Amplitude, not the table's order.
    return SettingsReportRows(Settings(), *this, {"ArrType", "Duration", "Threshold", "Amplitude", "Rate"});
}

}  // namespace vandrel
