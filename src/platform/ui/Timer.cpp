/*
 * Keeps at most one message-loop timer, its id in mId: each change of interval or enabled state
 * cancels it and starts a new one if still enabled, and destruction cancels it without a tick.
 */
#include "platform/ui/Timer.h"

#include <algorithm>

namespace ui {

Timer::Timer() { Control::SetVisible(false); }

Timer::~Timer() {
    if (mId) MessageLoop::Current().Cancel(mId);
}

void Timer::SetInterval(int32_t milliseconds) {
    mInterval = milliseconds < 0 ? 0 : milliseconds;
    Restart();
}

void Timer::SetEnabled(bool enabled) {
    Control::SetEnabled(enabled);
    Restart();
}

void Timer::OnDestroy() {
    if (mId) MessageLoop::Current().Cancel(mId);
    mId = 0;
}

void Timer::Restart() {
    auto& loop = MessageLoop::Current();
    if (mId) loop.Cancel(mId);
    mId = 0;
    if (!Enabled() || mInterval <= 0 || IsDestroyed()) return;
    // The callback holds only a weak reference, so a tick after the control is gone raises
    // nothing.
    std::weak_ptr<Control> self = weak_from_this();
    mId = loop.StartTimer(Milliseconds(std::max(mInterval, kShortestTimerInterval)), [self] {
        if (auto timer = self.lock()) timer->RaiseEvent("Timer");
    });
}

}  // namespace ui
