#pragma once
// A clock for whole runs against the analyzer simulator, which answers in real time: the
// message loop reads real time, except that while the test's condition holds an idle wait
// jumps to the next timer instead of sleeping (as ManualClock does). The test names the
// stretches of a run in which no reply of the analyzer is awaited (a countdown, an idle period,
// a window left to run out), so minutes of timed waits pass at once and no reply time is cut.
#include <chrono>
#include <functional>

#include "platform/ui/MessageLoop.h"

class GatedClock : public ui::TimeSource {
public:
    explicit GatedClock(std::function<bool()> mayJump) : mMayJump(std::move(mayJump)) {}

    ui::Clock::time_point Now() override { return ui::Clock::now() + mOffset; }
    bool AdvanceTo(ui::Clock::time_point when) override {
        if (!mMayJump || !mMayJump()) return false;
        auto now = Now();
        if (when > now) mOffset += when - now;
        ++mJumps;
        return true;
    }
    // How far the clock is ahead of real time, and how often it jumped.
    ui::Clock::duration Skipped() const { return mOffset; }
    int Jumps() const { return mJumps; }

private:
    std::function<bool()> mMayJump;
    ui::Clock::duration mOffset{0};
    int mJumps = 0;
};
