#pragma once
// The settings of the interactive pacing test (800): the pacemaker response the analyzer
// simulates with its ECG (demand pacing at a rate, asystole, non-capture, non-function), for
// how long (0: until the operator stops), the response threshold and the ECG amplitude.
#include <cstdint>
#include <string>
#include <vector>

#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

class CConfigPacerInt : public CConfigFrame {
public:
    // The response waves in the order the commands compare them and the editor lists them.
    static const std::vector<const char*>& ResponseWaves();
    static constexpr const char* kDemand = "20520::Demand";
    static constexpr const char* kResponseWaveLabel = "20574::Response Waveform";

    CConfigPacerInt();

    // The pacemaker's response wave ("EPAWAVE=...", or "EPADEMAND=" with the rate); empty for a
    // wave name that matches no current name.
    std::string ResponseWaveCommand() const;
    // "ECGAMPL=1.00", "." in every locale.
    std::string EcgAmplitudeCommand() const;
    // "EPATHRESH=010".
    std::string ThresholdCommand() const;
    // By number: 3 the response wave, 4 the ECG amplitude, 5 the response threshold; empty text
    // for every other number.
    std::string GenerateCommand(int32_t lSelected) const;

    float Amplitude() const { return mAmplitude; }
    void SetAmplitude(float value) { mAmplitude = value; }
    const std::string& ArrType() const { return mArrType; }
    void SetArrType(const std::string& value) { mArrType = value; }
    int32_t Duration() const { return mDuration; }
    void SetDuration(int32_t value) { mDuration = value; }
    int32_t Rate() const { return mRate; }
    void SetRate(int32_t value) { mRate = value; }
    int32_t Threshold() const { return mThreshold; }
    void SetThreshold(int32_t value) { mThreshold = value; }

    // The wave is demand pacing (its current name), the one wave with a rate.
    bool IsDemand() const;

    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    const SettingsTable& Settings() const override;

private:
    std::string mArrType;
    int32_t mDuration = 7;
    int32_t mRate = 30;
    int32_t mThreshold = 10;
    float mAmplitude = 1.0f;
};

}  // namespace vandrel
