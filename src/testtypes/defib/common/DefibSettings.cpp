#include "testtypes/defib/common/DefibSettings.h"

#include <limits>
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

// The editors limit these settings from below only; the read keeps them finite and in range of
// their type.
constexpr double kNoUpperBound = std::numeric_limits<double>::max();

std::string ValueText(const WaveEntry& entry, int32_t rate, int32_t pvType) {
    switch (entry.Kind) {
        case Kind::Fixed: return entry.Value;
        case Kind::Rate: return FormatNumber(rate, "000");
        case Kind::PVType: return std::to_string(pvType);
        case Kind::None: break;
    }
    return {};
}

// The command of the first entry whose current translation equals the name; empty for none.
std::string CommandOf(const std::vector<WaveEntry>& table, const std::string& name, int32_t rate, int32_t pvType) {
    for (const auto& entry : table) {
        if (name != TranslateText(entry.Text)) continue;
        std::string command = entry.Command;
        if (entry.Kind != Kind::None) command += "=" + ValueText(entry, rate, pvType);
        return command;
    }
    return {};
}

}  // namespace

const std::vector<WaveEntry>& DefibSettings::ECGWaves() {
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
    static const std::vector<WaveEntry> table = {
        {"20377::Convert", "DCONVERT", Kind::Fixed, "CONVERT"},
        {"20378::No Convert", "DCONVERT", Kind::Fixed, "NOCONVERT"},
        {"20379::Asystole", "DCONVERT", Kind::Fixed, "ASYSTOLE"},
    };
    return table;
}

bool DefibSettings::IsWave(const std::string& name, const char* textId) { return name == TranslateText(textId); }

bool DefibSettings::KnowsWave(const char* textId) const {
    for (const auto& entry : ECGWaveTable())
        if (std::string_view(entry.Text) == textId) return true;
    return false;
}

DefibSettings::DefibSettings() : mECGType(TranslateText(kOff)), mPSWaveform(TranslateText("20378::No Convert")) {}

int32_t DefibSettings::ExternalLoad() const { return com::ToLongRounded(mExternalLoad); }

std::string DefibSettings::LoadValue(bool externalLoad, int32_t ohms) {
    if (!externalLoad) return "050";
    std::string load = std::to_string(ohms);
    if (load.size() == 2) load = "0" + load;
    return load;
}

std::string DefibSettings::GenerateCommand(int32_t lSelected) const {
    switch (lSelected) {
        case 0: return "ECGAMPL=" + ToPeriodDecimal(FormatLocal(mAmplitude, "0.00"), false);
        case 1: return CommandOf(ECGWaveTable(), mECGType, mRate, mPVType);
        case 2: return CommandOf(PostShockWaves(), mPSWaveform, mRate, mPVType);
        default: return {};
    }
}

std::string DefibSettings::RefusedWaveSetting(std::string& value) const {
    if (IsWave(mECGType, kOff)) return {};
    if (GenerateCommand(1).empty()) {
        value = mECGType;
        return "20083::ECG Waveform";
    }
    if (GenerateCommand(2).empty()) {
        value = mPSWaveform;
        return "20084::Post Shock Waveform";
    }
    return {};
}

void DefibSettings::CopyDefibSettingsFrom(const DefibSettings& source) {
    mAmplitude = source.mAmplitude;
    mRate = source.mRate;
    mPVType = source.mPVType;
    mECGType = source.mECGType;
    mPSWaveform = source.mPSWaveform;
    mUseExternalLoad = source.mUseExternalLoad;
    SetExternalLoad(source.ExternalLoad());  // through the whole-number read
    // The numeric twin of the load check is not copied: the copy keeps 0.
}

void DefibSettings::LoadWaveSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    std::string text;
    if (CConfigFrame::ReadChild(ixeIn, "ECGType", text)) mECGType = text;
    // Names of an older release, unless this configuration still knows them as waves.
    if (CommandOf(ECGWaveTable(), mECGType, mRate, mPVType).empty()) {
        if (mECGType == "VFib Coarse") mECGType = "VFib1 Coarse";
        if (mECGType == "VFib Fine") mECGType = "VFib1 Fine";
    }
    if (!IsWave(mECGType, kOff)) {
        if (CConfigFrame::ReadChild(ixeIn, "PSWaveform", text)) mPSWaveform = text;
        CConfigFrame::ReadNumber(ixeIn, "Amplitude", 0.0, kNoUpperBound, mAmplitude);
    }
    // A negative rate or load, or one that is no finite number, is refused here: sent, the
    // analyzer would answer with an error that reads as a broken connection.
    if (KnowsWave(kPolyVTach) && IsWave(mECGType, kPolyVTach))
        CConfigFrame::ReadNumber(ixeIn, "PVType", 0.0, kNoUpperBound, mPVType);
    if (IsWave(mECGType, kNormalSinus) || IsWave(mECGType, kMonoVTach))
        CConfigFrame::ReadNumber(ixeIn, "Rate", 0.0, kNoUpperBound, mRate);
}

void DefibSettings::SaveWaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) const {
    element->AddTextElement("ECGType", mECGType);
    if (!IsWave(mECGType, kOff)) {
        element->AddTextElement("PSWaveform", mPSWaveform);
        CConfigFrame::AddNumber(element, "Amplitude", com::Variant(mAmplitude));
    }
    if (KnowsWave(kPolyVTach) && IsWave(mECGType, kPolyVTach)) CConfigFrame::AddNumber(element, "PVType", com::Variant(mPVType));
    if (IsWave(mECGType, kNormalSinus) || IsWave(mECGType, kMonoVTach))
        CConfigFrame::AddNumber(element, "Rate", com::Variant(mRate));
}

void DefibSettings::LoadLoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    std::string text;
    if (CConfigFrame::ReadChild(ixeIn, "LoadCheckValue", text)) {
        StoredFlag flag = ReadStoredFlag(text);
        mLoadCheckValue = flag.Value;
        mUseExternalLoad = flag.Flag;
    }
    // Within what its whole-number read can hold.
    if (mUseExternalLoad)
        CConfigFrame::ReadNumber(ixeIn, "ExternalLoad", 0.0, std::numeric_limits<int32_t>::max(), mExternalLoad);
}

void DefibSettings::SaveLoadSettings(const std::shared_ptr<tessig::IXmlElement>& element) const {
    element->AddTextElement("LoadCheckValue", (mLoadCheckValue == 1 || mUseExternalLoad) ? "1" : "0");
    if (mUseExternalLoad) CConfigFrame::AddNumber(element, "ExternalLoad", com::Variant(mExternalLoad));
}

std::string DefibSettings::WaveReportRows() const {
    std::string rows;
    com::IgnoreErrors([&] { rows += CConfigFrame::ReportRow("20083::ECG Waveform", mECGType); });
    if (!IsWave(mECGType, kOff)) {
        com::IgnoreErrors([&] {
            rows += CConfigFrame::ReportRow("20082::ECG Amplitude",
                                            FormatLocal(mAmplitude, "0.00") + " " + TranslateText("20203::mV"));
        });
        com::IgnoreErrors([&] { rows += CConfigFrame::ReportRow("20084::Post Shock Waveform", mPSWaveform); });
    }
    if (KnowsWave(kPolyVTach) && IsWave(mECGType, kPolyVTach))
        com::IgnoreErrors([&] { rows += CConfigFrame::ReportRow("20085::Poly VTach Type", std::to_string(mPVType)); });
    if (IsWave(mECGType, kMonoVTach) || IsWave(mECGType, kNormalSinus))
        com::IgnoreErrors([&] {
            rows += CConfigFrame::ReportRow("20086::Rate", std::to_string(mRate) + " " + TranslateText("20211::BPM"));
        });
    return rows;
}

std::string DefibSettings::LoadReportRows() const {
    std::string rows;
    if (mUseExternalLoad)
        com::IgnoreErrors([&] {
            rows += CConfigFrame::ReportRow("20610::External Load",
                                            std::to_string(ExternalLoad()) + " " + TranslateText("20210::Ohms"));
        });
    else
        com::IgnoreErrors(
            [&] { rows += CConfigFrame::ReportRow("20611::Internal Load", "50 " + TranslateText("20210::Ohms")); });
    return rows;
}

}  // namespace vandrel
