#include "testtypes/ecg/noise/CConfigNoise.h"

#include "host/CTranslator.h"
#include "model/ValueFormat.h"
#include "testtypes/frame/PlugInTexts.h"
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
    return "NOISE=" + std::to_string(mLineFreq) + "," + (ECGWaveOn() ? "T" : "F");
}

std::string CConfigNoise::GenerateCommand(int32_t lSelected) const {
    switch (lSelected) {
        case kNoise: return GenerateWaveCommand();
        case kAmplitude: return NoiseAmplitudeCommand();
        default: return {};
    }
}

std::string CConfigNoise::NoiseAmplitudeCommand() const { return "NOISEAMPL=" + FormatNumber(mNoiseAmp, "00.0"); }

std::shared_ptr<CConfigFrame> CConfigNoise::NewInstance() const { return std::make_shared<CConfigNoise>(); }

namespace {

std::string WaveShown(const CConfigFrame& config) { return TranslateText(static_cast<const CConfigNoise&>(config).ECGWave()); }

}  // namespace

// "NOISEAMPL=" carries one decimal, the line frequency of "NOISE=" three digits at most.
const SettingsTable& CConfigNoise::Settings() const {
    static const SettingsTable table = {
        {.Child = "NoiseAmp", .Member = Bind(&CConfigNoise::mNoiseAmp), .Read = Reading::Real, .Range = {0, 999.9},
         .Label = "20096::Amplitude", .Mask = "00.0"},
        {.Child = "LineFreq", .Member = Bind(&CConfigNoise::mLineFreq), .Read = Reading::Whole, .Range = {0, 999},
         .Label = "20112::Line Frequency"},
        {.Child = "ECGWave", .Member = Bind(&CConfigNoise::mECGWave), .Read = Reading::Text,
         .Label = "20083::ECG Waveform", .Shown = WaveShown},
    };
    return table;
}

}  // namespace vandrel
