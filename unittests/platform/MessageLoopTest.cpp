#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <unistd.h>

#include <vector>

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

// Two actions posted back to back, the first of which waits for the second (Start, then Stop):
// the wait must see the second one, as a nested message loop sees the messages still queued.
TEST_F(MessageLoopTest, TaskQueuedBehindAWaitingTaskRunsInsideThatWait) {
    bool stopped = false, startReturned = false;
    loop().Post([&] {
        loop().PostDelayed(5000ms, [&] { ADD_FAILURE() << "the queued task never reached the wait"; stopped = true; });
        ui::WaitUntil([&] { return stopped; });
        startReturned = true;
    });
    loop().Post([&] { stopped = true; });
    ui::WaitUntil([&] { return startReturned; });
    EXPECT_TRUE(stopped);
}

// A periodic timer that ran inside a nested wait is not run again by the outer round.
TEST_F(MessageLoopTest, TimerThatRanInANestedWaitIsNotRunAgainByTheOuterRound) {
    int ticks = 0;
    bool waited = false;
    auto start = loop().Now();
    std::vector<long long> at;
    auto first = loop().StartTimer(1000ms, [&] {
        if (waited) return;
        waited = true;
        bool done = false;
        loop().PostDelayed(1500ms, [&] { done = true; });
        ui::WaitUntil([&] { return done; });
    });
    auto second = loop().StartTimer(1000ms, [&] {
        ++ticks;
        at.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(loop().Now() - start).count());
    });
    ui::WaitUntil([&] { return ticks >= 3; });
    loop().Cancel(first);
    loop().Cancel(second);
    EXPECT_EQ(at, (std::vector<long long>{1000, 2000, 3000}));
}

// A descriptor whose data a nested wait has already taken is not reported to the outer round.
TEST_F(MessageLoopTest, DescriptorDrainedInANestedWaitIsNotReportedAgain) {
    loop().SetTimeSource(nullptr);
    int a[2], b[2];
    ASSERT_EQ(pipe(a), 0);
    ASSERT_EQ(pipe(b), 0);
    int calls = 0, emptyReads = 0;
    bool nested = false;
    // a is watched first, so the outer round handles it first and its nested wait takes b's byte.
    auto idA = loop().WatchFd(a[0], [&](unsigned) {
        char c;
        (void)!read(a[0], &c, 1);
        if (nested) return;
        nested = true;
        ui::WaitUntil([&] { return calls > 0; });  // takes b's byte
    });
    auto idB = loop().WatchFd(b[0], [&](unsigned) {
        ++calls;
        char c;
        // The pipe is blocking: a call without data would hang here.
        int pending = 0;
        ioctl(b[0], FIONREAD, &pending);
        if (pending == 0) ++emptyReads;
        else (void)!read(b[0], &c, 1);
    });
    (void)!write(a[1], "x", 1);
    (void)!write(b[1], "y", 1);
    ui::WaitUntil([&] { return nested && calls > 0; });
    ui::DoEvents();
    loop().Unwatch(idA);
    loop().Unwatch(idB);
    EXPECT_EQ(emptyReads, 0);
    for (int fd : {a[0], a[1], b[0], b[1]}) close(fd);
}
