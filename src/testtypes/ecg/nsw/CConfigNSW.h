#pragma once
// The settings of the normal-sinus test: the heart rate and ECG amplitude of the normal sinus
// rhythm that the analyzer simulates, and how long it simulates. Builds the "NSR" and
// "ECGAMPL" commands.
#include <cstdint>
#include <string>

#include "testtypes/ecg/common/CConfigEcgFrame.h"

namespace vandrel {

class CConfigNSW : public CConfigEcgFrame, public IEcgDuration {
public:
    // GenerateCommand's numbers.
    static constexpr int32_t kRate = 0;
    static constexpr int32_t kAmplitude = 2;

    CConfigNSW();

    // The rate command ("NSR=030", at least three digits) and the ECG amplitude command.
    std::string RateCommand() const;
    std::string EcgAmplitudeCommand() const;
    // kRate RateCommand, kAmplitude EcgAmplitudeCommand; any other number the empty text.
    std::string GenerateCommand(int32_t lSelected) const;

    int32_t Duration() const override { return mDuration; }
    void SetDuration(int32_t value) override { mDuration = value; }
    int32_t Rate() const { return mRate; }
    void SetRate(int32_t value) { mRate = value; }
    float ECGAmplitude() const { return mECGAmplitude; }
    void SetECGAmplitude(float value) { mECGAmplitude = value; }

    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    const SettingsTable& Settings() const override;

private:
    float mECGAmplitude = 1.0f;
    int32_t mRate = 30;
    int32_t mDuration = 15;
};

}  // namespace vandrel
