#pragma once
// The settings that every defibrillator test shares: the ECG rhythm simulated before the shock
// and after it (with its amplitude, rate and poly-VTach type) and the load. Their stored
// children, their rows of the settings table and the analyzer's commands are written once here;
// a configuration derives from it beside CConfigFrame and places the pieces among its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testtypes/defib/common/ExternalLoadSettings.h"
#include "testtypes/frame/SettingsTable.h"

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

class DefibSettings : public ExternalLoadSettings {
public:
    // The ECG waves simulated before the shock, in the editor's order, and the post-shock waves.
    static const std::vector<WaveEntry>& ECGWaves();
    static const std::vector<WaveEntry>& PostShockWaves();
    static constexpr const char* kOff = "20370::Off";
    static constexpr const char* kMonoVTach = "20373::Mono VTach";
    static constexpr const char* kPolyVTach = "20374::Poly VTach";
    static constexpr const char* kNormalSinus = "20375::Normal Sinus";
    // The wave name is the current translation of the entry.
    static bool IsWave(const std::string& name, const char* textId);

    DefibSettings();

    // The ECG waves this configuration knows (a type with a wave list of its own overrides it).
    virtual const std::vector<WaveEntry>& ECGWaveTable() const { return ECGWaves(); }
    // The entry is one of this configuration's waves.
    bool KnowsWave(const char* textId) const;

    // "ECGAMPL=1.00", "." in every locale.
    std::string EcgAmplitudeCommand() const;
    // The command of the ECG wave and of the post-shock wave; empty for a wave name that matches
    // no current name.
    std::string EcgWaveCommand() const;
    std::string PostShockCommand() const;
    // The three by number, as the run sends them: 0 EcgAmplitudeCommand, 1 EcgWaveCommand,
    // 2 PostShockCommand; any other number gives the empty text.
    std::string GenerateCommand(int32_t lSelected) const;
    // The label (a text id) of a wave setting whose name matches no current wave (stored under
    // another language), and its value; empty when the waves are usable.
    std::string RefusedWaveSetting(std::string& value) const;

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

protected:
    // The stored children of the waves ("ECGType", "PSWaveform", "Amplitude", "PVType", "Rate"),
    // each stored only when it applies; the load's come from ExternalLoadSettings.
    static const SettingsTable& WaveSettings();
    // Rows of the settings table.
    std::string WaveReportRows(CConfigFrame& config) const;

private:
    float mAmplitude = 1.0f;
    int32_t mRate = 120;
    int32_t mPVType = 1;
    std::string mECGType;
    std::string mPSWaveform;

    static void RenameOlderWaves(CConfigFrame& config);
};

}  // namespace vandrel
