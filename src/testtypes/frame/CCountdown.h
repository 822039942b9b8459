#pragma once
// A timed step of a run: a countdown over the element's timer window that ticks while the run's
// wait processes messages (the charge-time countdown, the battery windows and idle periods, the
// pulse-repetition minutes, a simulation step). Ticks come from the message loop's clock, so a
// test that replaces the clock runs a countdown of minutes without waiting.
#include <cstdint>
#include <functional>
#include <memory>

namespace vandrel {

class FTimer;

class CCountdown {
public:
    // Called on every tick with the time still to run (0 on the last tick).
    using TickHandler = std::function<void(int32_t lRemainingMs)>;

    CCountdown() = default;
    CCountdown(const CCountdown&) = delete;
    CCountdown& operator=(const CCountdown&) = delete;
    ~CCountdown();

    // Starts afresh: ticks every lTickMs (the last period may be shorter) until lDurationMs has
    // run, then is Done. Without a tick handler there is one tick, at the end. A duration of 0
    // or less is Done at once. `onDone` is called once when the time has run.
    void Start(int32_t lDurationMs, TickHandler onTick = {}, int32_t lTickMs = 1000, std::function<void()> onDone = {});
    // Stops the ticks; the countdown is neither running nor Done.
    void Stop();
    // Stops and releases the timer window.
    void Unload();

    bool Running() const { return mRunning; }
    bool Done() const { return mDone; }
    int32_t RemainingMs() const { return mDurationMs - mElapsedMs; }

private:
    void OnTick();
    void Arm(int32_t lPeriodMs);

    std::shared_ptr<FTimer> mfrmTimer;
    // The timer's handler reaches the countdown through this; it is cleared when the countdown
    // dies, so a tick delivered late does nothing.
    std::shared_ptr<CCountdown*> mSelf;
    TickHandler mOnTick;
    std::function<void()> mOnDone;
    int32_t mDurationMs = 0;
    int32_t mElapsedMs = 0;
    int32_t mTickMs = 0;
    int32_t mPeriodMs = 0;
    bool mRunning = false;
    bool mDone = false;
};

}  // namespace vandrel
