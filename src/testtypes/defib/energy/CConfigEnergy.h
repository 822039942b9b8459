#pragma once
// The settings of one energy test element: the energy to set on the defibrillator, the ECG
// rhythm simulated before and after the shock, the load, and auto-advance. Turns the
// simulation settings into the analyzer's commands.
#include <cstdint>
#include <string>
#include <vector>

#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

// One entry of a wave list: its text id (the editor's list shows it translated) and the
// analyzer command it stands for.
struct WaveEntry {
    enum class ValueKind { None, Fixed, Rate, PVType };
    const char* Text;     // "20650::VFib1 Coarse"
    const char* Command;  // "DVFIB"; empty for Off
    ValueKind Kind;
    const char* Value;    // the fixed value ("COARSE")
};

class CConfigEnergy : public CConfigFrame {
public:
    // The ECG waves simulated before the shock, in the editor's order, and the post-shock waves.
    static const std::vector<WaveEntry>& ECGWaves();
    static const std::vector<WaveEntry>& PostShockWaves();
    static constexpr const char* kOff = "20370::Off";
    static constexpr const char* kMonoVTach = "20373::Mono VTach";
    static constexpr const char* kPolyVTach = "20374::Poly VTach";
    static constexpr const char* kNormalSinus = "20375::Normal Sinus";

    CConfigEnergy();

    // 0 the ECG amplitude command, 1 the ECG wave command, 2 the post-shock command; any other
    // number, or a wave name that matches no current name, gives the empty text.
    std::string GenerateCommand(int32_t lSelected) const;

    float PresetEnergy() const { return mPresetEnergy; }
    void SetPresetEnergy(float value) { mPresetEnergy = value; }
    float Amplitude() const { return mAmplitude; }
    void SetAmplitude(float value) { mAmplitude = value; }
    int32_t Rate() const { return mRate; }
    void SetRate(int32_t value) { mRate = value; }
    int32_t PVType() const { return mPVType; }
    void SetPVType(int32_t value) { mPVType = value; }
    const std::string& ECGType() const { return mECGType; }
    void SetECGType(const std::string& value) { mECGType = value; }
    const std::string& PSWaveform() const { return mPSWaveform; }
    void SetPSWaveform(const std::string& value) { mPSWaveform = value; }
    bool AutoAdvance() const { return mAutoAdvance; }
    void SetAutoAdvance(bool value) { mAutoAdvance = value; }
    int16_t AutoAdvanceValue() const { return mAutoAdvanceValue; }
    void SetAutoAdvanceValue(int16_t value) { mAutoAdvanceValue = value; }
    bool UseExternalLoad() const { return mUseExternalLoad; }
    void SetUseExternalLoad(bool value) { mUseExternalLoad = value; }
    int16_t LoadCheckValue() const { return mLoadCheckValue; }
    void SetLoadCheckValue(int16_t value) { mLoadCheckValue = value; }
    // Ohms, read as a whole number (halves to even); the stored value may hold a fraction.
    int32_t ExternalLoad() const;
    void SetExternalLoad(int32_t value) { mExternalLoad = static_cast<float>(value); }

    // The wave name is the current translation of the entry.
    static bool IsWave(const std::string& name, const char* textId);

    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    // A configuration type with the same defibrillator settings (the charge-time test's).
    CConfigEnergy(ConfigTraits traits, float presetEnergy);
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    void CopySettingsFrom(const CConfigFrame& source) override;
    void LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) override;
    void SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) override;

private:
    float mPresetEnergy = 100.0f;
    float mAmplitude = 1.0f;
    int32_t mRate = 120;
    int32_t mPVType = 1;
    std::string mECGType;
    std::string mPSWaveform;
    bool mAutoAdvance = false;
    int16_t mAutoAdvanceValue = 0;
    bool mUseExternalLoad = false;
    int16_t mLoadCheckValue = 0;
    float mExternalLoad = 50.0f;
};

// Formats with the display mask in the user's locale ("0.00" gives "0,50" where the decimal
// separator is a comma).
std::string FormatLocal(double value, const std::string& mask);

}  // namespace vandrel
