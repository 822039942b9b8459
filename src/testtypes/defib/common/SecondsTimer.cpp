/*
 * Drives a callback once a second through an FTimer window, which Start creates and Stop or the
 * destructor stops and unloads. A shared alive flag, captured weakly by the tick handler, keeps a
 * tick that arrives late from calling into a destroyed object.
 */
#include "testtypes/defib/common/SecondsTimer.h"

#include "guide/FTimer.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

SecondsTimer::SecondsTimer(std::function<void()> onTick) : mOnTick(std::move(onTick)) {}

SecondsTimer::~SecondsTimer() {
    *mAlive = false;
    Stop();
}

void SecondsTimer::Start() {
    Stop();
    auto timer = std::make_shared<FTimer>();
    timer->Load();
    std::weak_ptr<bool> alive = mAlive;
    timer->Timer.Connect([this, alive] {
        if (auto still = alive.lock(); still && *still && mOnTick) mOnTick();
    });
    mTimer = timer;
    timer->StartTimer(1000);
}

void SecondsTimer::Stop() {
    // The pointer is emptied before the timer is stopped, so Running is false even when StopTimer
    // or Unload fails; each failure is ignored on its own.
    auto timer = std::move(mTimer);
    mTimer.reset();
    if (!timer) return;
    com::IgnoreErrors([&] { timer->StopTimer(); });
    com::IgnoreErrors([&] { timer->Unload(); });
}

std::string CountdownText(int32_t secondsLeft) {
    // One second gets no plural ending; every other count, zero included, gets the translated "s".
    std::string ending = secondsLeft == 1 ? std::string() : TranslateText("20201::s");
    return TranslateText("20171::Standby to initiate charge in %%1 second%%2",
                         {com::Variant(secondsLeft), com::Variant(ending)});
}

}  // namespace vandrel
