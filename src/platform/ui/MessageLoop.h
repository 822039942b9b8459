#pragma once
// The user-interface thread's message loop: posted tasks, delayed tasks, periodic timers and
// watched file descriptors. Every wait of the system is written as
//     while (!flag) ui::PumpOnce();
// which blocks in poll() until something is due, so a wait never spins.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace ui {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// Where the loop reads the time. Tests replace it with a ManualClock so that timer logic runs
// without sleeping.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual Clock::time_point Now() = 0;
    // A virtual clock may jump ahead to the next deadline instead of the loop sleeping until it.
    virtual bool AdvanceTo(Clock::time_point) { return false; }
};

// A clock that stands still until told to move; an idle PumpOnce jumps it to the next timer.
class ManualClock : public TimeSource {
public:
    Clock::time_point Now() override { return mNow; }
    bool AdvanceTo(Clock::time_point when) override {
        if (when > mNow) mNow = when;
        return true;
    }
    void Advance(Milliseconds by) { mNow += by; }

private:
    Clock::time_point mNow{};
};

class MessageLoop {
public:
    using Id = uint64_t;
    using Task = std::function<void()>;
    // Readiness of a watched descriptor: readable, or hung up / failed.
    enum FdEvents : unsigned { Readable = 1, HangUp = 2 };
    using FdHandler = std::function<void(unsigned events)>;

    static MessageLoop& Current();

    // Runs the task on the next DoEvents or PumpOnce. Safe to call from any thread.
    Id Post(Task task);
    // Runs the task once, after the delay.
    Id PostDelayed(Milliseconds delay, Task task);
    // Runs the task every period; the first tick comes one period after the start. A tick is not
    // delivered again while its own handler is still running (nested in a wait).
    Id StartTimer(Milliseconds period, Task task);
    // Cancels a posted or delayed task or stops a timer. Unknown ids are ignored.
    void Cancel(Id id);
    bool IsActive(Id id) const;

    // Calls the handler when the descriptor is readable or hung up. The handler must consume
    // the data (or stop watching), as a level-triggered readiness would otherwise wake the
    // loop again at once.
    Id WatchFd(int fd, FdHandler handler);
    void Unwatch(Id id);

    // Runs what is due without blocking; returns whether anything ran.
    bool DoEvents();
    // Blocks until a posted task, a timer or a watched descriptor is due, then runs what is due.
    void PumpOnce();
    // As PumpOnce, but returns after at most `limit` when nothing comes.
    void PumpOnceFor(Milliseconds limit);

    // Called each time a blocking round has nothing due and is about to wait: whatever the
    // handlers changed is settled then. An observer of the user interface (the command-line
    // host's operator) looks at it here instead of polling. A handler that posts a task or
    // starts a timer is served before the round waits. nullptr: none.
    void SetIdleHandler(Task handler);

    Clock::time_point Now() const;
    void SetTimeSource(std::shared_ptr<TimeSource> source);  // nullptr: the real clock

    // Drops every task, timer and watch (between tests).
    void Reset();

    MessageLoop();
    ~MessageLoop();
    MessageLoop(const MessageLoop&) = delete;
    MessageLoop& operator=(const MessageLoop&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    void Pump(bool block, Clock::time_point* limit);
};

// Shorthands for the loop of the user-interface thread.
inline bool DoEvents() { return MessageLoop::Current().DoEvents(); }
inline void PumpOnce() { MessageLoop::Current().PumpOnce(); }

// Waits, processing messages, until the condition holds. Never spins.
template <class Condition>
void WaitUntil(Condition condition) {
    while (!condition()) PumpOnce();
}

}  // namespace ui
