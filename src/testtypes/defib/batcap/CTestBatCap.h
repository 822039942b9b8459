#pragma once
// The battery-capacity test element (test type 1500): after a countdown the operator charges
// and discharges the defibrillator again and again, so many discharges within each 60-second
// window, with a 60-second idle period between windows, until the configured total is reached.
// The charge time of every discharge is kept. The set-up, the poll and the countdown are the
// defibrillator family's; this class adds its steps, its windows and their arithmetic.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testtypes/defib/batcap/DischargeWindows.h"
#include "testtypes/defib/common/CDefibTestFrame.h"

namespace vandrel {

class CConfigBatCap;
class CResultBatCap;

class CTestBatCap : public CDefibTestFrame {
public:
    static constexpr int32_t kWindowSeconds = 60;
    static constexpr int32_t kIdleSeconds = 60;
    static constexpr int32_t kCountdownSeconds = 5;
    CTestBatCap();

protected:
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
    // A failed Perform shows the "Error #" box only, not the description in a box of its own.
    void PerformFailed(const com::Error&) override {}

private:
    // The three progress lines after a stored discharge.
    std::vector<std::string> ProgressLines(int32_t count, std::optional<double> chargeTime) const;
    void ShowLines(const std::vector<std::string>& lines);
    // Runs the discharge windows and the idle periods between them; `results` receives the
    // reports, "0" staying for a discharge that never came.
    void RunWindows(std::vector<std::string>& results, int32_t& stored);
    // One 60-second window, ticking on mWindow: the discharges still wanted are shown each
    // second, and the end of the window calls off a poll still waiting.
    void StartWindow();
    // The poll of one discharge within the window (empty: the window ran out or the run stopped).
    std::string WaitDefibReady();
    int32_t WindowSecondsLeft() const;

    // The discharge window's timer; the countdown and the idle period are the frame's timed steps.
    CCountdown mWindow;
    int32_t mWindowCount = 0;
    DischargeWindows mWindows;
};

}  // namespace vandrel
