// The program's interruption (a signal that ends it) against the driver's waits, through the
// real serial layer and the connector link: a wait running when it comes ends at once and its
// command is cancelled with ESC; a wait that starts afterwards is held to the short time the
// interruption leaves, even one that waits for the operator; a scan stops looking.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DriverFixture.h"
#include "driver/CVandrelK40VTi.h"
#include "driver/MComm.h"
#include "platform/com/ClassTable.h"
#include "platform/connector/ConnectorUtility.h"
#include "platform/serial/Interruption.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"

namespace vandrel {
namespace {

using namespace std::chrono_literals;

// Far longer than any wait the interruption leaves: a wait that ends well before it was ended
// by the interruption, not by its own time.
constexpr int32_t kLongWait = 60000;
constexpr double kWellBeforeTheLongWait = 10000;

class InterruptedWaitTest : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        SerialLink().ReplyTimeOut = kLongWait;
    }
    void TearDown() override {
        serial::ResetInterruption();
        connector::ConnectorUtility().DisconnectWireless();
        DriverFixture::TearDown();
    }

    // Interrupts the program, nested inside the wait that runs, once `ready` holds (the
    // analyzer has the command and the driver waits for its answer): never on a guessed delay.
    void InterruptOnce(std::function<bool()> ready) {
        auto check = std::make_shared<std::function<void()>>();
        // The check holds itself weakly: the test's member keeps it alive, and no cycle of
        // owners outlives the test.
        std::weak_ptr<std::function<void()>> self = check;
        *check = [this, self, ready] {
            if (!ready()) {
                After(2, [self] {
                    if (auto next = self.lock()) (*next)();
                });
                return;
            }
            serial::InterruptWaits();
        };
        mCheck = check;  // kept alive while the test waits
        After(0, [self] {
            if (auto next = self.lock()) (*next)();
        });
    }
    bool Receiving(const analyzer_sim::Simulator& sim, const char* command) const {
        return sim.CountOf(command) > 0 && SerialLink().LinkState == lsReceiving;
    }

    std::shared_ptr<std::function<void()>> mCheck;
};

// The discharge that the operator never gives: the wait for it ends at once, the analyzer's
// wait is cancelled, and the link is left idle. The run's own cancel after it is not sent a
// second time.
TEST_F(InterruptedWaitTest, AWaitForTheDischargeEndsAtOnceAndTheAnalyzerIsCancelledOnce) {
    auto driver = OpenedDriver();
    Sim().SetManualDischarge();
    InterruptOnce([this] { return Receiving(Sim(), "DREADY"); });
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(driver->SendCommand("DREADY", false).ToString(), "");
    EXPECT_LT(MillisecondsSince(start), kWellBeforeTheLongWait);
    EXPECT_EQ(driver->State(), evtiIdle);
    ASSERT_TRUE(Sim().WaitForCommand("\x1b", 5s)) << CommandLogText();
    EXPECT_EQ(Sim().CommandTexts(), (std::vector<std::string>{"DREADY", "\x1b"}));

    EXPECT_EQ(driver->SendCommand("\x1b", false).ToString(), "");
    EXPECT_EQ(driver->SendCommand("REMOTE", false).ToString(), "*\r\n");
    EXPECT_EQ(Sim().CountOf("\x1b"), 1) << CommandLogText();
}

// A waveform the analyzer never ends (an ordinary reply, not one that waits for the operator):
// half a reply that the interruption cut short is no reply.
TEST_F(InterruptedWaitTest, ASilentWaveformReadEndsAtOnceWithNothing) {
    auto driver = OpenedDriver();
    Sim().Silence("DWAVEDATA", 1);
    InterruptOnce([this] { return Receiving(Sim(), "DWAVEDATA"); });
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(driver->SendCommand("DWAVEDATA", false).ToString(), "");
    EXPECT_LT(MillisecondsSince(start), kWellBeforeTheLongWait);
    ASSERT_TRUE(Sim().WaitForCommand("\x1b", 5s)) << CommandLogText();
}

// A sample list asked for after the interruption that begins but does not end within the short
// time the interruption leaves: part of a curve is no reply, and no failure of the analyzer's is
// shown for a run that is ending; the analyzer, still sending, is cancelled.
TEST_F(InterruptedWaitTest, ASampleListUnfinishedInTheShortWaitIsNoReplyAndNoFailure) {
    auto driver = OpenedDriver();
    EXPECT_FALSE(driver->SendCommand("DREADY", false).ToString().empty());
    Sim().SetReply("DWAVEDATA", "012.50,013.00,", 1);  // a first line, then nothing more
    serial::InterruptWaits();
    std::string reply;
    EXPECT_NO_THROW(reply = driver->SendCommand("DWAVEDATA", false).ToString());
    EXPECT_EQ(reply, "");
    EXPECT_TRUE(ui::MessageBoxes::Instance().Shown().empty());
    ASSERT_TRUE(Sim().WaitForCommand("\x1b", 5s)) << CommandLogText();
}

// The identity questions and the return to local are written past the state machine: their
// waits end too, and a cut identity answer counts as none.
TEST_F(InterruptedWaitTest, AnIdentityQuestionCutShortGivesNoAnswer) {
    auto driver = OpenedDriver();
    Sim().OmitLineEnd("SN", 1);  // the answer comes, but never ends
    InterruptOnce([this] { return Sim().CountOf("SN") > 0; });
    EXPECT_EQ(driver->SendInfoCommand("SN").ToString(), "");
}

// After the interruption every exchange still goes out (the run's cancel and its return to
// local must reach the analyzer), but an analyzer that has gone silent holds none of them up,
// not even one that would wait for the operator.
TEST_F(InterruptedWaitTest, AWaitThatStartsAfterTheInterruptionIsShort) {
    struct Case {
        const char* name;
        std::function<void(CVandrelK40VTi&)> exchange;
        const char* command;
    };
    const Case cases[] = {
        {"ordinary command", [](CVandrelK40VTi& d) { d.SendCommand("REMOTE", false); }, "REMOTE"},
        {"discharge poll", [](CVandrelK40VTi& d) { d.SendCommand("DREADY", false); }, "DREADY"},
        {"pacemaker measurement", [](CVandrelK40VTi& d) { d.SendCommand("PARAUTO", false); }, "PARAUTO"},
        {"identity question", [](CVandrelK40VTi& d) { d.SendInfoCommand("IDENT"); }, "IDENT"},
        {"driver's pause", [](CVandrelK40VTi& d) { d.Wait(kLongWait); }, nullptr},
    };
    auto driver = OpenedDriver();
    Sim().Silence();
    serial::InterruptWaits();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto start = std::chrono::steady_clock::now();
        c.exchange(*driver);
        EXPECT_LT(MillisecondsSince(start), kWellBeforeTheLongWait);
        if (c.command) {
            EXPECT_TRUE(Sim().WaitForCommand(c.command, 5s)) << CommandLogText();
        }
    }
    // The return to local operation still reaches the analyzer.
    driver->CloseChannel();
    EXPECT_TRUE(Sim().WaitForCommand("EXIT", 5s));
    EXPECT_TRUE(Sim().WaitForCommand("LOCAL", 5s)) << CommandLogText();
}

// A scan that the interruption reaches while a silent port is asked stops looking: the ports
// after it are not tried, and the host is not told that no analyzer answered.
TEST_F(InterruptedWaitTest, AScanStopsLookingAndReportsNoMissingAnalyzer) {
    SetCommTimeOut(kLongWait);
    MapPort(1, StartSilentAnalyzer());
    InterruptOnce([this] { return mSilent->CountOf("IDENT") > 0; });
    auto driver = NewDriver();
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(driver->OpenChannel(), com::Error);
    EXPECT_LT(MillisecondsSince(start), kWellBeforeTheLongWait);
    EXPECT_EQ(driver->State(), evtiNotConnected);
    EXPECT_EQ(Sim().CountOf("IDENT"), 0) << "the analyzer's port after the silent one was tried";
    EXPECT_TRUE(mInstruments->Calls().empty());
}

// The wireless link's waits end the same way, and the analyzer's wait is cancelled there too.
TEST_F(InterruptedWaitTest, AWaitOnTheWirelessLinkEndsAtOnceAndIsCancelled) {
    UnmapSimulatorPort();
    auto& wireless = StartConnectorSimulator();
    wireless.SetManualDischarge();
    auto driver = NewDriver();
    driver->OpenChannel();
    ASSERT_TRUE(driver->Wireless());
    wireless.ClearLog();
    int32_t countdown = kLongWait / 1000;
    driver->setTimer(countdown);
    InterruptOnce([&wireless] { return wireless.CountOf("DREADY") > 0; });
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(driver->SendCommand("DREADY", false).ToString(), "");
    EXPECT_LT(MillisecondsSince(start), kWellBeforeTheLongWait);
    EXPECT_EQ(driver->State(), evtiIdle);
    EXPECT_TRUE(wireless.WaitForCommand("\x1b", 5s));
}

}  // namespace
}  // namespace vandrel
