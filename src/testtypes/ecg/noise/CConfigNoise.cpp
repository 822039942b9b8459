#include "testtypes/ecg/noise/CConfigNoise.h"

#include "host/CTranslator.h"
#include "host/IXmlElement.h"
#include "model/ValueFormat.h"
#include "testtypes/frame/PlugInTexts.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"

namespace vandrel {

CConfigNoise::CConfigNoise() : CConfigEcgFrame("CConfigNoise", "XNoiseConfig") {}

bool CConfigNoise::ECGWaveOn() const {
    // The editor stores the translated entry, so the stored text is in the language of the
    // operator who chose it; the text id and the English text stand for every language.
    std::string number, text;
    if (tessig::CTranslator::SplitTextId(mECGWave, number, text)) return number == "20543";
    return mECGWave == "On" || mECGWave == TranslateText(kOn);
}

std::string CConfigNoise::GenerateWaveCommand() const {
    std::string flag;
    com::IgnoreErrors([&] { flag = ECGWaveOn() ? "T" : "F"; });
    return "NOISE=" + std::to_string(mLineFreq) + "," + flag;
}

std::string CConfigNoise::GenerateCommand(int32_t lSelected) const {
    switch (lSelected) {
        case kNoise: return GenerateWaveCommand();
        // At least two whole digits and one decimal, "." whatever the locale: "01.0", "100.0".
        case kAmplitude: return "NOISEAMPL=" + FormatNumber(mNoiseAmp, "00.0");
        default: return {};
    }
}

std::shared_ptr<CConfigFrame> CConfigNoise::NewInstance() const { return std::make_shared<CConfigNoise>(); }

void CConfigNoise::CopySettingsFrom(const CConfigFrame& frame) {
    const auto* source = dynamic_cast<const CConfigNoise*>(&frame);
    if (!source) return;
    mLineFreq = source->mLineFreq;
    mNoiseAmp = source->mNoiseAmp;
    mECGWave = source->mECGWave;
}

void CConfigNoise::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    ReadReal(ixeIn, "NoiseAmp", mNoiseAmp);
    ReadWhole(ixeIn, "LineFreq", mLineFreq);
    ReadChild(ixeIn, "ECGWave", mECGWave);
}

void CConfigNoise::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    AddNumber(element, "NoiseAmp", com::Variant(mNoiseAmp));
    AddNumber(element, "LineFreq", com::Variant(mLineFreq));
    element->AddTextElement("ECGWave", mECGWave);
}

std::string CConfigNoise::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    com::IgnoreErrors([&] { rows += ReportRow("20096::Amplitude", FormatLocal(mNoiseAmp, "00.0")); });
    com::IgnoreErrors([&] { rows += ReportRow("20112::Line Frequency", std::to_string(mLineFreq)); });
    com::IgnoreErrors([&] { rows += ReportRow("20083::ECG Waveform", TranslateText(mECGWave)); });
    return rows;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigNoise", vandrel::CConfigNoise)
