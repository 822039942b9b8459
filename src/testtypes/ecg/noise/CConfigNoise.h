#pragma once
// The settings of the ECG noise-immunity test: the line frequency of the simulated noise, its
// amplitude, and whether the ECG wave runs under it. Builds the "NOISE" and "NOISEAMPL"
// commands.
#include <cstdint>
#include <string>

#include "testtypes/ecg/common/CConfigEcgFrame.h"

namespace vandrel {

class CConfigNoise : public CConfigEcgFrame {
public:
    static constexpr const char* kOn = "20543::On";
    static constexpr const char* kOff = "20544::Off";
    static constexpr int32_t kNoise = 0;
    static constexpr int32_t kAmplitude = 2;

    CConfigNoise();

    // kNoise GenerateWaveCommand, kAmplitude NoiseAmplitudeCommand; any other number the empty
    // text.
    std::string GenerateCommand(int32_t lSelected) const;
    // "NOISE=60,F": the line frequency and "T" when the ECG wave runs under the noise.
    std::string GenerateWaveCommand() const;
    // "NOISEAMPL=01.0": at least two whole digits and one decimal, "." whatever the locale.
    std::string NoiseAmplitudeCommand() const;
    // Whether the stored ECG wave setting means on, in whatever language it was stored: the
    // text id itself, the English text, or the text of the language in force.
    bool ECGWaveOn() const;

    int32_t LineFreq() const { return mLineFreq; }
    void SetLineFreq(int32_t value) { mLineFreq = value; }
    float NoiseAmp() const { return mNoiseAmp; }
    void SetNoiseAmp(float value) { mNoiseAmp = value; }
    const std::string& ECGWave() const { return mECGWave; }
    void SetECGWave(const std::string& value) { mECGWave = value; }


protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    const SettingsTable& Settings() const override;

private:
    int32_t mLineFreq = 60;
    float mNoiseAmp = 1.0f;
    std::string mECGWave = kOff;
};

}  // namespace vandrel
