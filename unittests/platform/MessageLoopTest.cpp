#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/ui/MessageLoop.h"

using namespace std::chrono_literals;

class MessageLoopTest : public testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ui::ManualClock>();
        loop().SetTimeSource(clock);
    }
    void TearDown() override {
        loop().Reset();
        loop().SetTimeSource(nullptr);
    }
    ui::MessageLoop& loop() { return ui::MessageLoop::Current(); }
    std::shared_ptr<ui::ManualClock> clock;
};

TEST_F(MessageLoopTest, TimerTicksEveryPeriodOnAVirtualClock) {
    int ticks = 0;
    auto start = loop().Now();
    auto id = loop().StartTimer(1000ms, [&] { ++ticks; });
    ui::WaitUntil([&] { return ticks == 3; });
    EXPECT_EQ(loop().Now() - start, 3000ms);
    loop().Cancel(id);
    EXPECT_FALSE(loop().IsActive(id));
}

TEST_F(MessageLoopTest, PostedTaskRunsNestedInsideAWait) {
    bool clicked = false;
    loop().Post([&] { clicked = true; });
    ui::WaitUntil([&] { return clicked; });
    EXPECT_TRUE(clicked);
}

TEST_F(MessageLoopTest, TimerIsNotReenteredWhileItsHandlerWaits) {
    int depth = 0, maxDepth = 0, ticks = 0;
    bool done = false;
    auto id = loop().StartTimer(100ms, [&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (++ticks == 1) {
            loop().PostDelayed(1000ms, [&] { done = true; });
            ui::WaitUntil([&] { return done; });
        }
        --depth;
    });
    ui::WaitUntil([&] { return ticks >= 2; });
    loop().Cancel(id);
    EXPECT_EQ(maxDepth, 1);
}

TEST_F(MessageLoopTest, WatchedDescriptorWakesTheWait) {
    loop().SetTimeSource(nullptr);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string got;
    auto id = loop().WatchFd(fds[0], [&](unsigned events) {
        char buffer[16];
        if (events & ui::MessageLoop::Readable) {
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n > 0) got.append(buffer, n);
        }
    });
    loop().PostDelayed(20ms, [&] { (void)!write(fds[1], "hi", 2); });
    ui::WaitUntil([&] { return got == "hi"; });
    loop().Unwatch(id);
    close(fds[0]);
    close(fds[1]);
}

TEST_F(MessageLoopTest, CancelledDelayedTaskNeverRuns) {
    bool ran = false, other = false;
    auto id = loop().PostDelayed(50ms, [&] { ran = true; });
    loop().PostDelayed(100ms, [&] { other = true; });
    loop().Cancel(id);
    ui::WaitUntil([&] { return other; });
    EXPECT_FALSE(ran);
}
