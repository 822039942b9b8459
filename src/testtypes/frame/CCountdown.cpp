/*
 * Runs a countdown on an FTimer. Start resets the state and finishes at once for a zero duration;
 * otherwise it creates the timer once and arms it. Each timer event reaches OnTick through the
 * shared mSelf cell. OnTick adds the armed period to the elapsed time, shortens the last period
 * and calls the handlers last.
 */
#include "testtypes/frame/CCountdown.h"

#include <algorithm>

#include "guide/FTimer.h"

namespace vandrel {

CCountdown::~CCountdown() {
    // The timer's handler holds only a weak reference to this cell, so clearing it makes ticks
    // delivered after destruction do nothing.
    if (mSelf) *mSelf = nullptr;
    Unload();
}

void CCountdown::Start(int32_t lDurationMs, TickHandler onTick, int32_t lTickMs, std::function<void()> onDone) {
    Stop();
    mOnTick = std::move(onTick);
    mOnDone = std::move(onDone);
    mDurationMs = std::max(lDurationMs, 0);
    mElapsedMs = 0;
    // Without a tick handler the only period is the whole duration, so Start(5000) ticks once, at
    // 5000 ms.
    mTickMs = mOnTick && lTickMs > 0 ? lTickMs : mDurationMs;
    mDone = false;
    if (mDurationMs == 0) {
        mDone = true;
        if (mOnTick) mOnTick(0);
        if (mOnDone) mOnDone();
        return;
    }
    if (!mfrmTimer) {
        mfrmTimer = std::make_shared<FTimer>();
        mfrmTimer->Load();
        mSelf = std::make_shared<CCountdown*>(this);
        std::weak_ptr<CCountdown*> self = mSelf;
        mfrmTimer->Timer.Connect([self] {
            if (auto countdown = self.lock())
                if (*countdown) (*countdown)->OnTick();
        });
    }
    mRunning = true;
    Arm(std::min(mTickMs, mDurationMs));
}

void CCountdown::Arm(int32_t lPeriodMs) {
    mfrmTimer->StopTimer();
    mPeriodMs = lPeriodMs;
    mfrmTimer->StartTimer(lPeriodMs);
}

void CCountdown::OnTick() {
    if (!mRunning) return;
    // With a duration of 2500 and a tick of 1000, the periods are 1000 and 1000, then Arm(500), so
    // the third tick lands exactly at 2500.
    mElapsedMs = std::min(mElapsedMs + mPeriodMs, mDurationMs);
    int32_t remaining = RemainingMs();
    if (remaining <= 0) {
        mRunning = false;
        mDone = true;
        if (mfrmTimer) mfrmTimer->StopTimer();
    } else if (remaining < mPeriodMs) {
        Arm(remaining);  // the last period ends exactly at the duration
    }
    // The handlers may stop, restart or release the countdown's owner: nothing of this object
    // is touched after them.
    auto onTick = mOnTick;
    auto onDone = mDone ? mOnDone : std::function<void()>();
    if (onTick) onTick(remaining);
    if (onDone) onDone();
}

void CCountdown::Stop() {
    mRunning = false;
    if (mfrmTimer) mfrmTimer->StopTimer();
}

void CCountdown::Unload() {
    Stop();
    if (auto timer = mfrmTimer) timer->Unload();
    mfrmTimer.reset();
    mPeriodMs = 0;
}

}  // namespace vandrel
