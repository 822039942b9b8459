#pragma once
// The settings of the R-wave detection test: the width, amplitude and rate of the triangular R
// wave that the analyzer simulates, whether the width or the amplitude steps up through its
// table after each period, and the period. The width and the amplitude are kept as indexes
// into the two tables below. Builds the "EPFRWAVE" and "ECGAMPL" commands of the steps.
#include <array>
#include <cstdint>
#include <string>

#include "testtypes/ecg/common/CConfigEcgFrame.h"

namespace vandrel {

// The R-wave widths in milliseconds: slots 0 to 21 hold 8, 10, 12, then 20 to 200 in steps of
// 10; slot 22 holds 0 and is never filled.
const std::array<int32_t, 23>& RWaveWidths();
// The R-wave amplitudes in millivolts: slots 0 to 18 hold 0.05 to 0.45 in steps of 0.05, then
// 0.50 to 5.00 in steps of 0.50 (0.50 once); slot 19 holds 0 and is never filled.
const std::array<float, 20>& RWaveAmplitudes();
// The last filled slots: stepping ends there.
constexpr int32_t kLastRWaveWidth = 21;
constexpr int32_t kLastRWaveAmplitude = 18;

class CConfigECGR : public CConfigEcgFrame, public IEcgDuration {
public:
    // GenerateCommand's numbers.
    static constexpr int32_t kWidthCommand = 0;
    static constexpr int32_t kAmplitudeCommand = 2;
    // AutoIncrement's values.
    static constexpr int32_t kNoSteps = 0;
    static constexpr int32_t kWidthSteps = 1;
    static constexpr int32_t kAmplitudeSteps = 2;

    CConfigECGR();

    // The command of the current step of that kind, then the step moves on: the width
    // "EPFRWAVE=TRI,160,060", the amplitude "ECGAMPL=0.50" ("." in every locale). fReset
    // starts at the configured index again. After the last filled slot the step goes back to
    // the configured index. An index outside its table gives the empty text (and the step
    // still moves).
    std::string WidthCommand(bool fReset);
    std::string EcgAmplitudeCommand(bool fReset);
    // kWidthCommand WidthCommand, kAmplitudeCommand EcgAmplitudeCommand; any other number gives
    // the empty text and changes no step.
    std::string GenerateCommand(int32_t lSelected, bool fReset);
    // The last command of that kind was built at the last filled slot of its table (its step
    // went back to the start): the stepping has reached its end.
    bool AtLastStep(int32_t lSelected) const;

    int32_t Duration() const override { return mDuration; }
    void SetDuration(int32_t value) override { mDuration = value; }
    int32_t Width() const { return mWidth; }
    void SetWidth(int32_t value) { mWidth = value; }
    int32_t ECGAmplitude() const { return mECGAmplitude; }
    void SetECGAmplitude(int32_t value) { mECGAmplitude = value; }
    int32_t AutoIncrement() const { return mAutoIncrement; }
    void SetAutoIncrement(int32_t value) { mAutoIncrement = value; }
    int32_t Rate() const { return mRate; }
    void SetRate(int32_t value) { mRate = value; }
    // How many steps the width and amplitude commands have gone beyond the configured index.
    int32_t WidthStep() const { return mWidthStep; }
    int32_t AmplitudeStep() const { return mAmplitudeStep; }

    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    const SettingsTable& Settings() const override;

private:
    int32_t mDuration = 7;
    int32_t mWidth = 17;        // 160 ms
    int32_t mECGAmplitude = 9;  // 0.50 mV
    int32_t mAutoIncrement = kNoSteps;
    int32_t mRate = 60;
    // Belong to this object only: never stored, loaded or copied.
    int32_t mAmplitudeStep = 0;
    int32_t mWidthStep = 0;
};

}  // namespace vandrel
