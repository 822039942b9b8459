// Reading the analyzer's identity at the end of a run, against the analyzer simulator on a
// pseudo-terminal through the real driver and serial layer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>

#include "driver/IVandrelK40VTi.h"
#include "driver/MComm.h"
#include "host/Services.h"
#include "model/CMtiData2.h"
#include "model/MMiscUtils.h"
#include "testtypes/frame/AnalyzerIdentity.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/serial/Interruption.h"
#include "platform/ui/MessageLoop.h"
#include "support/SimulatorFixture.h"

namespace vandrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class AnalyzerIdentity : public SimulatorFixture {
protected:
    void SetUp() override {
        SimulatorFixture::SetUp();
        tessig::ResetServices();
        TestLibrary().Reset();
        vti = com::CreateObjectAs<IVandrelK40VTi>(kVandrelK40VTiProgId);
        vti->OpenChannel();
        ClearCommandLog();
        mti = std::make_shared<CMtiData2>();
    }
    void TearDown() override {
        if (vti) vti->CloseChannel();
        vti.reset();
        TestLibrary().Reset();
        SimulatorFixture::TearDown();
    }
    // The record as a run found it before it read the analyzer (the guide panel's record).
    void PresetRecord() {
        mti->SetMtiType("VANDREL K40DP");
        mti->SetSerialNo("OLD-SERIAL");
        mti->SetFWVersion("0.99");
        SetFirmwareVersion("0.99");
    }
    // An exchange that did not identify the analyzer leaves no record: the run's result names
    // no analyzer rather than the one the run started with. The record itself (the guide
    // panel's) and the firmware version are left as they were.
    void ExpectNoAnalyzerNamed() {
        auto before = mti;
        ReadAnalyzerIdentity(mti, vti);
        EXPECT_EQ(mti, nullptr);
        EXPECT_EQ(before->SerialNo(), "OLD-SERIAL");
        EXPECT_EQ(GetFirmwareVersion(), "0.99");
    }

    std::shared_ptr<IVandrelK40VTi> vti;
    std::shared_ptr<CMtiData2> mti;
};

TEST_F(AnalyzerIdentity, ExitThenIdentThenSerialNumberWithTheirWaits) {
    Sim().SetSerialNumber("40012345");
    Sim().SetFirmwareVersion("1.02A");
    auto start = Clock::now();
    ReadAnalyzerIdentity(mti, vti);

    auto commands = Sim().Commands();
    ASSERT_EQ(commands.size(), 3u) << CommandLogText();
    EXPECT_EQ(commands[0].Text, "EXIT");
    EXPECT_EQ(commands[0].LineEnd, "\r");
    EXPECT_EQ(commands[1].Text, "IDENT");
    EXPECT_EQ(commands[1].LineEnd, "\n");
    EXPECT_EQ(commands[2].Text, "SN");
    EXPECT_EQ(commands[2].LineEnd, "\n");
    // 100 ms before "EXIT" for the analyzer to finish the test's last exchange, 50 ms after
    // its acceptance before the identity questions.
    EXPECT_GE(commands[0].Time - start, 100ms);
    EXPECT_GE(commands[1].Time - commands[0].Time, 50ms);

    EXPECT_EQ(mti->MtiType(), "VANDREL K40DP");
    EXPECT_EQ(mti->FWVersion(), "1.02A");
    EXPECT_EQ(mti->SerialNo(), "40012345");
    EXPECT_EQ(GetFirmwareVersion(), "1.02A");
}

TEST_F(AnalyzerIdentity, TheSmallerModelIsAcceptedToo) {
    Sim().SetModel(analyzer_sim::AnalyzerModel::K30D);
    Sim().SetSerialNumber("30000777");
    ReadAnalyzerIdentity(mti, vti);
    EXPECT_EQ(mti->MtiType(), "VANDREL K30D");
    EXPECT_EQ(mti->SerialNo(), "30000777");
}

// Fault: a refused "EXIT" kept the record the run started with, and the result named the
// analyzer of an earlier run.
TEST_F(AnalyzerIdentity, ARefusedExitSendsNothingMoreAndNamesNoAnalyzer) {
    PresetRecord();
    Sim().ReplyError("EXIT", 3);
    ExpectNoAnalyzerNamed();
    EXPECT_EQ(SentCommands(), std::vector<std::string>{"EXIT"}) << CommandLogText();
}

TEST_F(AnalyzerIdentity, AnotherProductNamesNoAnalyzer) {
    PresetRecord();
    Sim().SetReply("IDENT", "ACME DEFIBTESTER,3.1");
    ExpectNoAnalyzerNamed();
    // Both questions were asked, but the answer names no Vandrel analyzer.
    EXPECT_EQ(SentCommands(), (std::vector<std::string>{"EXIT", "IDENT", "SN"})) << CommandLogText();
}

TEST_F(AnalyzerIdentity, ASilentIdentNamesNoAnalyzer) {
    PresetRecord();
    Sim().Silence("IDENT");
    ExpectNoAnalyzerNamed();
}

TEST_F(AnalyzerIdentity, ASilentExitNamesNoAnalyzerAndSaysItGotNoAnswer) {
    PresetRecord();
    Sim().Silence("EXIT");
    auto before = mti;
    EXPECT_FALSE(ReadAnalyzerIdentity(mti, vti));
    EXPECT_EQ(mti, nullptr);
    EXPECT_EQ(before->SerialNo(), "OLD-SERIAL");
}

TEST_F(AnalyzerIdentity, FirmwareWithoutLineEndKeepsAllItsCharacters) {
    // A reply cut short by the time-out has no CR LF: "1.02A" must not become "1.0".
    Sim().SetFirmwareVersion("1.02A");
    Sim().OmitLineEnd("IDENT");
    ReadAnalyzerIdentity(mti, vti);
    EXPECT_EQ(mti->MtiType(), "VANDREL K40DP");
    EXPECT_EQ(mti->FWVersion(), "1.02A");
    EXPECT_EQ(GetFirmwareVersion(), "1.02A");
}

TEST_F(AnalyzerIdentity, ARecordIsMadeWhenTheRunHadNone) {
    std::shared_ptr<CMtiData2> none;
    ReadAnalyzerIdentity(none, vti);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->MtiType(), "VANDREL K40DP");
}

// What the analyzer answered to "SN" and what the record keeps: an error reply or a garbled
// line is no serial number, and a record without one is never registered.
struct SerialCase {
    const char* name;
    std::string reply;
    std::string recorded;
};

void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }

class AnalyzerSerialReply : public AnalyzerIdentity, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(AnalyzerSerialReply, RecordsOnlyARealSerialNumber) {
    PresetRecord();
    Sim().SetReply("SN", GetParam().reply);
    ReadAnalyzerIdentity(mti, vti);
    EXPECT_EQ(mti->MtiType(), "VANDREL K40DP");
    EXPECT_EQ(mti->SerialNo(), GetParam().recorded);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyzerSerialReply,
                         ::testing::Values(SerialCase{"Plain", "40012345", "40012345"},
                                           SerialCase{"ErrorReply", "!0020", ""},
                                           SerialCase{"ControlCharacters", std::string("40\x01\x02" "12"), ""},
                                           SerialCase{"Escape", std::string("\x1b[2J40012345"), ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's interruption (a signal) during the read: from then on the analyzer is asked
// nothing more, and the run, which saves nothing, names no analyzer, not even one that told its
// name before. The interruption comes at an exact moment of the exchange: in the first round of
// the message loop that finds the moment has come, on the loop's own thread, as the program
// takes up a signal.

// The loop's clock, held still while `hold` says so: no deadline can pass then, so however late
// this thread is scheduled, the round that waits for the next deadline (and its idle handler)
// comes before the wait that runs is over.
class HoldingClock : public ui::TimeSource {
public:
    explicit HoldingClock(std::function<bool()> hold) : mHold(std::move(hold)) {}
    ui::Clock::time_point Now() override {
        auto now = ui::Clock::now();
        if (mHold()) {
            if (!mHeldAt) mHeldAt = now;
            return *mHeldAt - mBehind;
        }
        if (mHeldAt) {
            mBehind += now - *mHeldAt;
            mHeldAt.reset();
        }
        return now - mBehind;
    }

private:
    std::function<bool()> mHold;
    std::optional<ui::Clock::time_point> mHeldAt;
    ui::Clock::duration mBehind{};
};

class AnalyzerIdentityInterrupted;

struct InterruptionCase {
    const char* Name;
    // The analyzer's faults for the read.
    std::function<void(analyzer_sim::Simulator&)> Analyzer;
    // The moment the interruption comes: the first round of the loop in which this holds.
    std::function<bool(AnalyzerIdentityInterrupted&)> Moment;
    // What the analyzer receives, the read's commands and then those that end the run.
    std::vector<std::string> Received;
};

void PrintTo(const InterruptionCase& c, std::ostream* os) { *os << c.Name; }

class AnalyzerIdentityInterrupted : public AnalyzerIdentity, public ::testing::WithParamInterface<InterruptionCase> {
public:
    analyzer_sim::Simulator& Analyzer() { return Sim(); }

    // The driver has the analyzer's acceptance of "EXIT": the link is idle again after it.
    bool ExitAnswered() {
        const auto& link = SerialLink();
        return Sim().CountOf("EXIT") == 1 && link.LinkState == lsIdle && link.CommandText == "EXIT" + link.LineTerminator;
    }
    // The driver has read everything the analyzer sent: nothing waits on the port's side of the
    // line (polling it also takes in what is still in transit).
    bool DriverReadAll() {
        pollfd line{mLineFd, POLLIN, 0};
        return ::poll(&line, 1, 0) == 0;
    }

protected:
    void SetUp() override {
        AnalyzerIdentity::SetUp();
        mLineFd = ::open(DevicePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(mLineFd, 0);
    }
    void TearDown() override {
        auto& loop = ui::MessageLoop::Current();
        loop.SetIdleHandler(nullptr);
        loop.SetTimeSource(nullptr);
        loop.Cancel(mTicker);
        AnalyzerIdentity::TearDown();
        serial::ResetInterruption();
        if (mLineFd >= 0) ::close(mLineFd);
    }

    // Interrupts the program once the moment has come. The clock stands still from then until
    // the interruption is made, so no wait can end in between; a tick wakes the loop while a
    // reply is awaited, so that a moment on the analyzer's side is seen while the driver waits.
    void InterruptAt(std::function<bool(AnalyzerIdentityInterrupted&)> moment) {
        auto due = [this, moment] { return !mInterrupted && moment(*this); };
        auto& loop = ui::MessageLoop::Current();
        loop.SetTimeSource(std::make_shared<HoldingClock>(due));
        loop.SetIdleHandler([this, due] {
            if (!due()) return;
            mInterrupted = true;
            serial::InterruptWaits();
        });
        mTicker = loop.StartTimer(std::chrono::milliseconds(5), [] {});
    }

    bool mInterrupted = false;

private:
    int mLineFd = -1;
    ui::MessageLoop::Id mTicker = 0;
};

TEST_P(AnalyzerIdentityInterrupted, AsksNothingMoreAndNamesNoAnalyzer) {
    const InterruptionCase& c = GetParam();
    PresetRecord();
    if (c.Analyzer) c.Analyzer(Sim());
    InterruptAt(c.Moment);
    auto before = mti;
    // The analyzer accepted "EXIT" in every case.
    EXPECT_TRUE(ReadAnalyzerIdentity(mti, vti));
    ASSERT_TRUE(mInterrupted) << "the moment never came; the analyzer received: " << CommandLogText();
    EXPECT_EQ(mti, nullptr);
    EXPECT_EQ(before->SerialNo(), "OLD-SERIAL");
    EXPECT_EQ(GetFirmwareVersion(), "0.99");

    // The run then ends as an interrupted one: ESC once, and back to local operation.
    vti->CloseChannel();
    vti.reset();
    ASSERT_TRUE(Sim().WaitForCommand("LOCAL", std::chrono::seconds(10))) << CommandLogText();
    EXPECT_EQ(SentCommands(), c.Received) << CommandLogText();
}

// An answer this late is never waited for: the driver's own time for a question is far shorter.
constexpr int kLateAnswer = 2000;

INSTANTIATE_TEST_SUITE_P(
    Moments, AnalyzerIdentityInterrupted,
    ::testing::Values(
        InterruptionCase{"AfterTheExitWasAnswered", nullptr, [](AnalyzerIdentityInterrupted& t) { return t.ExitAnswered(); },
                         {"EXIT", "\x1b", "EXIT", "LOCAL"}},
        InterruptionCase{"WhileTheIdentIsAwaited", [](analyzer_sim::Simulator& sim) { sim.DelayReply("IDENT", kLateAnswer); },
                         [](AnalyzerIdentityInterrupted& t) { return t.Analyzer().CountOf("IDENT") == 1; },
                         {"EXIT", "IDENT", "\x1b", "EXIT", "LOCAL"}},
        // The analyzer writes its answer in the step that logs the command, so once it has
        // "IDENT" the answer is on the line; and the driver waits again only after taking in all
        // it has read. A round that finds the line drained then comes after the question, in the
        // pause before "SN".
        InterruptionCase{"AfterTheIdentWasAnswered", nullptr,
                         [](AnalyzerIdentityInterrupted& t) { return t.Analyzer().CountOf("IDENT") == 1 && t.DriverReadAll(); },
                         {"EXIT", "IDENT", "\x1b", "EXIT", "LOCAL"}},
        // The analyzer had told its name, but a run that saves nothing names no analyzer.
        InterruptionCase{"WhileTheSerialNumberIsAwaited", [](analyzer_sim::Simulator& sim) { sim.DelayReply("SN", kLateAnswer); },
                         [](AnalyzerIdentityInterrupted& t) { return t.Analyzer().CountOf("SN") == 1; },
                         {"EXIT", "IDENT", "SN", "\x1b", "EXIT", "LOCAL"}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vandrel
