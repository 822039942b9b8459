// The driver through the real serial layer against the analyzer simulator on a
// pseudo-terminal: the port scan, the reply rules with replies whole, split and merged, waits,
// aborts nested inside them, the return to local operation, and failures.
#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "analyzer-sim/Protocol.h"
#include "driver/CVandrelK40VTi.h"
#include "driver/FTestVTI.h"
#include "driver/MComm.h"
#include "driver/ReplyCollector.h"
#include "platform/ui/MessageLoop.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/MessageBoxes.h"

namespace vandrel {
namespace {

using Clock = std::chrono::steady_clock;

class DriverTest : public DriverFixture {
protected:
    static std::string Reply(IVandrelK40VTi& driver, const std::string& command) {
        return driver.SendCommand(command, false).ToString();
    }
};

TEST_F(DriverTest, NewDriverIsNotConnected) { EXPECT_EQ(NewDriver()->State(), evtiNotConnected); }

TEST_F(DriverTest, ScanFindsTheAnalyzerBehindAMissingAndASilentPort) {
    MapPort(1, "/dev/nonexistent-tessig-port");
    MapPort(2, StartSilentAnalyzer());
    auto driver = NewDriver();
    auto start = Clock::now();
    driver->OpenChannel();
    double elapsed = MillisecondsSince(start);

    EXPECT_EQ(driver->State(), evtiIdle);
    EXPECT_EQ(SerialLink().PortNumber, 3);
    // The silent port was asked and given the whole identification time-out.
    EXPECT_EQ(mSilent->CountOf("IDENT"), 1);
    EXPECT_GE(elapsed, kTestCommTimeOut);
    ASSERT_FALSE(Sim().Commands().empty());
    EXPECT_EQ(Sim().Commands().front().Text, "IDENT");
    EXPECT_EQ(Sim().Commands().front().LineEnd, "\n");
    EXPECT_TRUE(mErrors->Raised().empty());
}

TEST_F(DriverTest, ScanPassesAPortWhoseLineClosesDuringTheIdentification) {
    MapPort(1, StartSilentAnalyzer());
    mSilent->ClearFaults();
    mSilent->CloseMidReply("IDENT");
    auto driver = NewDriver();
    driver->OpenChannel();
    EXPECT_EQ(driver->State(), evtiIdle);
    EXPECT_EQ(SerialLink().PortNumber, 3);
    EXPECT_EQ(mSilent->CountOf("IDENT"), 1);
}

TEST_F(DriverTest, IdentityWithoutTheAnalyzersNameFailsThePort) {
    Sim().SetReply("IDENT", "SOME OTHER DEVICE 1.0");
    auto driver = NewDriver();
    EXPECT_THROW(driver->OpenChannel(), com::Error);
    EXPECT_EQ(driver->State(), evtiNotConnected);
}

TEST_F(DriverTest, NoAnalyzerAnywhereRaisesTheDriverErrorAndTellsTheInstrumentService) {
    UnmapSimulatorPort();
    MapPort(1, "/dev/nonexistent-tessig-port");
    auto driver = NewDriver();
    try {
        driver->OpenChannel();
        FAIL() << "OpenChannel did not fail";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), eeVTI_Error);
    }
    EXPECT_EQ(driver->State(), evtiNotConnected);
    ASSERT_FALSE(mErrors->Raised().empty());
    const auto& raised = mErrors->Raised().front();
    EXPECT_EQ(raised.Section, "VandrelK40");
    EXPECT_EQ(raised.Number, eeVTI_Error);
    EXPECT_EQ(raised.Source, "TessigVandrelK40VTI.CVandrelK40Vti");
    EXPECT_EQ(raised.Severity, 1);
    ASSERT_EQ(mInstruments->Calls().size(), 1u);
    EXPECT_EQ(mInstruments->Calls()[0].PlugInID, "VandrelK40");
    EXPECT_EQ(mInstruments->Calls()[0].Text, "");
    EXPECT_TRUE(ui::MessageBoxes::Instance().Shown().empty());  // no box when nothing answers
}

// The operator's Stop during the scan ends it: nothing was found because nothing more was
// looked for, so the host is not told that no analyzer answered; the open still fails.
TEST_F(DriverTest, AStopDuringTheScanIsNoMissingAnalyzer) {
    UnmapSimulatorPort();
    MapPort(1, StartSilentAnalyzer());
    auto driver = NewDriver();
    After(50, [&] { driver->Abort(); });
    EXPECT_THROW(driver->OpenChannel(), com::Error);
    EXPECT_EQ(driver->State(), evtiNotConnected);
    EXPECT_EQ(mSilent->CountOf("IDENT"), 1);
    EXPECT_TRUE(mInstruments->Calls().empty());
    EXPECT_TRUE(ui::MessageBoxes::Instance().Shown().empty());
}

TEST_F(DriverTest, SendCommandBeforeAnyOpenChannelWritesNothing) {
    auto driver = NewDriver();
    EXPECT_EQ(Reply(*driver, "REMOTE"), "");
    EXPECT_EQ(driver->State(), evtiIdle);
    EXPECT_EQ(Sim().CommandCount(), 0u);
}

TEST_F(DriverTest, CommandsGetOneCarriageReturn) {
    auto driver = OpenedDriver();
    EXPECT_EQ(Reply(*driver, "REMOTE"), "*\r\n");
    EXPECT_EQ(Reply(*driver, "MODE=DEFIB\r"), "*\r\n");
    auto commands = Sim().Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Text, "REMOTE");
    EXPECT_EQ(commands[0].LineEnd, "\r");
    EXPECT_EQ(commands[1].Text, "MODE=DEFIB");
    EXPECT_EQ(commands[1].LineEnd, "\r");
}

// The reply table row by row, each reply whole, split over several writes, and with its
// lines merged into one write.
enum class Delivery { Whole, Split, Merged };

void PrintTo(Delivery d, std::ostream* os) {
    *os << (d == Delivery::Whole ? "Whole" : d == Delivery::Split ? "Split" : "Merged");
}

struct RowCase {
    const char* command;
    const char* merged;  // the reply's lines in one write (CR LF added by the simulator), or null
    std::string (*expected)(analyzer_sim::Simulator&);
    const char* mergedExpected = nullptr;  // when it differs from the analyzer's own reply
};

std::string ReportLine(analyzer_sim::Simulator& sim) {
    return analyzer_sim::FormatDischargeReport(sim.Report()) + "\r\n";
}

const RowCase kRows[] = {
    {"DREADY", nullptr, &ReportLine},
    {"PARAUTO", "P=300\r\nS=250", [](analyzer_sim::Simulator&) { return std::string("P=300\r\nS=250\r\n"); }},
    {"PASAUTO", "*\r\nA=1.25", [](analyzer_sim::Simulator&) { return std::string("A=1.25\r\n"); }},
    {"PAREADY", "0061.0,000.50,00125.0,0070.0\r\n0060.0,000.50,00125.0,0070.0",
     [](analyzer_sim::Simulator&) { return std::string("0060.0,000.50,00125.0,0070.0\r\n"); }},
    {"REMOTE", "# remote operation\r\n*", [](analyzer_sim::Simulator&) { return std::string("*\r\n"); }, "# remote operation\r\n*\r\n"},
};

class ReplyRowTest : public DriverTest, public ::testing::WithParamInterface<std::tuple<int, Delivery>> {};

TEST_P(ReplyRowTest, ReplyIsCollectedWhole) {
    const RowCase& row = kRows[std::get<0>(GetParam())];
    Delivery delivery = std::get<1>(GetParam());
    auto driver = OpenedDriver();
    std::string expected = row.expected(Sim());
    switch (delivery) {
        case Delivery::Whole: break;
        case Delivery::Split: Sim().SplitReply(row.command, 3, 15); break;
        case Delivery::Merged:
            if (row.merged) {
                Sim().SetReply(row.command, row.merged);
                if (row.mergedExpected) expected = row.mergedExpected;
            } else {
                // The discharge happened before the poll: "*" and the report go out together.
                Sim().SetManualDischarge();
                Sim().Discharge();
            }
            break;
    }
    EXPECT_EQ(Reply(*driver, row.command), expected);
    EXPECT_EQ(driver->State(), evtiIdle);
}

std::string RowCaseName(const ::testing::TestParamInfo<std::tuple<int, Delivery>>& info) {
    static const char* names[] = {"Whole", "Split", "Merged"};
    return std::string(kRows[std::get<0>(info.param)].command) + "_" + names[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Rows, ReplyRowTest,
                         ::testing::Combine(::testing::Range(0, 5),
                                            ::testing::Values(Delivery::Whole, Delivery::Split, Delivery::Merged)),
                         RowCaseName);

TEST_F(DriverTest, IdentReplyIsTheIdentityLine) {
    auto driver = OpenedDriver();
    Sim().SplitReply("IDENT", 4, 10);
    std::string reply = Reply(*driver, "IDENT");
    EXPECT_EQ(reply.rfind("VANDREL K40DP", 0), 0u) << reply;
    EXPECT_EQ(reply.substr(reply.size() - 2), "\r\n");
}

TEST_F(DriverTest, ErrorReplyCompletesEveryKindOfCommand) {
    auto driver = OpenedDriver();
    for (const char* command : {"DREADY", "PARAUTO", "PASAUTO", "PAREADY", "IDENT", "REMOTE"}) {
        Sim().ReplyError(command, 3, 1);
        std::string reply = Reply(*driver, command);
        EXPECT_NE(reply.find("!"), std::string::npos) << command;
        EXPECT_EQ(reply.substr(reply.size() - 6), "0003\r\n") << command;
    }
}

// An ordinary reply that holds no "*" or "!" is whole once its line has stayed quiet a moment
// after it: the analyzer sends nothing more to complete it. A long reply time: what ends the
// reply well before it can only be the quiet line.
TEST_F(DriverTest, AnOrdinaryReplyWithoutItsStarEndsOnceItsLineIsQuiet) {
    auto driver = OpenedDriver();
    SerialLink().ReplyTimeOut = 60000;
    Sim().SetReply("SN", "12345", 1);
    auto start = Clock::now();
    EXPECT_EQ(Reply(*driver, "SN"), "12345\r\n");
    EXPECT_LT(MillisecondsSince(start), 30000);
    EXPECT_FALSE(SerialLink().ReplyTimedOut);
    EXPECT_EQ(Reply(*driver, "REMOTE"), "*\r\n");
}

TEST_F(DriverTest, SampleListArrivingInPiecesIsCollectedWhole) {
    // Pauses longer than the quiet gap inside the line do not end the reply: only a line end does.
    auto driver = OpenedDriver();
    EXPECT_FALSE(Reply(*driver, "DREADY").empty());
    std::string whole = Reply(*driver, "DWAVEDATA");
    ASSERT_GT(whole.size(), 100u);
    Sim().SplitReply("DWAVEDATA", 4, 2 * kQuietGap, 1);
    EXPECT_EQ(Reply(*driver, "DWAVEDATA"), whole);
}

// An analyzer that pauses between the lines of its sample list: the list ends at its "*", not
// at a pause, however long the whole list takes.
TEST_F(DriverTest, PausesBetweenTheLinesOfASampleListNeverEndIt) {
    auto driver = OpenedDriver();
    EXPECT_FALSE(Reply(*driver, "DREADY").empty());
    std::string list = Reply(*driver, "DWAVEDATA");
    ASSERT_GT(list.size(), 100u);
    list.resize(list.size() - 3);  // its "*" line
    // A reply time shorter than the list takes: each line gives the analyzer that time afresh.
    SerialLink().ReplyTimeOut = 1500;
    for (int gapMs : {35, 100, 250}) {
        SCOPED_TRACE(gapMs);
        Sim().SetWaveformLines(10, gapMs);
        std::string reply = Reply(*driver, "DWAVEDATA");
        EXPECT_EQ(reply.substr(reply.size() - 3), "*\r\n");
        reply.resize(reply.size() - 3);
        EXPECT_EQ(Without(reply, "\r\n"), Without(list, "\r\n"));
        EXPECT_FALSE(SerialLink().ReplyTimedOut);
    }
    // The next exchange gets its own reply, not the rest of a list.
    EXPECT_EQ(Reply(*driver, "REMOTE"), "*\r\n");
}

// The escape's answer is the line holding "*" (or "!"): readings the analyzer sent before it
// stopped are passed over, and a reading alone answers nothing. Where no "*" comes, the reply
// time ends the wait as for any unanswered command, with no failure: the line is still up.
TEST_F(DriverTest, EscapesAnswerIsItsStarNotAReadingBeforeIt) {
    auto driver = OpenedDriver();
    const std::string escape(1, '\x1b');
    std::string reading = Sim().Pacer().Reading;
    Sim().SetReply(escape, reading + "\r\n" + reading + "\r\n*", 1);
    EXPECT_EQ(Reply(*driver, escape), "*\r\n");

    SerialLink().ReplyTimeOut = 300;
    Sim().SetReply(escape, reading, 1);
    auto start = Clock::now();
    EXPECT_EQ(Reply(*driver, escape), "");
    EXPECT_GE(MillisecondsSince(start), 300);
    EXPECT_TRUE(SerialLink().ReplyTimedOut);
    EXPECT_TRUE(ui::MessageBoxes::Instance().Shown().empty());
    EXPECT_EQ(Reply(*driver, "REMOTE"), "*\r\n");
}

// A clock that stands still and never jumps: no timer of the loop fires while it is in place.
class StillClock : public ui::TimeSource {
public:
    ui::Clock::time_point Now() override { return mNow; }

private:
    ui::Clock::time_point mNow = ui::Clock::now();
};

// A sample list is whole only once its end has come: its "*" (on a line of its own or at the
// close of its last line). A line lost after whole lines but before that end cuts the list, and
// the exchange fails rather than handing out part of the curve as all of it. With the clock
// standing still the reply time cannot pass, so only the end or the loss can have ended it.
struct SampleListLoss {
    const char* Name;
    const char* Trailer;  // what ends the list ("": nothing)
    bool TrailerOnLastLine;
    int CutAfterLines;    // the line goes after this many lines; -1: right after the whole reply
    bool Whole;           // the reply is the whole list; else the exchange fails
};

void PrintTo(const SampleListLoss& c, std::ostream* os) { *os << c.Name; }

const SampleListLoss kSampleListLosses[] = {
    {"CutAfterItsFirstLine", "*", false, 1, false},
    {"CutAfterHalfItsLines", "*", false, 5, false},
    {"CutAfterAllItsLinesBeforeItsStar", "*", false, 10, false},
    {"WithoutEndLostBeforeItsQuietEnd", "", false, -1, false},
    {"WithItsStarLostRightAfter", "*", false, -1, true},
    {"WithItsStarOnTheLastLineLostRightAfter", "*", true, -1, true},
};

class SampleListLossTest : public DriverTest, public ::testing::WithParamInterface<SampleListLoss> {};

TEST_P(SampleListLossTest, SampleListCutAfterWholeLinesFailsTheExchangeAndOneWithItsStarIsWhole) {
    const SampleListLoss& c = GetParam();
    auto driver = OpenedDriver();
    EXPECT_FALSE(Reply(*driver, "DREADY").empty());
    Sim().SetWaveformLines(10);
    // The whole list as the analyzer sends it, ended (a list without end is never whole).
    Sim().SetWaveformTrailer(*c.Trailer ? c.Trailer : "*", c.TrailerOnLastLine);
    std::string whole = Reply(*driver, "DWAVEDATA");
    ASSERT_GT(whole.size(), 100u);
    Sim().SetWaveformTrailer(c.Trailer, c.TrailerOnLastLine);
    if (c.CutAfterLines < 0) Sim().HangUpAfter("DWAVEDATA", 0);
    else Sim().CloseAfterLines("DWAVEDATA", c.CutAfterLines);
    struct ClockInPlace {
        ClockInPlace() { ui::MessageLoop::Current().SetTimeSource(std::make_shared<StillClock>()); }
        ~ClockInPlace() { ui::MessageLoop::Current().SetTimeSource(nullptr); }
    };
    std::string last;
    bool failed = false;
    {
        ClockInPlace still;
        try {
            last = Reply(*driver, "DWAVEDATA");
        } catch (const com::Error&) {
            failed = true;
        }
    }
    // A whole list was taken before the loss, which the driver sees as the loop runs on.
    for (auto until = Clock::now() + std::chrono::seconds(10); !driver->LineLost() && Clock::now() < until;)
        ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(10));
    EXPECT_TRUE(driver->LineLost());
    if (c.Whole) {
        EXPECT_FALSE(failed);
        EXPECT_EQ(last, whole);
        EXPECT_TRUE(ui::MessageBoxes::Instance().Shown().empty());
    } else {
        EXPECT_TRUE(failed) << "handed out: " << last.size() << " of " << whole.size() << " characters";
        const auto& boxes = ui::MessageBoxes::Instance().Shown();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].Text.find("is no longer available"), std::string::npos) << boxes[0].Text;
    }
    driver->CloseChannel();
}

INSTANTIATE_TEST_SUITE_P(Moments, SampleListLossTest, ::testing::ValuesIn(kSampleListLosses),
                         [](const auto& info) { return std::string(info.param.Name); });

// Streams that never make a reply, through the real serial layer: the exchange fails as a
// garbled reply once the longest reply has passed, instead of collecting without end.
struct EndlessStream {
    const char* name;
    const char* command;
    std::string reply;  // sent in place of the analyzer's reply
};

void PrintTo(const EndlessStream& c, std::ostream* os) { *os << c.name; }

const EndlessStream kStreams[] = {
    {"DischargeReportWithoutLineEnd", "DREADY", std::string(3 * kLongestReply, '7')},
    {"AcknowledgementThenBytesWithoutLineEnd", "DREADY", "*" + std::string(3 * kLongestReply, 'x')},
    {"RefractoryFirstLinesOnly", "PARAUTO", [] {
         std::string lines;
         while (lines.size() < 3 * kLongestReply) lines += "P=300\r\n";
         return lines;
     }()},
};

class EndlessStreamTest : public DriverTest, public ::testing::WithParamInterface<EndlessStream> {};

TEST_P(EndlessStreamTest, FailsAsAGarbledReply) {
    const auto& stream = GetParam();
    auto driver = OpenedDriver();
    Sim().SetReply(stream.command, stream.reply, 1);
    try {
        driver->SendCommand(stream.command, false);
        FAIL() << "no error";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), eeVTI_Error);
    }
    EXPECT_LE(SerialLink().CollectedReply.size(), kLongestReply);
    const auto& boxes = ui::MessageBoxes::Instance().Shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text.rfind("Error #" + std::to_string(kErrGarbledReply) + "\r\n", 0), 0u) << boxes[0].Text;
    EXPECT_NE(boxes[0].Text.find(std::string("reply to \"") + stream.command + "\""), std::string::npos);
    EXPECT_NE(boxes[0].Text.find("garbled"), std::string::npos);
    // Once the stream has ended, the link serves the next exchange.
    auto& comm = PortForm().Comm();
    for (int quiet = 0; quiet < 2;) {
        ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(100));
        if (comm.InBufferCount() == 0) ++quiet;
        else quiet = 0, comm.Input();
    }
    EXPECT_EQ(Reply(*driver, "REMOTE"), "*\r\n");
}

INSTANTIATE_TEST_SUITE_P(Streams, EndlessStreamTest, ::testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverTest, GarbledIdentityAnswerCountsAsNone) {
    auto driver = OpenedDriver();
    Sim().SetReply("SN", std::string(2 * kLongestReply, '#'), 1);
    EXPECT_EQ(driver->SendInfoCommand("SN").ToString(), "");
}

TEST_F(DriverTest, ReplyWithoutLineEndIsReturnedWhenTheReplyTimeRunsOut) {
    auto driver = OpenedDriver();
    SerialLink().ReplyTimeOut = 1500;  // still ample for the simulator's "*" to arrive
    Sim().OmitLineEnd("REMOTE", 1);
    EXPECT_EQ(Reply(*driver, "REMOTE"), "*");
    EXPECT_EQ(Reply(*driver, "REMOTE"), "*\r\n");  // the next exchange is not disturbed
}

TEST_F(DriverTest, GarbageBeforeTheReplyIsKeptAndTheReplyStillCompletes) {
    auto driver = OpenedDriver();
    Sim().GarbageBefore("REMOTE", std::string("\x01\xfe\x00\x7f", 4), 1);
    std::string reply = Reply(*driver, "REMOTE");
    EXPECT_EQ(reply.substr(reply.size() - 3), "*\r\n");
    Sim().GarbageBefore("DREADY", "\xff\xfe\r\n", 1);
    // Garbage on a line of its own in front of the discharge report is not the report; the
    // report still comes.
    EXPECT_NE(Reply(*driver, "DREADY").find(ReportLine(Sim())), std::string::npos);
}

TEST_F(DriverTest, StrayLineBeforeACommandIsDiscarded) {
    auto driver = OpenedDriver();
    Sim().Send("0060.0,stray\r\n");
    ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(50));
    EXPECT_EQ(Reply(*driver, "REMOTE"), "*\r\n");
}

TEST_F(DriverTest, AbortNestedInsideAWaitForTheDischargeReturnsEmpty) {
    auto driver = OpenedDriver();
    Sim().SetManualDischarge();
    After(150, [&] { driver->Abort(); });
    com::Variant reply = driver->SendCommand("DREADY", false);
    EXPECT_EQ(reply.ToString(), "");
    EXPECT_EQ(driver->State(), evtiIdle);
    // The link is usable again after the abort.
    EXPECT_EQ(Reply(*driver, "REMOTE"), "*\r\n");
}

// The discharge waits for the operator at the defibrillator: an analyzer that never answers
// "DREADY", or only acknowledges it, is waited for past the reply time, until the run is stopped.
TEST_F(DriverTest, DischargeWaitOutlastsTheReplyTimeUntilAborted) {
    struct Case {
        const char* name;
        std::function<void(analyzer_sim::Simulator&)> fault;
    };
    const Case cases[] = {
        {"never acknowledged", [](analyzer_sim::Simulator& sim) { sim.Silence("DREADY", 1); }},
        {"acknowledged, no report", [](analyzer_sim::Simulator& sim) { sim.SetReply("DREADY", "*", 1); }},
    };
    auto driver = OpenedDriver();
    SerialLink().ReplyTimeOut = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fault(Sim());
        // Once the wait has begun, it is given many reply times before the operator stops it.
        auto stillWaiting = std::make_shared<bool>(false);
        auto watch = std::make_shared<std::function<void()>>();
        *watch = [this, watch, stillWaiting, driver] {
            if (SerialLink().LinkState != lsReceiving) {
                After(5, [watch] {
                    if (*watch) (*watch)();
                });
                return;
            }
            After(5 * SerialLink().ReplyTimeOut, [stillWaiting, driver] {
                *stillWaiting = SerialLink().LinkState == lsReceiving;
                driver->Abort();
            });
        };
        After(0, [watch] {
            if (*watch) (*watch)();
        });
        EXPECT_EQ(Reply(*driver, "DREADY"), "");
        *watch = nullptr;  // breaks the cycle
        EXPECT_TRUE(*stillWaiting);
        EXPECT_EQ(driver->State(), evtiIdle);
        // The aborted wait leaves the link usable.
        EXPECT_EQ(Reply(*driver, "REMOTE"), "*\r\n");
    }
}

TEST_F(DriverTest, AbortDuringASilentPareadyReturnsEmpty) {
    auto driver = OpenedDriver();
    Sim().Silence("PAREADY", 1);
    After(150, [&] { driver->Abort(); });
    EXPECT_EQ(Reply(*driver, "PAREADY"), "");
    EXPECT_EQ(driver->State(), evtiIdle);
}

TEST_F(DriverTest, PareadyReadingMergedWithAStarLineKeepsTheReading) {
    auto driver = OpenedDriver();
    Sim().SetReply("PAREADY", "0060.0,000.50,00125.0,0070.0\r\n*", 1);
    EXPECT_EQ(Reply(*driver, "PAREADY"), "0060.0,000.50,00125.0,0070.0\r\n");
}

TEST_F(DriverTest, AbortEndsAWaitEarly) {
    auto driver = OpenedDriver();
    After(100, [&] { driver->Abort(); });
    auto start = Clock::now();
    driver->Wait(60000);
    EXPECT_LT(MillisecondsSince(start), 30000);
}

TEST_F(DriverTest, WaitStartedInsideAnotherWaitDoesNotCutItShort) {
    auto driver = OpenedDriver();
    auto other = NewDriver();
    bool innerDone = false;
    After(50, [&] {
        other->Wait(30);
        SleepMs(20);
        innerDone = true;
    });
    auto start = Clock::now();
    driver->Wait(400);
    EXPECT_TRUE(innerDone);
    EXPECT_GE(MillisecondsSince(start), 395);
}

TEST_F(DriverTest, CloseChannelReturnsTheAnalyzerToLocalOperation) {
    auto driver = OpenedDriver();
    driver->CloseChannel();
    auto commands = Sim().Commands();
    ASSERT_EQ(commands.size(), 2u) << CommandLogText();
    EXPECT_EQ(commands[0].Text, "EXIT");
    EXPECT_EQ(commands[0].LineEnd, "\n");
    EXPECT_EQ(commands[1].Text, "LOCAL");
    EXPECT_EQ(commands[1].LineEnd, "\n");
    EXPECT_EQ(SerialLink().LinkState, lsClosed);
    EXPECT_FALSE(PortForm().Comm().PortOpen());
    EXPECT_EQ(driver->State(), evtiIdle);  // closing does not change the state
}

TEST_F(DriverTest, CloseChannelAfterATimeOutOnlyClosesThePort) {
    auto driver = OpenedDriver();
    driver->SetmfTimeout(true);
    driver->CloseChannel();
    EXPECT_EQ(Sim().CommandCount(), 0u);
    EXPECT_FALSE(PortForm().Comm().PortOpen());
}

TEST_F(DriverTest, SendInfoCommandReturnsTheAnalyzersLine) {
    auto driver = OpenedDriver();
    std::string serialNumber = driver->SendInfoCommand("SN").ToString();
    EXPECT_EQ(serialNumber, Sim().SerialNumber() + "\r\n");
    ASSERT_EQ(Sim().CommandCount(), 1u);
    EXPECT_EQ(Sim().Commands()[0].LineEnd, "\n");
}

TEST_F(DriverTest, SendInfoCommandOnASilentAnalyzerReturnsEmptyAfterAbout750Ms) {
    // The info command's own time, not the reply time of ordinary commands (made long here, so
    // that a wait for it would show beyond doubt).
    auto driver = OpenedDriver();
    SerialLink().ReplyTimeOut = 60000;
    Sim().Silence("SN");
    auto start = Clock::now();
    EXPECT_EQ(driver->SendInfoCommand("SN").ToString(), "");
    double elapsed = MillisecondsSince(start);
    EXPECT_GE(elapsed, 740);
    EXPECT_LT(elapsed, 30000);
}

TEST_F(DriverTest, LineClosedMidReplyFailsTheExchange) {
    auto driver = OpenedDriver();
    Sim().CloseMidReply("REMOTE");
    try {
        driver->SendCommand("REMOTE", false);
        FAIL() << "no error";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), eeVTI_Error);
    }
    EXPECT_EQ(driver->State(), evtiTransmitting);
    // The unexpected error is shown once, as "Error #" with its number and description.
    const auto& boxes = ui::MessageBoxes::Instance().Shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text.rfind("Error #68\r\n", 0), 0u) << boxes[0].Text;
    EXPECT_EQ(boxes[0].Title, "tessigVandrelK40vti");
    EXPECT_EQ(boxes[0].Icon(), ui::vbExclamation);
    // Closing a vanished port neither hangs nor fails.
    driver->CloseChannel();
}

TEST_F(DriverTest, VanishedDeviceDuringAnOpenEndedWaitFailsWithoutABoxWhenIgnoringErrors) {
    auto driver = OpenedDriver();
    Sim().SetManualDischarge();
    After(150, [&] { Sim().Stop(); });
    EXPECT_THROW(driver->SendCommand("DREADY", true), com::Error);
    EXPECT_TRUE(ui::MessageBoxes::Instance().Shown().empty());
    // The identity questions of a run's end fail too, instead of waiting.
    EXPECT_THROW(driver->SendInfoCommand("IDENT"), com::Error);
    driver->CloseChannel();
}

// A line that vanishes while the driver only waits (no command pending) ends the wait at once:
// the driver says the line is lost, the wait fails as a command would, with the box once, and
// so does every later check of the same channel, without a second box.
TEST_F(DriverTest, ALineLostDuringAWaitEndsItAtOnceWithOneBox) {
    auto driver = OpenedDriver();
    EXPECT_FALSE(driver->LineLost());
    EXPECT_NO_THROW(driver->CheckLine());
    Sim().HangUpAfter("REMOTE", 100);
    EXPECT_EQ(Reply(*driver, "REMOTE"), "*\r\n");
    auto start = Clock::now();
    EXPECT_THROW(driver->Wait(20000), com::Error);
    EXPECT_LT(MillisecondsSince(start), 10000);
    EXPECT_TRUE(driver->LineLost());
    EXPECT_THROW(driver->CheckLine(), com::Error);
    EXPECT_THROW(driver->SendCommand("MODE=ECG", false), com::Error);
    const auto& boxes = ui::MessageBoxes::Instance().Shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find("is no longer available"), std::string::npos) << boxes[0].Text;
    // Closing the channel leaves no loss behind for the next one.
    driver->CloseChannel();
    EXPECT_FALSE(driver->LineLost());
}

TEST_F(DriverTest, ResultValueReturnsWhatIsWaitingWithoutWaiting) {
    auto driver = OpenedDriver();
    EXPECT_EQ(Reply(*driver, "PAREADY"), "0060.0,000.50,00125.0,0070.0\r\n");
    // Readings keep streaming after the reply; the live reading takes what has come since.
    ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(250));
    std::string live;
    for (int i = 0; i < 20 && live.empty(); ++i) {
        ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(50));
        live = driver->ResultValue();
    }
    EXPECT_NE(live.find("0060.0,000.50,00125.0,0070.0\r\n"), std::string::npos);
}

TEST_F(DriverTest, SmallMembers) {
    auto driver = OpenedDriver();
    EXPECT_FALSE(driver->TestStop());
    int32_t count = 5;
    EXPECT_TRUE(driver->TestCount(count).IsEmpty());
    EXPECT_EQ(Reply(*driver, "REMOTE"), "*\r\n");
    EXPECT_EQ(driver->GetResults(), "*\r\n");
}

// Identification time-out of the link from the settings: 0 is the link's default, and a value
// outside the setting's range is not used (the settings report it when the plug-in loads).
TEST_F(DriverTest, CommTimeOutIsSanitised) {
    struct {
        int32_t stored;
        int32_t used;
    } cases[] = {{0, 3000}, {-5, 3000}, {450, 450}, {30000, 30000}, {30001, 3000}, {2147483647, 3000}};
    for (auto c : cases) {
        SetCommTimeOut(c.stored);
        SerialLink().LinkTimeOut = 0;
        InitSerialLink();
        EXPECT_EQ(SerialLink().LinkTimeOut, c.used) << c.stored;
    }
}

TEST_F(DriverTest, MissingCommTimeOutKeepsTheEarlierValue) {
    SerialLink().LinkTimeOut = 700;
    ::setenv("TESSIG_REGISTRY", (mTempDir + "/empty.xml").c_str(), 1);
    InitSerialLink();
    EXPECT_EQ(SerialLink().LinkTimeOut, 700);
}

TEST_F(DriverTest, AbortDuringIdentificationLeavesThePortOpenUntilTheNextPreparation) {
    Sim().DelayReply("IDENT", 2000, 1);
    auto driver = NewDriver();
    After(100, [&] { driver->Abort(); });
    try {
        driver->OpenChannel();
    } catch (const com::Error&) {
    }
    EXPECT_EQ(SerialLink().LinkState, lsIdle);
    EXPECT_TRUE(PortForm().Comm().PortOpen());
    InitSerialLink();
    EXPECT_FALSE(PortForm().Comm().PortOpen());
}

}  // namespace
}  // namespace vandrel
