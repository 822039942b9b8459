#pragma once
// The defibrillator pulse-repetition test element (test type 1600): for a set number of minutes
// the operator discharges again and again; the energy of every discharge up to a set number is
// kept, each judged against the limits of the selected standards.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/defib/common/CDefibTestFrame.h"
#include "testtypes/frame/CCountdown.h"

namespace vandrel {

class CTestDefib : public CDefibTestFrame {
public:
    CTestDefib();

    // The five lines shown in the step list after each received pulse.
    static std::vector<std::string> StatusBlock(const std::string& energyText, int32_t pulseNumber,
                                                int64_t elapsedSeconds, int64_t secondsLeft);
    // The type and energy of a discharge report (up to its second comma); false when the report
    // has fewer than two commas or its first field is no pulse type (1, 2 or 3).
    static bool PulseOfReport(const std::string& report, std::string& kept);

protected:
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
    void PerformFailed(const com::Error& error) override;

private:
    // Polls "DREADY" until a reply comes, the run is stopped or the time has run out.
    std::string WaitDefibReady();
    void ShowLines(const std::vector<std::string>& lines);
    // One second of the test time, then the next (OnSecond counts it).
    void StartSecond();
    void OnSecond();

    CCountdown mWaitTimer;
    int64_t mSecondsLeft = 0;
    bool mTimedOut = false;
};

}  // namespace vandrel
