#include "testtypes/defib/energy/CConfigEnergy.h"

#include <clocale>

#include "host/IReport.h"
#include "host/IXmlElement.h"
#include "model/MMiscUtils.h"
#include "model/ValueFormat.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"

namespace vandrel {
namespace {

using Kind = WaveEntry::ValueKind;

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

std::string FormatLocal(double value, const std::string& mask) {
    std::string text = FormatNumber(value, mask);
    const char* point = std::localeconv()->decimal_point;
    if (point && *point && std::string(point) != ".")
        for (size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1)) {
            text.replace(at, 1, point);
        }
    return text;
}

const std::vector<WaveEntry>& CConfigEnergy::ECGWaves() {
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

const std::vector<WaveEntry>& CConfigEnergy::PostShockWaves() {
    static const std::vector<WaveEntry> table = {
        {"20377::Convert", "DCONVERT", Kind::Fixed, "CONVERT"},
        {"20378::No Convert", "DCONVERT", Kind::Fixed, "NOCONVERT"},
        {"20379::Asystole", "DCONVERT", Kind::Fixed, "ASYSTOLE"},
    };
    return table;
}

CConfigEnergy::CConfigEnergy()
    : CConfigEnergy({"TessigVandrelK40Test.CConfigEnergy", "TessigVandrelK40Test.XEnergyConfig", false, true}, 100.0f) {}

CConfigEnergy::CConfigEnergy(ConfigTraits traits, float presetEnergy)
    : CConfigFrame(std::move(traits)), mPresetEnergy(presetEnergy) {
    mECGType = TranslateText(kOff);
    mPSWaveform = TranslateText("20378::No Convert");
}

bool CConfigEnergy::IsWave(const std::string& name, const char* textId) { return name == TranslateText(textId); }

int32_t CConfigEnergy::ExternalLoad() const { return com::ToLongRounded(mExternalLoad); }

std::string CConfigEnergy::GenerateCommand(int32_t lSelected) const {
    switch (lSelected) {
        case 0: return "ECGAMPL=" + ToPeriodDecimal(FormatLocal(mAmplitude, "0.00"), false);
        case 1: return CommandOf(ECGWaves(), mECGType, mRate, mPVType);
        case 2: return CommandOf(PostShockWaves(), mPSWaveform, mRate, mPVType);
        default: return {};
    }
}

std::shared_ptr<CConfigFrame> CConfigEnergy::NewInstance() const { return std::make_shared<CConfigEnergy>(); }

void CConfigEnergy::CopySettingsFrom(const CConfigFrame& frame) {
    const auto* source = dynamic_cast<const CConfigEnergy*>(&frame);
    if (!source) return;
    mPresetEnergy = source->mPresetEnergy;
    mAmplitude = source->mAmplitude;
    mRate = source->mRate;
    mPVType = source->mPVType;
    mECGType = source->mECGType;
    mPSWaveform = source->mPSWaveform;
    mUseExternalLoad = source->mUseExternalLoad;
    SetExternalLoad(source->ExternalLoad());  // through the whole-number read
    mAutoAdvance = source->mAutoAdvance;
    // The numeric twins are not copied: the copy keeps 0.
}

void CConfigEnergy::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    std::string text;
    if (ReadChild(ixeIn, "PresetEnergy", text)) mPresetEnergy = static_cast<float>(com::Val(text));
    if (ReadChild(ixeIn, "ECGType", text)) mECGType = text;
    // Names of an older release.
    if (mECGType == "VFib Coarse") mECGType = "VFib1 Coarse";
    if (mECGType == "VFib Fine") mECGType = "VFib1 Fine";
    if (!IsWave(mECGType, kOff)) {
        if (ReadChild(ixeIn, "PSWaveform", text)) mPSWaveform = text;
        if (ReadChild(ixeIn, "Amplitude", text)) mAmplitude = static_cast<float>(com::Val(text));
    }
    if (IsWave(mECGType, kPolyVTach) && ReadChild(ixeIn, "PVType", text)) mPVType = com::ToLongRounded(com::Val(text));
    if ((IsWave(mECGType, kNormalSinus) || IsWave(mECGType, kMonoVTach)) && ReadChild(ixeIn, "Rate", text))
        mRate = com::ToLongRounded(com::Val(text));
    if (ReadChild(ixeIn, "LoadCheckValue", text)) {
        StoredFlag flag = ReadStoredFlag(text);
        mLoadCheckValue = flag.Value;
        mUseExternalLoad = flag.Flag;
    }
    if (mUseExternalLoad && ReadChild(ixeIn, "ExternalLoad", text)) mExternalLoad = static_cast<float>(com::Val(text));
    if (ReadChild(ixeIn, "AutoAdvance", text)) {
        StoredFlag flag = ReadStoredFlag(text);
        mAutoAdvanceValue = flag.Value;
        mAutoAdvance = flag.Flag;
    }
}

void CConfigEnergy::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    AddNumber(element, "PresetEnergy", com::Variant(mPresetEnergy));
    element->AddTextElement("ECGType", mECGType);
    if (!IsWave(mECGType, kOff)) {
        element->AddTextElement("PSWaveform", mPSWaveform);
        AddNumber(element, "Amplitude", com::Variant(mAmplitude));
    }
    if (IsWave(mECGType, kPolyVTach)) AddNumber(element, "PVType", com::Variant(mPVType));
    if (IsWave(mECGType, kNormalSinus) || IsWave(mECGType, kMonoVTach)) AddNumber(element, "Rate", com::Variant(mRate));
    element->AddTextElement("LoadCheckValue", (mLoadCheckValue == 1 || mUseExternalLoad) ? "1" : "0");
    if (mUseExternalLoad) AddNumber(element, "ExternalLoad", com::Variant(mExternalLoad));
    element->AddTextElement("AutoAdvance", (mAutoAdvanceValue == 1 || mAutoAdvance) ? "1" : "0");
}

std::string CConfigEnergy::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    com::IgnoreErrors([&] { rows += ReportRow("20083::ECG Waveform", mECGType); });
    if (!IsWave(mECGType, kOff)) {
        com::IgnoreErrors([&] {
            rows += ReportRow("20082::ECG Amplitude", FormatLocal(mAmplitude, "0.00") + " " + TranslateText("20203::mV"));
        });
        com::IgnoreErrors([&] { rows += ReportRow("20084::Post Shock Waveform", mPSWaveform); });
    }
    if (IsWave(mECGType, kPolyVTach))
        com::IgnoreErrors([&] { rows += ReportRow("20085::Poly VTach Type", std::to_string(mPVType)); });
    if (IsWave(mECGType, kMonoVTach) || IsWave(mECGType, kNormalSinus))
        com::IgnoreErrors([&] {
            rows += ReportRow("20086::Rate", std::to_string(mRate) + " " + TranslateText("20211::BPM"));
        });
    if (mUseExternalLoad)
        com::IgnoreErrors([&] {
            rows += ReportRow("20610::External Load",
                              std::to_string(ExternalLoad()) + " " + TranslateText("20210::Ohms"));
        });
    else
        com::IgnoreErrors([&] { rows += ReportRow("20611::Internal Load", "50 " + TranslateText("20210::Ohms")); });
    return rows;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigEnergy", vandrel::CConfigEnergy)
