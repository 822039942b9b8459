// The simulator on its pseudo-terminal, talked to with plain reads and writes: identity,
// accepted commands, the command log, and the fixture that other tests use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "LinePeer.h"
#include "support/SimulatorFixture.h"
#include "analyzer-sim/Simulator.h"
#include "support/CaseNames.h"

using namespace analyzer_sim;
using ms = std::chrono::milliseconds;

namespace {

// Each test gets its own simulator on a fresh pseudo-terminal. The peer is an optional so it is
// constructed in SetUp, only after StartPty has produced the device path it opens.
class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override { peer.emplace(LinePeer::OpenDevice(sim.StartPty())); }
    Simulator sim;
    std::optional<LinePeer> peer;
};

struct IdentityCase {
    AnalyzerModel Model;
    const char* Firmware;
    const char* LineEnd;
    const char* Expected;
};

// "K40DP_1dot02A_LF": the model, the firmware and the line end of the query.
std::string IdentityCaseName(const IdentityCase& c) {
    // Any line end other than LF or CR is named CRLF, and the firmware goes through TextCaseName,
    // so "1.02A" becomes "1dot02A".
    std::string lineEnd = c.LineEnd;
    return std::string(c.Model == AnalyzerModel::K40DP ? "K40DP" : "K30D") + "_" + TextCaseName(c.Firmware) + "_" +
           (lineEnd == "\n" ? "LF" : lineEnd == "\r" ? "CR" : "CRLF");
}

// Lets GoogleTest print a failing parameter by its case name.
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << IdentityCaseName(c); }

class IdentityTest : public SimulatorTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(IdentityTest, IdentNamesModelAndFirmwareWhateverTheLineEnd) {
    sim.SetModel(GetParam().Model);
    sim.SetFirmwareVersion(GetParam().Firmware);
    // The reply always ends in CR LF whatever line end the query used, and names the model and
    // firmware set just before asking.
    EXPECT_EQ(peer->Ask(std::string("IDENT") + GetParam().LineEnd), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Models, IdentityTest,
                         ::testing::Values(IdentityCase{AnalyzerModel::K40DP, "1.02A", "\n", "VANDREL K40DP,1.02A\r\n"},
                                           IdentityCase{AnalyzerModel::K40DP, "1.01", "\r", "VANDREL K40DP,1.01\r\n"},
                                           IdentityCase{AnalyzerModel::K30D, "1.02A", "\r\n", "VANDREL K30D,1.02A\r\n"}),
                         [](const auto& info) { return IdentityCaseName(info.param); });

TEST_F(SimulatorTest, SerialNumberIsALineOfItsOwn) {
    sim.SetSerialNumber("K40-0815");
    EXPECT_EQ(peer->Ask("SN\n"), "K40-0815\r\n");
}

TEST_F(SimulatorTest, OperationAndSettingCommandsAreAccepted) {
    for (const char* command : {"REMOTE", "MODE=DEFIB", "DEFLOAD=050", "ECGAMPL=1.00", "DVFIB=COARSE", "DVFIB2=FINE",
                                "DMONOVTACH=060", "DPOLYVTACH=3", "DNSR=300", "DASYSTOLE", "DCONVERT=NOCONVERT",
                                "EXIT", "LOCAL"}) {
        // Each of these, with or without a value, is confirmed by "*" and CR LF.
        EXPECT_EQ(peer->Ask(std::string(command) + "\r"), "*\r\n") << command;
    }
}

// REMOTE stays in force across later commands until LOCAL, and the settings sent meanwhile remain
// readable through the simulator.
TEST_F(SimulatorTest, RemoteLastsUntilLocalAndSettingsAreKept) {
    peer->Ask("REMOTE\r");
    peer->Ask("DEFLOAD=150\r");
    peer->Ask("MODE=DEFIB\r");
    EXPECT_TRUE(sim.Remote());
    EXPECT_EQ(sim.Setting("DEFLOAD"), "150");
    EXPECT_EQ(sim.Setting("MODE"), "DEFIB");
    peer->Ask("LOCAL\n");
    EXPECT_FALSE(sim.Remote());
}

// "!0011" answers a known command with a refused or unexpected value, such as "REMOTE=1". "!0010"
// answers an unknown form: lower case, a space for '=', or control characters.
TEST_F(SimulatorTest, UnknownCommandsAndRefusedValuesAreErrorReplies) {
    struct Case {
        const char* Command;
        const char* Reply;
    } cases[] = {
        {"DEFLOAD=50", "!0011\r\n"},   // the load always has three digits
        {"ECGAMPL=1,00", "!0011\r\n"}, // "." is the decimal separator
        {"ECGAMPL=1.0", "!0011\r\n"},
        {"MODE=", "!0011\r\n"},
        {"DVFIB=MEDIUM", "!0011\r\n"},
        {"DASYSTOLE=1", "!0011\r\n"},
        {"REMOTE=1", "!0011\r\n"},
        {"ident", "!0010\r\n"},
        {"DEFLOAD 050", "!0010\r\n"},
        {"\x01\x02", "!0010\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(peer->Ask(std::string(c.Command) + "\r"), c.Reply) << c.Command;
}

// On the K30D these pacer commands draw the same reply as any unknown command.
TEST_F(SimulatorTest, SmallerModelDoesNotKnowThePacerCommands) {
    sim.SetModel(AnalyzerModel::K30D);
    for (const char* command : {"PARAUTO", "PASAUTO", "PAREADY"})
        EXPECT_EQ(peer->Ask(std::string(command) + "\r"), "!0010\r\n") << command;
}

// The log holds five entries, not six, because the LF written alone after LOCAL's CR is merged
// into LOCAL's entry. The escape is logged at once with an empty line end, and entry times never
// decrease.
TEST_F(SimulatorTest, LogKeepsEveryCommandWithItsLineEndInOrder) {
    peer->Ask("IDENT\n");
    peer->Ask("REMOTE\r");
    peer->Ask("EXIT\r\n");
    peer->Write("LOCAL\r");
    // Waiting for LOCAL's reply makes sure the following LF arrives in a separate write.
    peer->ReadLine();
    peer->Write("\n");  // the LF of a CR LF pair that arrives in a write of its own
    peer->Write("\x1b");
    // The escape is written last, so once it is logged all earlier writes have been logged too and
    // the log can be read.
    ASSERT_TRUE(sim.WaitForCommand("\x1b", ms(2000)));
    auto log = sim.Commands();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].Text, "IDENT");
    EXPECT_EQ(log[0].LineEnd, "\n");
    EXPECT_EQ(log[1].Text, "REMOTE");
    EXPECT_EQ(log[1].LineEnd, "\r");
    EXPECT_EQ(log[2].LineEnd, "\r\n");
    EXPECT_EQ(log[3].Text, "LOCAL");
    EXPECT_EQ(log[3].LineEnd, "\r\n");
    EXPECT_EQ(log[4].Text, "\x1b");
    EXPECT_EQ(log[4].LineEnd, "");
    for (size_t i = 1; i < log.size(); ++i) EXPECT_LE(log[i - 1].Time, log[i].Time);
    EXPECT_EQ(sim.CountOf("REMOTE"), 1);
}

TEST_F(SimulatorTest, CommandArrivingInPiecesIsOneCommand) {
    peer->Write("DEF");
    // With no line end yet, nothing is answered within 50 ms; the three pieces are then logged as
    // one command.
    EXPECT_EQ(peer->ReadFor(ms(50)), "");
    peer->Write("LOAD=0");
    peer->Write("50\r");
    EXPECT_EQ(peer->ReadLine(), "*\r\n");
    EXPECT_EQ(sim.CommandTexts(), std::vector<std::string>{"DEFLOAD=050"});
}

TEST_F(SimulatorTest, BlankLinesAreLoggedButNotAnswered) {
    // The system must never send an empty command; the log shows it when it does.
    // The serial number's reply comes after whatever the blank line drew, so nothing waits on a clock.
    peer->Write("\rSN\r");
    EXPECT_EQ(peer->ReadLine(), sim.SerialNumber() + "\r\n");
    EXPECT_EQ(sim.CommandTexts(), (std::vector<std::string>{"", "SN"}));
}

TEST_F(SimulatorTest, EscapeIsACommandAtOnceAndDropsTheHalfTypedLine) {
    // "DRE" is discarded when the escape arrives. The escape is confirmed with "*" at once, and SN
    // is answered after it.
    peer->Write("DRE\x1bSN\r");
    EXPECT_EQ(peer->ReadLines(2), "*\r\n" + sim.SerialNumber() + "\r\n");
    EXPECT_EQ(sim.CommandTexts(), (std::vector<std::string>{"\x1b", "SN"}));
}

// The escape character cancels whatever the analyzer is doing and is confirmed with "*" in
// every state, so that a peer that sends it always gets the line it waits for.
struct EscapeCase {
    const char* Name;
    std::function<void(Simulator&, LinePeer&)> Before;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.Name; }

class EscapeTest : public SimulatorTest, public ::testing::WithParamInterface<EscapeCase> {};

// Before puts the simulator into a state, then the escape is sent. ReadUntil collects everything
// up to the confirmation, which must end it. Silence for 150 ms then shows nothing kept running,
// and no discharge may still be awaited.
TEST_P(EscapeTest, EscapeIsConfirmedAndNothingFollows) {
    GetParam().Before(sim, *peer);
    peer->Write("\x1b\r");
    // What was on its way before the escape may come first; the confirmation ends it.
    std::string rest = peer->ReadUntil("*\r\n");
    ASSERT_GE(rest.size(), 3u) << rest;
    EXPECT_EQ(rest.substr(rest.size() - 3), "*\r\n");
    EXPECT_EQ(peer->ReadFor(ms(150)), "");
    EXPECT_FALSE(sim.AwaitingDischarge());
}

INSTANTIATE_TEST_SUITE_P(
    States, EscapeTest,
    ::testing::Values(EscapeCase{"Idle", [](Simulator&, LinePeer&) {}},
                      EscapeCase{"AwaitingADischarge",
                                 [](Simulator& sim, LinePeer& peer) {
                                     // With manual discharge set, the DREADY poll leaves the
                                     // simulator awaiting a discharge, which the escape must
                                     // cancel.
                                     sim.SetManualDischarge();
                                     ASSERT_EQ(peer.Ask("DREADY\r"), "*\r\n");
                                 }},
                      EscapeCase{"StreamingReadings",
                                 [](Simulator& sim, LinePeer& peer) {
                                     PacerValues pacer = sim.Pacer();
                                     // A 20 ms interval makes readings flow before the escape
                                     // arrives, so the escape has a running stream to stop.
                                     pacer.StreamIntervalMs = 20;
                                     sim.SetPacer(pacer);
                                     ASSERT_EQ(peer.Ask("PAREADY\r"), pacer.Reading + "\r\n");
                                 }},
                      EscapeCase{"MeasuringTheRefractoryPeriod",
                                 [](Simulator& sim, LinePeer& peer) {
                                     PacerValues pacer = sim.Pacer();
                                     pacer.RefractoryDelayMs = -1;
                                     sim.SetPacer(pacer);
                                     peer.Write("PARAUTO\r");
                                     // Write does not wait for a reply, so the case waits until
                                     // PARAUTO is logged before the escape is sent.
                                     ASSERT_TRUE(sim.WaitForCommand("PARAUTO", ms(2000)));
                                 }},
                      EscapeCase{"SimulatingAnEcgWave",
                                 [](Simulator&, LinePeer& peer) { ASSERT_EQ(peer.Ask("NSR=060\r"), "*\r\n"); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SimulatorTest, WaitForCommandCountsOccurrences) {
    // All three commands come in one write. SN reaches a count of 2, never 3 within 50 ms, and
    // LOCAL is never sent.
    peer->Write("SN\rIDENT\rSN\r");
    EXPECT_TRUE(sim.WaitForCommand("SN", ms(2000), 2));
    EXPECT_FALSE(sim.WaitForCommand("SN", ms(50), 3));
    EXPECT_FALSE(sim.WaitForCommand("LOCAL", ms(50)));
}

TEST_F(SimulatorTest, ClearLogForgetsEarlierCommands) {
    peer->Ask("SN\r");
    // Commands before ClearLog are forgotten, and the log then holds only what follows.
    sim.ClearLog();
    peer->Ask("IDENT\r");
    EXPECT_EQ(sim.CommandTexts(), std::vector<std::string>{"IDENT"});
}

TEST_F(SimulatorTest, StopClosesTheLineAndStartsAgainOnANewOne) {
    // Stop hangs up the line: the old peer reads nothing and sees HungUp. StartPty afterwards
    // gives a new device that answers again.
    sim.Stop();
    EXPECT_FALSE(sim.Running());
    EXPECT_EQ(peer->ReadFor(ms(200)), "");
    EXPECT_TRUE(peer->HungUp);
    sim.Stop();  // twice is harmless
    LinePeer again = LinePeer::OpenDevice(sim.StartPty());
    EXPECT_EQ(again.Ask("SN\r"), sim.SerialNumber() + "\r\n");
}

// ---- the fixture that the driver and test-type tests use ----------------------------------

class FixtureTest : public SimulatorFixture {};

TEST_F(FixtureTest, SimulatorIsPortThreeAndNoConnectorIsSet) {
    // The fixture exports its simulator's device as port 3 and leaves TESSIG_CONNECTOR unset. The
    // log text lists each command with its line end spelled as an escape sequence, separated by
    // spaces.
    EXPECT_EQ(std::string(std::getenv("TESSIG_SERIAL_PORTS")), "3=" + DevicePath());
    EXPECT_EQ(std::getenv("TESSIG_CONNECTOR"), nullptr);
    LinePeer peer = LinePeer::OpenDevice(DevicePath());
    EXPECT_EQ(peer.Ask("IDENT\n"), "VANDREL K40DP,1.02A\r\n");
    peer.Ask("EXIT\n");
    EXPECT_EQ(SentCommands(), (std::vector<std::string>{"IDENT", "EXIT"}));
    EXPECT_EQ(CommandLogText(), "IDENT\\n EXIT\\n");
}

TEST_F(FixtureTest, MoreMappedPortsAreExportedInOrder) {
    MapPort(1, "/dev/nonexistent-port");
    // Mapped ports are listed by number and separated by ';'. Unmapping the simulator's port
    // removes only its entry.
    EXPECT_EQ(std::string(std::getenv("TESSIG_SERIAL_PORTS")), "1=/dev/nonexistent-port;3=" + DevicePath());
    UnmapSimulatorPort();
    EXPECT_EQ(std::string(std::getenv("TESSIG_SERIAL_PORTS")), "1=/dev/nonexistent-port");
}

TEST_F(FixtureTest, ConnectorSimulatorIsReachedThroughTessigConnector) {
    Simulator& wireless = StartConnectorSimulator();
    std::string address = std::getenv("TESSIG_CONNECTOR");
    // The connector simulator is exported as a loopback address with its own port, and what it
    // hears stays out of the serial simulator's log.
    EXPECT_EQ(address, "127.0.0.1:" + std::to_string(wireless.Port()));
    LinePeer peer = LinePeer::Connect(wireless.Port());
    EXPECT_EQ(peer.Ask("IDENT\r\n"), "VANDREL K40DP,1.02A\r\n");
    EXPECT_TRUE(SentCommands().empty());  // the serial simulator heard nothing
}

class FixtureOnPortSeven : public SimulatorFixture {
    // Overriding the port number moves the simulator's entry in TESSIG_SERIAL_PORTS to the chosen
    // number.
    int SimulatorPortNumber() const override { return 7; }
};

TEST_F(FixtureOnPortSeven, PortNumberCanBeChosen) {
    EXPECT_EQ(std::string(std::getenv("TESSIG_SERIAL_PORTS")), "7=" + DevicePath());
}

}  // namespace
