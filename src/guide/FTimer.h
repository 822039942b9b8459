#pragma once
// A hidden window that owns one periodic timer: a test element creates one whenever it must wait
// or time something, starts it with a period and handles its Timer event. Ticks arrive through the
// message loop, so only while the thread processes messages. Unloading or releasing the window
// stops the timer without an event.
#include <cstdint>
#include <memory>

#include "platform/com/Signal.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Window.h"

namespace vandrel {

class FTimer : public ui::Window {
public:
    FTimer();

    // Period in milliseconds, then the timer runs; the first tick comes one period later.
    // A period of 0 gives no ticks.
    void StartTimer(int32_t iTimeOut);
    // Stops the ticks; the period remains.
    void StopTimer();

    // Raised on every tick.
    com::Signal<> Timer;

protected:
    void CreateControls() override;

private:
    std::shared_ptr<ui::Timer> tmrTimer;
};

}  // namespace vandrel
