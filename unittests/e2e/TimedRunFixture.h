#pragma once
// Whole runs of the defibrillator tests that wait on a one-second timer (the charge-time
// countdown, the battery test's windows and idle periods) against the analyzer simulator. The
// countdowns and idle periods pass on the loop's clock at once (GatedClock), and a test may name
// more stretches to skip (a window left to run out); every exchange with the analyzer runs in
// real time. Tones are recorded with the loop's time at which they sounded.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "platform/ui/MessageLoop.h"
#include "support/GatedClock.h"

namespace vandrel::e2e {

class TimedRunFixture : public RunFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new element of the test type, as the catalogue would make it; the clock watches its guide.
    std::shared_ptr<tessig::ITestElement> NewElementOf(const std::string& progId, int32_t testId);
    // The countdown or an idle period: the element's timer runs, its pop-up counts the seconds,
    // and no reply of the analyzer is awaited.
    bool InTimedPause();
    size_t Tones() const;
    std::vector<ui::Clock::duration> ToneGaps() const;
    // The keys of a result's measurements in list order.
    static std::vector<std::string> Keys(const std::shared_ptr<tessig::IResultData>& result);
    static double ValueOf(const std::shared_ptr<tessig::IResultData>& result, const std::string& key);
    // A fresh element of the type loaded from the text the host stored (SavedXml).
    std::shared_ptr<tessig::ITestElement> LoadedFresh(const std::string& progId, int32_t testId, const std::string& xml);

    std::shared_ptr<GatedClock> mClock;
    std::shared_ptr<tessig::ITestElement> mElement;
    // Another stretch in which the clock may jump.
    std::function<bool()> mAlsoSkip;
    std::vector<ui::Clock::time_point> mToneTimes;

private:
    // The loop's own timers jump with the clock, so the watchdog that ends a run whose operator
    // script went wrong keeps real time on a thread of its own and posts onto the loop.
    std::thread mWatchdog;
    std::mutex mWatchdogLock;
    std::condition_variable mWatchdogWake;
    bool mTestOver = false;
};

}  // namespace vandrel::e2e
