#pragma once
// The timer control: while enabled with an interval above 0 it raises "Timer" every interval
// (milliseconds) from the message loop, so a tick arrives only while the thread processes
// messages. Destroying it (its window unloads) stops it without an event. As the platform's own
// timers, it ticks at most every kShortestTimerInterval: a shorter interval is kept as set but
// ticks at that rate, so a view that asks for 1 ms does not wake the thread a thousand times a
// second.
#include <cstdint>

#include "platform/ui/Control.h"
#include "platform/ui/MessageLoop.h"

namespace ui {

constexpr int32_t kShortestTimerInterval = 10;  // milliseconds

class Timer : public Control {
public:
    Timer();
    ~Timer() override;

    int32_t Interval() const { return mInterval; }
    // A new interval restarts the count from now.
    void SetInterval(int32_t milliseconds);
    void SetEnabled(bool enabled) override;

protected:
    void OnDestroy() override;

private:
    void Restart();
    int32_t mInterval = 0;
    MessageLoop::Id mId = 0;
};

}  // namespace ui
