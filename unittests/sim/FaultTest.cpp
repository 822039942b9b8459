// Every fault the simulator injects, seen from the line.
#include <gtest/gtest.h>

#include <thread>

#include "LinePeer.h"
#include "analyzer-sim/Simulator.h"

using namespace analyzer_sim;
using ms = std::chrono::milliseconds;

namespace {

// Same set-up as the other line tests: the simulator on a pseudo-terminal, with the peer destroyed
// first.
class FaultTest : public ::testing::Test {
protected:
    void SetUp() override { peer.emplace(LinePeer::OpenDevice(sim.StartPty())); }
    Simulator sim;
    std::optional<LinePeer> peer;
};

// The identity reply with its CR LF; tests compare whole answers and halves of it.
const std::string kIdent = "VANDREL K40DP,1.02A\r\n";

TEST_F(FaultTest, SilencedCommandIsLoggedButNotAnswered) {
    // A silenced command is still logged, so CountOf sees it, but it gets no answer. IDENT ended
    // by a bare LF is taken as a command.
    sim.Silence("IDENT");
    peer->Write("IDENT\n");
    EXPECT_EQ(peer->ReadFor(ms(200)), "");
    EXPECT_EQ(sim.CountOf("IDENT"), 1);
    EXPECT_EQ(peer->Ask("SN\r"), sim.SerialNumber() + "\r\n");  // other commands still answer
}

TEST_F(FaultTest, SilenceForEveryCommandMakesASilentPort) {
    // Silence with no name covers every command, the bare escape included; all four are still
    // counted, and ClearFaults brings the answers back.
    sim.Silence();
    for (const char* command : {"IDENT\n", "SN\r", "REMOTE\r", "\x1b"}) peer->Write(command);
    EXPECT_EQ(peer->ReadFor(ms(200)), "");
    EXPECT_EQ(sim.CommandCount(), 4u);
    sim.ClearFaults();
    EXPECT_EQ(peer->Ask("IDENT\n"), kIdent);
}

TEST_F(FaultTest, CommandsOwnFaultWinsOverTheOneForEveryCommand) {
    // REMOTE's own error beats the silence for every command, while LOCAL stays silent.
    sim.Silence();
    sim.ReplyError("REMOTE", 4);
    EXPECT_EQ(peer->Ask("REMOTE\r"), "!0004\r\n");
    peer->Write("LOCAL\r");
    EXPECT_EQ(peer->ReadFor(ms(150)), "");
}

TEST_F(FaultTest, FaultForAWholeCommandTextWinsOverItsName) {
    // The fault set for the whole text "DEFLOAD=200" beats the one for the name, and other
    // arguments get the name's fault.
    sim.ReplyError("DEFLOAD", 4);
    sim.ReplyError("DEFLOAD=200", 3);
    EXPECT_EQ(peer->Ask("DEFLOAD=200\r"), "!0003\r\n");
    EXPECT_EQ(peer->Ask("DEFLOAD=050\r"), "!0004\r\n");
    sim.ClearFault("DEFLOAD");
    EXPECT_EQ(peer->Ask("DEFLOAD=050\r"), "*\r\n");
}

TEST_F(FaultTest, ErrorReplyCarriesItsCodeInTheLastFourCharactersForTheGivenTimes) {
    // The third argument is how many times the error comes; after that the command is accepted.
    // Only the accepted MODE changes the setting.
    sim.ReplyError("REMOTE", 3, 1);
    EXPECT_EQ(peer->Ask("REMOTE\r"), "!0003\r\n");
    EXPECT_EQ(peer->Ask("REMOTE\r"), "*\r\n");
    sim.ReplyError("MODE", 20, 2);
    EXPECT_EQ(peer->Ask("MODE=DEFIB\r"), "!0020\r\n");
    EXPECT_EQ(peer->Ask("MODE=DEFIB\r"), "!0020\r\n");
    EXPECT_EQ(peer->Ask("MODE=DEFIB\r"), "*\r\n");
    EXPECT_EQ(sim.Setting("MODE"), "DEFIB");  // only the accepted one took effect
}

TEST_F(FaultTest, ReplyTextReplacesTheAnalyzersReply) {
    // SetReply replaces the text and the line end is added; it also works for the escape
    // character.
    sim.SetReply("IDENT", "SOMETHING ELSE");
    EXPECT_EQ(peer->Ask("IDENT\n"), "SOMETHING ELSE\r\n");
    sim.SetReply("\x1b", "!0003");
    EXPECT_EQ(peer->Ask("\x1b\r"), "!0003\r\n");
}

TEST_F(FaultTest, LateReplyArrivesAfterItsDelay) {
    // The 300 ms delay is checked both ways: nothing at 100 ms, and at least 300 ms in all.
    sim.DelayReply("SN", 300);
    auto start = LinePeer::Clock::now();
    peer->Write("SN\r");
    EXPECT_EQ(peer->ReadFor(ms(100)), "");
    EXPECT_EQ(peer->ReadLine(ms(3000)), sim.SerialNumber() + "\r\n");
    EXPECT_GE(LinePeer::Clock::now() - start, ms(300));
}

TEST_F(FaultTest, SplitReplyGoesOutInSeveralWrites) {
    // Three parts 150 ms apart arrive in at least two chunks, the first shorter than the whole
    // reply.
    sim.SplitReply("IDENT", 3, 150);
    peer->Write("IDENT\n");
    std::string reply = peer->ReadLine(ms(3000));
    EXPECT_EQ(reply, kIdent);
    EXPECT_GE(peer->Chunks.size(), 2u);
    EXPECT_LT(peer->Chunks.front().size(), kIdent.size());
}

TEST_F(FaultTest, SplitCanCutBetweenCarriageReturnAndLineFeed) {
    // Two parts of "*" CR LF: the first chunk read is "*" alone, yet the whole line still arrives.
    sim.SplitReply("REMOTE", 2, 150);  // "*\r" and "\n"
    peer->Write("REMOTE\r");
    EXPECT_EQ(peer->ReadLine(ms(3000)), "*\r\n");
    ASSERT_GE(peer->Chunks.size(), 2u);
    EXPECT_EQ(peer->Chunks.front(), "*");
}

TEST_F(FaultTest, MergedReplyGoesOutTogetherWithTheNextOne) {
    // REMOTE's reply is held until the next reply and goes out with it in one chunk.
    sim.MergeWithNext("REMOTE", 1);
    peer->Write("REMOTE\r");
    EXPECT_EQ(peer->ReadFor(ms(150)), "");
    peer->Write("MODE=DEFIB\r");
    EXPECT_EQ(peer->ReadUntil("*\r\n*\r\n"), "*\r\n*\r\n");
    EXPECT_EQ(peer->Chunks.size(), 1u);
}

TEST_F(FaultTest, DreadyAcceptAndReportInOneWrite) {
    // The read that brings "*" CR LF and the discharge report together.
    sim.SetReply("DREADY", "*\r\n1,150.2,1812,36.4,4.12,6.85");
    peer->Write("DREADY\r");
    EXPECT_EQ(peer->ReadUntil("6.85\r\n"), "*\r\n1,150.2,1812,36.4,4.12,6.85\r\n");
    EXPECT_EQ(peer->Chunks.size(), 1u);
}

TEST_F(FaultTest, GarbageComesJustBeforeTheReply) {
    // The garbage includes a NUL byte, so the string is built with an explicit length of 4.
    sim.GarbageBefore("SN", std::string("\x00\xff#?", 4));
    EXPECT_EQ(peer->Ask("SN\r"), std::string("\x00\xff#?", 4) + sim.SerialNumber() + "\r\n");
}

TEST_F(FaultTest, UnaskedBytesAreWrittenAtOnce) {
    sim.Send("noise");
    EXPECT_EQ(peer->ReadUntil("noise"), "noise");
}

TEST_F(FaultTest, ReplyWithoutLineEnd) {
    // Without its line end the reply is the bare identity text.
    sim.OmitLineEnd("IDENT");
    peer->Write("IDENT\n");
    EXPECT_EQ(peer->ReadFor(ms(200)), "VANDREL K40DP,1.02A");
}

TEST_F(FaultTest, LineClosedMidReply) {
    // Half the reply goes out, then the line closes, which both sides see.
    sim.CloseMidReply("IDENT");
    peer->Write("IDENT\n");
    std::string received = peer->ReadFor(ms(500));
    EXPECT_EQ(received, kIdent.substr(0, kIdent.size() / 2));
    EXPECT_TRUE(peer->HungUp);
    EXPECT_TRUE(sim.LineClosed());
}

// A reply of several lines cut between two of them: the lines before the cut go out whole,
// then the line closes once they have been read.
TEST_F(FaultTest, LineClosedAfterTheFirstLinesOfAReply) {
    // Four samples on four lines, 30 ms apart. The close is set after the poll, so only the
    // DWAVEDATA reply is cut, after its second line.
    sim.SetWaveform({12.5, 13.7, -2.25, 100.25});
    sim.SetWaveformLines(4, 30);
    sim.Discharge();
    peer->Write("DREADY\r");
    peer->ReadLines(2);
    sim.CloseAfterLines("DWAVEDATA", 2);
    peer->Write("DWAVEDATA\r");
    EXPECT_EQ(peer->ReadFor(ms(3000)), "12.50,\r\n13.70,\r\n");
    EXPECT_TRUE(peer->HungUp);
    EXPECT_TRUE(sim.LineClosed());
}

// The whole reply goes out, and the line closes once the time after it has passed.
TEST_F(FaultTest, LineHungUpAfterAWholeReply) {
    // Measured from before the question, the line closes no sooner than 300 ms after it.
    sim.HangUpAfter("REMOTE", 300);
    auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(peer->Ask("REMOTE\r"), "*\r\n");
    EXPECT_EQ(peer->ReadFor(ms(3000)), "");
    EXPECT_TRUE(peer->HungUp);
    ASSERT_TRUE(sim.LineClosedAt());
    EXPECT_GE(*sim.LineClosedAt() - asked, ms(300));
}

// A hang-up discards what the other side of a pseudo-terminal has not read: the line closes
// only once the reply has been read, however late that is, and then at once.
TEST_F(FaultTest, LineHungUpRightAfterAReplyWaitsUntilItIsRead) {
    // With no delay, the line is still open 300 ms later because the reply is unread; reading it
    // lets the hang-up happen.
    sim.HangUpAfter("REMOTE", 0);
    peer->Write("REMOTE\r");
    std::this_thread::sleep_for(ms(300));
    EXPECT_FALSE(sim.LineClosed());
    EXPECT_EQ(peer->ReadLine(), "*\r\n");
    EXPECT_EQ(peer->ReadFor(ms(3000)), "");
    EXPECT_TRUE(peer->HungUp);
    EXPECT_TRUE(sim.LineClosed());
}

TEST_F(FaultTest, FaultsOnDreadyHitTheReportNotTheAcceptingStar) {
    // Split and garbage on DREADY leave the accepting "*" whole, in one chunk. The "##" and the
    // split land on the report sent after Discharge.
    sim.SetManualDischarge();
    sim.SplitReply("DREADY", 2, 150);
    sim.GarbageBefore("DREADY", "##");
    peer->Write("DREADY\r");
    EXPECT_EQ(peer->ReadLine(), "*\r\n");
    EXPECT_EQ(peer->Chunks.size(), 1u);
    sim.Discharge();
    EXPECT_EQ(peer->ReadLine(), "##1,150.2,1812,36.4,4.12,6.85\r\n");
    EXPECT_GE(peer->Chunks.size(), 2u);
}

TEST_F(FaultTest, ErrorOnDreadyReplacesTheWholeReply) {
    // The error replaces the "*" as well, and the simulator does not wait for a discharge.
    sim.ReplyError("DREADY", 9, 1);
    EXPECT_EQ(peer->Ask("DREADY\r"), "!0009\r\n");
    EXPECT_EQ(peer->ReadFor(ms(250)), "");  // no report follows
    EXPECT_FALSE(sim.AwaitingDischarge());
}

TEST_F(FaultTest, SilencedDreadyNeverReports) {
    // A silenced poll gets neither "*" nor a report.
    sim.Silence("DREADY");
    peer->Write("DREADY\r");
    EXPECT_EQ(peer->ReadFor(ms(300)), "");
    EXPECT_EQ(sim.DischargesReported(), 0);
}

TEST_F(FaultTest, CombinedFaultsApplyTogether) {
    // One Fault with an error code, garbage and a split: the garbage comes before "!0003", sent in
    // at least two chunks. ClearFault restores the plain answer.
    Fault fault;
    fault.ErrorCode = 3;
    fault.GarbageBefore = "~";
    fault.SplitParts = 2;
    fault.SplitGapMs = 100;
    sim.SetFault("REMOTE", fault);
    peer->Write("REMOTE\r");
    EXPECT_EQ(peer->ReadLine(), "~!0003\r\n");
    EXPECT_GE(peer->Chunks.size(), 2u);
    sim.ClearFault("REMOTE");
    EXPECT_EQ(peer->Ask("REMOTE\r"), "*\r\n");
}

// ---- TCP, for the connector utility's wireless link ------------------------------------------

TEST(TcpSimulatorTest, AnswersOnTheSocketAndANewClientReplacesTheOld) {
    // StartTcp returns the port, and DevicePath stays empty. A second client replaces the first,
    // which is hung up, and the command log runs on across both.
    Simulator sim;
    uint16_t port = sim.StartTcp();
    ASSERT_NE(port, 0);
    EXPECT_EQ(sim.Port(), port);
    EXPECT_TRUE(sim.DevicePath().empty());
    LinePeer first = LinePeer::Connect(port);
    EXPECT_EQ(first.Ask("IDENT\r\n"), kIdent);
    first.Write("\x1b");  // the escape character is a command without a line end
    EXPECT_EQ(first.ReadLine(), "*\r\n");
    LinePeer second = LinePeer::Connect(port);
    EXPECT_EQ(second.Ask("SN\n"), sim.SerialNumber() + "\r\n");
    EXPECT_EQ(first.ReadFor(ms(200)), "");
    EXPECT_TRUE(first.HungUp);
    EXPECT_EQ(sim.CommandTexts(), (std::vector<std::string>{"IDENT", "\x1b", "SN"}));
}

// The first client gets half the reply and is dropped; a new connection on the same port is
// answered in full.
TEST(TcpSimulatorTest, CloseMidReplyDisconnectsTheClientAndAcceptsANewOne) {
    Simulator sim;
    uint16_t port = sim.StartTcp();
    LinePeer first = LinePeer::Connect(port);
    sim.CloseMidReply("IDENT", 1);
    first.Write("IDENT\r\n");
    EXPECT_EQ(first.ReadFor(ms(300)), kIdent.substr(0, kIdent.size() / 2));
    EXPECT_TRUE(first.HungUp);
    LinePeer second = LinePeer::Connect(port);
    EXPECT_EQ(second.Ask("IDENT\r\n"), kIdent);
}

}  // namespace
