#pragma once
// The battery-capacity test element (test type 1500): after a countdown the operator charges
// and discharges the defibrillator again and again, so many discharges within each 60-second
// window, with a 60-second idle period between windows, until the configured total is reached.
// The charge time of every discharge is kept. The skeleton is CTestElementFrame's; this class
// adds its steps, its windows and their timer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testtypes/defib/batcap/DischargeWindows.h"
#include "testtypes/defib/common/SecondsTimer.h"
#include "testtypes/defib/common/CDefibTestFrame.h"

namespace vandrel {

class CConfigBatCap;
class CResultBatCap;

class CTestBatCap : public CDefibTestFrame {
public:
    static constexpr int32_t kTestID = 1500;
    static constexpr int32_t kWindowSeconds = 60;
    static constexpr int32_t kIdleSeconds = 60;
    static constexpr int32_t kCountdownSeconds = 5;
    CTestBatCap();

protected:
    std::shared_ptr<CTestElementFrame> NewInstance() const override;
    std::shared_ptr<tessig::IConfigData> NewConfiguration() override;
    std::shared_ptr<CResultFrame> NewResult() override;
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;

private:
    enum class TimerMode { Countdown, Idle, Window };

    // The three progress lines after a stored discharge.
    std::vector<std::string> ProgressLines(int32_t count, double chargeTime) const;
    void ShowLines(const std::vector<std::string>& lines);
    void Highlight(std::initializer_list<int32_t> lines);
    // Runs the discharge windows; returns the reports, "0" for a discharge that never came.
    void RunWindows(std::vector<std::string>& results, int32_t& stored);
    std::string WaitDefibReady();
    // Waits, processing messages, until the wait timer has run out or the run is stopped.
    void RunTimedWait(TimerMode mode, int32_t seconds);
    void OnTick();

    SecondsTimer mWaitTimer;
    TimerMode mMode = TimerMode::Countdown;
    int32_t mSecondsLeft = 0;
    int32_t mWindowCount = 0;
    bool mfTimeOver = false;
    DischargeWindows mWindows;
};

}  // namespace vandrel
