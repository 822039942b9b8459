/*
 * Exercises FTimer, a hidden window whose Timer event fires every period given to StartTimer, but
 * only while messages are processed. The fixture puts a ManualClock under the current message loop
 * and records each tick as milliseconds since the clock's start. Run processes messages until a
 * delayed message posted for the given duration arrives, so time moves only as the loop handles
 * messages. TearDown resets the loop and removes the clock so that later tests start clean.
 */
#include <gtest/gtest.h>

#include <vector>

#include "guide/FTimer.h"
#include "platform/ui/MessageLoop.h"

using namespace std::chrono_literals;

namespace {

class FTimerTest : public testing::Test {
protected:
    void SetUp() override {
        loop().SetTimeSource(clock);
        timer->Load();
        timer->Timer.Connect([this] { ticks.push_back(Elapsed()); });
    }
    void TearDown() override {
        timer->Unload();
        loop().Reset();
        loop().SetTimeSource(nullptr);
    }
    static ui::MessageLoop& loop() { return ui::MessageLoop::Current(); }
    long long Elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(loop().Now() - start).count();
    }
    // Processes messages for a while, as a wait loop does.
    void Run(ui::Milliseconds duration) {
        bool done = false;
        auto id = loop().PostDelayed(duration, [&] { done = true; });
        ui::WaitUntil([&] { return done; });
        loop().Cancel(id);
    }

    std::shared_ptr<ui::ManualClock> clock = std::make_shared<ui::ManualClock>();
    ui::Clock::time_point start = clock->Now();
    std::shared_ptr<vandrel::FTimer> timer = std::make_shared<vandrel::FTimer>();
    std::vector<long long> ticks;
};

TEST_F(FTimerTest, IsAHiddenBorderlessWindowOutOfTheTaskBar) {
    EXPECT_EQ(timer->Caption(), "Form");
    EXPECT_FALSE(timer->Visible());
    EXPECT_FALSE(timer->ShowInTaskbar());
    EXPECT_EQ(timer->BorderStyle(), ui::vbBSNone);
    EXPECT_FLOAT_EQ(timer->Width(), 675);
    EXPECT_FLOAT_EQ(timer->Height(), 675);
}

TEST_F(FTimerTest, TicksEveryPeriodUntilStoppedAndResumesOnePeriodAfterARestart) {
    timer->StartTimer(1000);
    Run(3500ms);
    timer->StopTimer();
    Run(2000ms);  // 5500: stopped, no ticks
    timer->StartTimer(1000);
    Run(2100ms);
    // Ticks at 1000, 2000 and 3000 fall within the first 3500, and nothing arrives while the timer
    // is stopped. The restart at 5500 counts its period from then, giving 6500 and 7500 before the
    // run ends at 7600.
    EXPECT_EQ(ticks, (std::vector<long long>{1000, 2000, 3000, 6500, 7500}));
}

TEST_F(FTimerTest, APeriodOfZeroGivesNoTicks) {
    timer->StartTimer(0);
    Run(5000ms);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(FTimerTest, TicksOnlyWhileMessagesAreProcessed) {
    timer->StartTimer(100);
    clock->Advance(1000ms);  // the thread is busy: nothing arrives
    EXPECT_TRUE(ticks.empty());
    ui::DoEvents();
    // Advancing the clock without processing messages delivers nothing, and the ten periods that
    // passed arrive as a single tick.
    EXPECT_EQ(ticks.size(), 1u);  // one overdue tick, not ten
}

TEST_F(FTimerTest, UnloadingOrReleasingStopsTheTimerWithoutAnEvent) {
    timer->StartTimer(100);
    // Unload stops the timer without an event. Releasing the last reference to a started timer
    // does the same below.
    timer->Unload();
    Run(1000ms);
    EXPECT_TRUE(ticks.empty());

    auto other = std::make_shared<vandrel::FTimer>();
    int otherTicks = 0;
    other->Timer.Connect([&] { ++otherTicks; });
    other->StartTimer(100);  // loads the window itself
    other.reset();
    Run(1000ms);
    EXPECT_EQ(otherTicks, 0);
}

TEST_F(FTimerTest, AHandlerMayUnloadAndReleaseItsOwnTimer) {
    auto own = std::make_shared<vandrel::FTimer>();
    int ownTicks = 0;
    own->Timer.Connect([&] {
        ++ownTicks;
        // The handler unloads and releases its timer inside its own event; the timer must tick
        // once and never again.
        own->Unload();
        own.reset();
    });
    own->StartTimer(100);
    Run(1000ms);
    EXPECT_EQ(ownTicks, 1);
    EXPECT_FALSE(own);
}

TEST_F(FTimerTest, StartedAgainAfterAnUnloadItTicksAgain) {
    timer->StartTimer(100);
    timer->Unload();
    // StartTimer after Unload loads the window again, so ticks at 100 and 200 fall within 250.
    timer->StartTimer(100);
    Run(250ms);
    EXPECT_EQ(ticks.size(), 2u);
}

}  // namespace
