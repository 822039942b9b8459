#pragma once
// The settings of the performance-wave test: which of the fifteen performance waves the
// analyzer simulates (a code of the wave table), the ECG amplitude and the simulation time.
// Builds the "EPFWAVE"/"EPFRWAVE" and "ECGAMPL" commands.
#include <cstdint>
#include <string>

#include "testtypes/ecg/common/CConfigEcgFrame.h"

namespace vandrel {

class CConfigPerf : public CConfigEcgFrame, public IEcgDuration {
public:
    // GenerateCommand's numbers.
    static constexpr int32_t kWave = 0;
    static constexpr int32_t kAmplitude = 2;

    CConfigPerf();

    // kWave GenerateWaveCommand, kAmplitude EcgAmplitudeCommand; any other number the empty
    // text.
    std::string GenerateCommand(int32_t lSelected) const;
    // "ECGAMPL=1.00", "." in every locale.
    std::string EcgAmplitudeCommand() const;
    // The analyzer command of the wave held now; empty for a code outside the table (the run
    // refuses such a code before it sends anything).
    std::string GenerateWaveCommand() const;
    // The translated name of the wave held now, so that what is saved and printed always names
    // the wave that will be simulated. A code outside the table keeps the name it was loaded
    // with.
    std::string Wavename() const;

    int32_t Duration() const override { return mDuration; }
    void SetDuration(int32_t value) override { mDuration = value; }
    float ECGAmplitude() const { return mECGAmplitude; }
    void SetECGAmplitude(float value) { mECGAmplitude = value; }
    int32_t WaveType() const { return mWaveType; }
    void SetWaveType(int32_t value) { mWaveType = value; }


protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    const SettingsTable& Settings() const override;
    void SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) override;

private:
    int32_t mDuration = 7;
    float mECGAmplitude = 1.0f;
    int32_t mWaveType = 200;
    std::string mLoadedWavename;  // the stored name, shown only for a code outside the table
};

}  // namespace vandrel
