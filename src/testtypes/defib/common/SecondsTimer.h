#pragma once
// The one-second wait timer of the defibrillator runs: the countdown before a charge, the
// discharge windows and the idle periods between them tick on it. It owns a timer window for
// as long as it runs, so no timer outlives the wait that started it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vandrel {

class FTimer;

class SecondsTimer {
public:
    explicit SecondsTimer(std::function<void()> onTick);
    ~SecondsTimer();
    SecondsTimer(const SecondsTimer&) = delete;
    SecondsTimer& operator=(const SecondsTimer&) = delete;

    // A new timer window ticking every second (a running one is replaced).
    void Start();
    // Stops and unloads the timer window; nothing when none runs. Never fails.
    void Stop();
    bool Running() const { return mTimer != nullptr; }

private:
    std::function<void()> mOnTick;
    std::shared_ptr<FTimer> mTimer;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

// "Standby to initiate charge in 5 seconds": the countdown text for the seconds left, its
// plural ending left out for one second.
std::string CountdownText(int32_t secondsLeft);

}  // namespace vandrel
