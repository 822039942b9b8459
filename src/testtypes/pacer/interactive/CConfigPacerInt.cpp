#include "testtypes/pacer/interactive/CConfigPacerInt.h"

#include "host/IXmlElement.h"
#include "model/MMiscUtils.h"
#include "model/ValueFormat.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"
#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {
namespace {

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

}  // namespace

const std::vector<const char*>& CConfigPacerInt::ResponseWaves() {
    static const std::vector<const char*> waves = [] {
        std::vector<const char*> texts;
        for (const auto& wave : WaveCommands()) texts.push_back(wave.Text);
        return texts;
    }();
    return waves;
}

CConfigPacerInt::CConfigPacerInt()
    : CConfigFrame({"TessigVandrelK40Test.CConfigPacerInt", "TessigVandrelK40Test.XPacerIntConfig", false, false}) {
    mArrType = TranslateText(kDemand);
}

bool CConfigPacerInt::IsDemand() const { return mArrType == TranslateText(kDemand); }

std::string CConfigPacerInt::GenerateCommand(int32_t lSelected) const {
    switch (lSelected) {
        case 3:
            for (const auto& wave : WaveCommands()) {
                if (mArrType != TranslateText(wave.Text)) continue;
                if (*wave.Word == '\0') return "EPADEMAND=" + FormatNumber(mRate, "000");
                return std::string("EPAWAVE=") + wave.Word;
            }
            return {};
        // The amplitude goes on the wire with "." whatever the user's decimal separator.
        case 4: return "ECGAMPL=" + FormatNumber(mAmplitude, "0.00");
        case 5: return "EPATHRESH=" + FormatNumber(mThreshold, "000");
        default: return {};
    }
}

std::shared_ptr<CConfigFrame> CConfigPacerInt::NewInstance() const { return std::make_shared<CConfigPacerInt>(); }

void CConfigPacerInt::CopySettingsFrom(const CConfigFrame& frame) {
    const auto* source = dynamic_cast<const CConfigPacerInt*>(&frame);
    if (!source) return;
    mArrType = source->mArrType;
    mRate = source->mRate;
    mAmplitude = source->mAmplitude;
    mDuration = source->mDuration;
    mThreshold = source->mThreshold;
}

void CConfigPacerInt::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    std::string text;
    if (ReadChild(ixeIn, "ArrType", text)) mArrType = text;
    if (ReadChild(ixeIn, "Amplitude", text)) mAmplitude = static_cast<float>(com::Val(text));
    if (ReadChild(ixeIn, "Duration", text)) mDuration = com::ToLongRounded(com::Val(text));
    if (ReadChild(ixeIn, "Threshold", text)) mThreshold = com::ToLongRounded(com::Val(text));
    // Only demand pacing has a rate.
    if (IsDemand() && ReadChild(ixeIn, "Rate", text)) mRate = com::ToLongRounded(com::Val(text));
}

void CConfigPacerInt::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    element->AddTextElement("ArrType", mArrType);
    AddNumber(element, "Duration", com::Variant(mDuration));
    AddNumber(element, "Amplitude", com::Variant(mAmplitude));
    AddNumber(element, "Threshold", com::Variant(mThreshold));
    if (IsDemand()) AddNumber(element, "Rate", com::Variant(mRate));
}

std::string CConfigPacerInt::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    com::IgnoreErrors([&] { rows += ReportRow(kResponseWaveLabel, mArrType); });
    com::IgnoreErrors([&] {
        rows += ReportRow("20089::Duration", std::to_string(mDuration) + " " + TranslateText("20201::s"));
    });
    com::IgnoreErrors([&] {
        rows += ReportRow("20567::Response Threshold", std::to_string(mThreshold) + " " + TranslateText("20204::mA"));
    });
    com::IgnoreErrors([&] {
        rows += ReportRow("20082::ECG Amplitude", LocalNumberText(mAmplitude, "0.00") + " " + TranslateText("20203::mV"));
    });
    if (IsDemand())
        com::IgnoreErrors([&] {
            rows += ReportRow("20086::Rate", std::to_string(mRate) + " " + TranslateText("20211::BPM"));
        });
    return rows;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigPacerInt", vandrel::CConfigPacerInt)
