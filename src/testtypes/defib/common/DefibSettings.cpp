/*
 * Turns the shared defibrillator wave settings into analyzer commands and settings-table rows.
 * Wave names are stored as translated texts, so every lookup compares a stored name with the
 * current translation of a table entry. The same comparisons decide which rows apply, which
 * command is sent and which setting is refused. The free helpers take a CConfigFrame and cast it
 * to DefibSettings, so a settings row can call them with the configuration it belongs to.
 */
#include "testtypes/defib/common/DefibSettings.h"

#include <string_view>

#include "host/IXmlElement.h"
#include "model/MMiscUtils.h"
#include "model/ValueFormat.h"
#include "platform/com/Variant.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {
namespace {

using Kind = WaveEntry::ValueKind;

// A dynamic_cast on a reference throws std::bad_cast when the configuration does not also derive
// from DefibSettings.
const DefibSettings& Part(const CConfigFrame& config) { return dynamic_cast<const DefibSettings&>(config); }

// The post-shock wave and the amplitude apply only while the ECG wave is not Off.
bool WaveOn(const CConfigFrame& config) { return !DefibSettings::IsWave(Part(config).ECGType(), DefibSettings::kOff); }
// The poly-VTach type applies only when this configuration's own wave list holds Poly VTach and it
// is the chosen wave.
bool PolyVTach(const CConfigFrame& config) {
    const auto& part = Part(config);
    return part.KnowsWave(DefibSettings::kPolyVTach) && DefibSettings::IsWave(part.ECGType(), DefibSettings::kPolyVTach);
}
// The rate applies only to the two waves whose command carries a rate, Normal Sinus and Mono
// VTach.
bool WaveWithRate(const CConfigFrame& config) {
    const auto& part = Part(config);
    return DefibSettings::IsWave(part.ECGType(), DefibSettings::kNormalSinus) ||
           DefibSettings::IsWave(part.ECGType(), DefibSettings::kMonoVTach);
}

// The analyzer's fields: "ECGAMPL=" two decimals, the rates ("DNSR=", "DMONOVTACH=") three
// digits.
constexpr SettingRange kAmplitudeRange{0, 99.99};
constexpr SettingRange kThreeDigits{0, 999};

// Builds the part after "=". For example, VFib1 Coarse gives "COARSE", a rate of 60 gives "060"
// through the "000" mask, and PV type 2 gives "2".
std::string ValueText(const WaveEntry& entry, int32_t rate, int32_t pvType) {
    switch (entry.Kind) {
        case Kind::Fixed: return entry.Value;
        case Kind::Rate: return FormatNumber(rate, "000");
        case Kind::PVType: return std::to_string(pvType);
        case Kind::None: break;
    }
    // Reached only for None; CommandOf never asks for a value then.
    return {};
}

// The command of the first entry whose current translation equals the name; empty for none.
std::string CommandOf(const std::vector<WaveEntry>& table, const std::string& name, int32_t rate, int32_t pvType) {
    for (const auto& entry : table) {
        // A name stored under another language matches no entry and yields the empty command.
        if (name != TranslateText(entry.Text)) continue;
        std::string command = entry.Command;
        // Normal Sinus at rate 72 gives "DNSR=072", and Asystole gives "DASYSTOLE" alone. Off's
        // empty command with kind None gives the empty text, the same as no match.
        if (entry.Kind != Kind::None) command += "=" + ValueText(entry, rate, pvType);
        return command;
    }
    return {};
}

}  // namespace

const std::vector<WaveEntry>& DefibSettings::ECGWaves() {
    // Built once; its order is the editor's order.
    static const std::vector<WaveEntry> table = {
        {"20370::Off", "", Kind::None, ""},
        {"20650::VFib1 Coarse", "DVFIB", Kind::Fixed, "COARSE"},
        {"20651::VFib1 Fine", "DVFIB", Kind::Fixed, "FINE"},
        {"20652::VFib2 Coarse", "DVFIB2", Kind::Fixed, "COARSE"},
        {"20653::VFib2 Fine", "DVFIB2", Kind::Fixed, "FINE"},
        {"20373::Mono VTach", "DMONOVTACH", Kind::Rate, ""},
        {"20374::Poly VTach", "DPOLYVTACH", Kind::PVType, ""},
        {"20375::Normal Sinus", "DNSR", Kind::Rate, ""},
        {"20376::Asystole", "DASYSTOLE", Kind::None, ""},
    };
    return table;
}

const std::vector<WaveEntry>& DefibSettings::PostShockWaves() {
    // All three entries share one command and differ only in value; No Convert gives
    // "DCONVERT=NOCONVERT".
    static const std::vector<WaveEntry> table = {
        {"20377::Convert", "DCONVERT", Kind::Fixed, "CONVERT"},
        {"20378::No Convert", "DCONVERT", Kind::Fixed, "NOCONVERT"},
        {"20379::Asystole", "DCONVERT", Kind::Fixed, "ASYSTOLE"},
    };
    return table;
}

bool DefibSettings::IsWave(const std::string& name, const char* textId) { return name == TranslateText(textId); }

bool DefibSettings::KnowsWave(const char* textId) const {
    // Compares raw text ids, not translations, so the answer is the same in every language.
    for (const auto& entry : ECGWaveTable())
        if (std::string_view(entry.Text) == textId) return true;
    return false;
}

// A new configuration starts with the ECG wave Off and the post-shock wave No Convert, each in the
// current language's text.
DefibSettings::DefibSettings() : mECGType(TranslateText(kOff)), mPSWaveform(TranslateText("20378::No Convert")) {}

std::string DefibSettings::EcgAmplitudeCommand() const {
    // The amplitude is formatted with the local mask and then given a period as its decimal
    // separator, so 1.5 gives "ECGAMPL=1.50".
    return "ECGAMPL=" + ToPeriodDecimal(FormatLocal(mAmplitude, "0.00"), false);
}

std::string DefibSettings::EcgWaveCommand() const { return CommandOf(ECGWaveTable(), mECGType, mRate, mPVType); }

std::string DefibSettings::PostShockCommand() const {
    return CommandOf(PostShockWaves(), mPSWaveform, mRate, mPVType);
}

std::string DefibSettings::GenerateCommand(int32_t lSelected) const {
    switch (lSelected) {
        case 0: return EcgAmplitudeCommand();
        case 1: return EcgWaveCommand();
        case 2: return PostShockCommand();
        default: return {};
    }
}

std::string DefibSettings::RefusedWaveSetting(std::string& value) const {
    // This check must come first: Off's own command is also empty and would otherwise be refused.
    if (IsWave(mECGType, kOff)) return {};
    if (EcgWaveCommand().empty()) {
        value = mECGType;
        return "20083::ECG Waveform";
    }
    // When both waves fail, the ECG wave is reported, not the post-shock wave.
    if (PostShockCommand().empty()) {
        value = mPSWaveform;
        return "20084::Post Shock Waveform";
    }
    return {};
}

// Names of an older release, unless this configuration still knows them as waves.
void DefibSettings::RenameOlderWaves(CConfigFrame& config) {
    auto& part = dynamic_cast<DefibSettings&>(config);
    // A name that still yields a command is a current wave and stays as it is. Otherwise a stored
    // "VFib Fine", for example, becomes "VFib1 Fine".
    if (!CommandOf(part.ECGWaveTable(), part.mECGType, part.mRate, part.mPVType).empty()) return;
    if (part.mECGType == "VFib Coarse") part.mECGType = "VFib1 Coarse";
    if (part.mECGType == "VFib Fine") part.mECGType = "VFib1 Fine";
}

// A negative rate, or one that is no finite number, is refused on load: sent, the
// analyzer would answer with an error that reads as a broken connection.
const SettingsTable& DefibSettings::WaveSettings() {
    // RenameOlderWaves is the ECGType row's Loaded hook. The Applies predicates receive the
    // configuration the table is used with.
    static const SettingsTable table = {
        {.Child = "ECGType", .Member = Bind(&DefibSettings::mECGType), .Read = Reading::Text,
         .Label = "20083::ECG Waveform", .Loaded = RenameOlderWaves},
        {.Child = "PSWaveform", .Member = Bind(&DefibSettings::mPSWaveform), .Read = Reading::Text,
         .Label = "20084::Post Shock Waveform", .Applies = WaveOn},
        {.Child = "Amplitude", .Member = Bind(&DefibSettings::mAmplitude), .Range = kAmplitudeRange,
         .Label = "20082::ECG Amplitude", .Unit = "20203::mV", .Mask = "0.00", .Applies = WaveOn},
        {.Child = "PVType", .Member = Bind(&DefibSettings::mPVType), .Read = Reading::Whole, .Range = kThreeDigits,
         .Label = "20085::Poly VTach Type", .Applies = PolyVTach},
        {.Child = "Rate", .Member = Bind(&DefibSettings::mRate), .Read = Reading::Whole, .Range = kThreeDigits,
         .Label = "20086::Rate", .Unit = "20211::BPM", .Applies = WaveWithRate},
    };
    return table;
}

std::string DefibSettings::WaveReportRows(CConfigFrame& config) const {
    // The report's order differs from the table's: the amplitude is printed before the post-shock
    // wave.
    return SettingsReportRows(WaveSettings(), config, {"ECGType", "Amplitude", "PSWaveform", "PVType", "Rate"});
}

}  // namespace vandrel
