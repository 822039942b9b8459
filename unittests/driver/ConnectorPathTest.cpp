// The driver's connector path: the connector utility's wireless link over TCP to the analyzer
// simulator, found when no serial port answers, and kept for the driver's life.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "DriverFixture.h"
#include "analyzer-sim/Options.h"
#include "analyzer-sim/Protocol.h"
#include "driver/CVandrelK40VTi.h"
#include "platform/com/ClassTable.h"
#include "platform/connector/ConnectorUtility.h"
#include "platform/ui/MessageBoxes.h"

namespace vandrel {
namespace {

class ConnectorPathTest : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        UnmapSimulatorPort();
    }
    void TearDown() override {
        connector::ConnectorUtility().DisconnectWireless();
        DriverFixture::TearDown();
    }
};

TEST_F(ConnectorPathTest, AnalyzerFoundOverTheWirelessLinkWhenNoSerialPortAnswers) {
    auto& wireless = StartConnectorSimulator();
    auto driver = NewDriver();
    driver->OpenChannel();
    EXPECT_EQ(driver->State(), evtiIdle);
    EXPECT_TRUE(driver->Wireless());
    EXPECT_TRUE(mInstruments->Calls().empty());
    // The identity question, then the escape character that cancels whatever ran before.
    EXPECT_TRUE(wireless.WaitForCommand("\x1b", std::chrono::seconds(2)));
    auto texts = wireless.CommandTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "IDENT");
    EXPECT_EQ(texts[1], "\x1b");

    wireless.ClearLog();
    EXPECT_EQ(driver->SendCommand("DEFLOAD=050", false).ToString(), "*\r\n");
    ASSERT_EQ(wireless.CommandCount(), 1u);
    EXPECT_EQ(wireless.Commands()[0].Text, "DEFLOAD=050");  // no line end of the driver's own

    driver->CloseChannel();
    texts = wireless.CommandTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "EXIT");
    EXPECT_EQ(texts[2], "LOCAL");

    std::string log = ConnectorLog();
    EXPECT_NE(log.find("USB scan for K40"), std::string::npos) << log;
    EXPECT_NE(log.find("DEFLOAD=050"), std::string::npos) << log;  // monitored data
}

TEST_F(ConnectorPathTest, RemoteIsAcceptedWhateverTheAnalyzerSays) {
    auto& wireless = StartConnectorSimulator();
    auto driver = NewDriver();
    driver->OpenChannel();
    wireless.ReplyError("REMOTE", 3);
    EXPECT_EQ(driver->SendCommand("REMOTE", false).ToString(), "*");
}

TEST_F(ConnectorPathTest, DischargeReportAfterTheAcknowledgement) {
    auto& wireless = StartConnectorSimulator();
    auto driver = NewDriver();
    driver->OpenChannel();
    std::string report = analyzer_sim::FormatDischargeReport(wireless.Report()) + "\r\n";
    EXPECT_EQ(driver->SendCommand("DREADY", false).ToString(), report);
    EXPECT_EQ(driver->State(), evtiIdle);
}

// The connector's wait for the report gives up after a second and the run polls again, as it
// does until the report comes. Those later polls do not put off a discharge that is already
// due: it comes its own time after the poll that set it going, whatever the polls in between.
struct DuePollCase {
    const char* Name;
    std::vector<const char*> Options;
    int CountedPoll;  // the "DREADY" (1 the first) from which the discharge is timed
    int DueMs;
};

void PrintTo(const DuePollCase& c, std::ostream* os) { *os << c.Name; }

class DischargeWhilePollingTest : public ConnectorPathTest, public testing::WithParamInterface<DuePollCase> {};

TEST_P(DischargeWhilePollingTest, ComesOnTimeWhileTheRunKeepsPolling) {
    const DuePollCase& c = GetParam();
    auto& wireless = StartConnectorSimulator();
    for (const char* option : c.Options) {
        std::string error;
        ASSERT_TRUE(analyzer_sim::ApplyOption(wireless, option, error)) << option << ": " << error;
    }
    auto driver = NewDriver();
    driver->OpenChannel();
    ASSERT_TRUE(driver->Wireless());
    wireless.ClearLog();
    std::string report;
    for (int poll = 0; poll < 10 && report.empty(); ++poll) report = driver->SendCommand("DREADY", false).ToString();
    auto arrived = std::chrono::steady_clock::now();
    EXPECT_EQ(report, analyzer_sim::FormatDischargeReport(wireless.Report()) + "\r\n");

    std::vector<analyzer_sim::LoggedCommand> polls;
    for (const auto& command : wireless.Commands())
        if (command.Text == "DREADY") polls.push_back(command);
    // The run polled again while the discharge was due: the case this is about.
    ASSERT_GT(polls.size(), static_cast<size_t>(c.CountedPoll)) << "the report came before a later poll";
    double afterCounted =
        std::chrono::duration<double, std::milli>(arrived - polls[c.CountedPoll - 1].Time).count();
    EXPECT_GE(afterCounted, c.DueMs);
    // Put off by every poll, it would come no sooner than a whole delay after the last poll.
    EXPECT_LT(afterCounted, c.DueMs + 2000);
    EXPECT_EQ(wireless.DischargesReported(), 1);
    driver->CloseChannel();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DischargeWhilePollingTest,
    testing::Values(DuePollCase{"AfterTheFirstPoll", {"discharge-polls=1", "discharge-delay=2500"}, 1, 2500},
                    DuePollCase{"AfterTheLastCountedPoll", {"discharge-polls=2", "discharge-delay=2500"}, 2, 2500},
                    DuePollCase{"OnASchedule", {"discharge-schedule=2500"}, 1, 2500}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ConnectorPathTest, AbortDuringADischargePollReturnsEmpty) {
    auto& wireless = StartConnectorSimulator();
    wireless.SetManualDischarge();
    auto driver = NewDriver();
    driver->OpenChannel();
    int32_t countdown = 10;
    driver->setTimer(countdown);
    After(150, [&] { driver->Abort(); });
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(driver->SendCommand("DREADY", false).ToString(), "");
    EXPECT_LT(MillisecondsSince(start), 5000);
    EXPECT_EQ(driver->State(), evtiIdle);
    EXPECT_NE(ConnectorLog().find("Plug-In message. Test Aborted"), std::string::npos);
}

TEST_F(ConnectorPathTest, PacerResultComesFromTheResultLinesAndIsLogged) {
    auto& wireless = StartConnectorSimulator();
    auto driver = NewDriver();
    driver->OpenChannel();
    EXPECT_EQ(driver->SendCommand("PARAUTO", false).ToString(), "P=300\r\nS=250\r\n");
    EXPECT_EQ(driver->SendCommand("PASAUTO", false).ToString(), "A=1.25\r\n");
    EXPECT_NE(ConnectorLog().find("Plug-In message. Result Value for PARAUTO --> P=300"), std::string::npos);
    (void)wireless;
}

TEST_F(ConnectorPathTest, DriverKeepsTheConnectorPathEvenWhenASerialPortAnswersLater) {
    auto& wireless = StartConnectorSimulator();
    auto driver = NewDriver();
    driver->OpenChannel();
    ASSERT_TRUE(driver->Wireless());
    MapPort(3, DevicePath());  // the serial analyzer appears
    driver->OpenChannel();
    Sim().ClearLog();
    wireless.ClearLog();
    EXPECT_EQ(driver->SendCommand("REMOTE", false).ToString(), "*");
    EXPECT_EQ(wireless.CountOf("REMOTE"), 1);
    EXPECT_EQ(Sim().CountOf("REMOTE"), 0);
    driver->CloseChannel();
}

TEST_F(ConnectorPathTest, WirelessLinkClosedMidReplyFailsWithoutABox) {
    auto& wireless = StartConnectorSimulator();
    auto driver = NewDriver();
    driver->OpenChannel();
    wireless.CloseMidReply("DEFLOAD");
    try {
        driver->SendCommand("DEFLOAD=050", false);
        FAIL() << "no error";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), eeVTI_Error);
    }
    // Errors of the connector utility show no box; they go to its log.
    EXPECT_TRUE(ui::MessageBoxes::Instance().Shown().empty());
    EXPECT_NE(ConnectorLog().find("Method location :: SendCommand vTi"), std::string::npos);
}

// The sample list in several lines, with the analyzer's pauses between them, is one reply up to
// its "*": the whole curve, never its first line alone. A link lost before the "*" fails the
// exchange rather than handing out part of the curve.
TEST_F(ConnectorPathTest, SampleListInSeveralLinesIsTakenWholeUpToItsEnd) {
    auto& wireless = StartConnectorSimulator();
    auto driver = NewDriver();
    driver->OpenChannel();
    EXPECT_FALSE(driver->SendCommand("DREADY", false).ToString().empty());
    std::string whole = analyzer_sim::FormatWaveform(wireless.Waveform());
    wireless.SetWaveformLines(10, 250);
    std::string list = driver->SendCommand("DWAVEDATA", false).ToString();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list.substr(list.size() - 3), "*\r\n");
    EXPECT_EQ(Without(list, "\r\n"), whole + "*");

    wireless.SetWaveformTrailer("*");
    wireless.CloseAfterLines("DWAVEDATA", 5);
    EXPECT_THROW(driver->SendCommand("DWAVEDATA", false), com::Error);
}

TEST_F(ConnectorPathTest, EscapeGoesOutAsAWholeLineSoTheNextCommandStandsAlone) {
    auto& wireless = StartConnectorSimulator();
    auto driver = NewDriver();
    driver->OpenChannel();
    ASSERT_TRUE(wireless.WaitForCommand("\x1b", std::chrono::seconds(2)));
    EXPECT_EQ(driver->SendCommand("IDENT", false).ToString().rfind("VANDREL K40DP", 0), 0u);
    auto commands = wireless.Commands();
    ASSERT_EQ(commands.size(), 3u) << wireless.CommandTexts().size();
    EXPECT_EQ(commands[1].Text, "\x1b");
    // Its own line end, as every other command has: an analyzer that reads whole lines never
    // sees "\x1bIDENT".
    EXPECT_EQ(commands[1].LineEnd, "\r\n");
    EXPECT_EQ(commands[2].Text, "IDENT");
    EXPECT_EQ(commands[2].LineEnd, "\r\n");
}

// The analyzer confirms the escape character that opens the connector path, after whatever
// it was still sending. The confirmation is read with the escape, so the identity question
// that follows (the smaller-model check) gets the identity line, not the "*".
struct OpeningEscapeCase {
    const char* Name;
    std::function<void(analyzer_sim::Simulator&)> Answer;
};

void PrintTo(const OpeningEscapeCase& c, std::ostream* os) { *os << c.Name; }

class OpeningEscapeTest : public ConnectorPathTest, public testing::WithParamInterface<OpeningEscapeCase> {};

TEST_P(OpeningEscapeTest, IdentAfterTheEscapeGetsTheIdentityLine) {
    auto& wireless = StartConnectorSimulator();
    GetParam().Answer(wireless);
    auto driver = NewDriver();
    driver->OpenChannel();
    ASSERT_EQ(driver->State(), evtiIdle);
    EXPECT_EQ(driver->SendCommand("IDENT", false).ToString(), "VANDREL K40DP,1.02A\r\n");
    EXPECT_EQ(driver->SendCommand("SN", false).ToString(), wireless.SerialNumber() + "\r\n");
    EXPECT_EQ(wireless.CommandTexts(), (std::vector<std::string>{"IDENT", "\x1b", "IDENT", "SN"}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OpeningEscapeTest,
    testing::Values(OpeningEscapeCase{"ConfirmedAtOnce", [](analyzer_sim::Simulator&) {}},
                    OpeningEscapeCase{"ConfirmedAfterAPause",
                                      [](analyzer_sim::Simulator& sim) { sim.DelayReply("\x1b", 60); }},
                    OpeningEscapeCase{"ConfirmedAfterTheLastReadingOfAStream",
                                      [](analyzer_sim::Simulator& sim) {
                                          sim.SetReply("\x1b", "0060.0,000.50,00125.0,0070.0\r\n*");
                                      }},
                    OpeningEscapeCase{"Refused", [](analyzer_sim::Simulator& sim) { sim.ReplyError("\x1b", 3); }},
                    OpeningEscapeCase{"NotAnswered", [](analyzer_sim::Simulator& sim) { sim.Silence("\x1b"); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Stop during the live readings of the pulse test sends the escape character: its confirmation
// is the exchange's reply, and the identity questions after it get their own lines.
TEST_F(ConnectorPathTest, EscapeThatEndsTheLiveReadingsLeavesNothingForTheNextCommand) {
    auto& wireless = StartConnectorSimulator();
    auto pacer = wireless.Pacer();
    pacer.StreamIntervalMs = 5;
    wireless.SetPacer(pacer);
    auto driver = NewDriver();
    driver->OpenChannel();
    EXPECT_EQ(driver->SendCommand("PAREADY", false).ToString(), pacer.Reading + "\r\n");
    driver->Wait(50);
    EXPECT_NE(driver->ResultValue().find(pacer.Reading), std::string::npos);
    EXPECT_EQ(driver->SendCommand(std::string(1, 27), false).ToString(), "*\r\n");
    EXPECT_EQ(driver->SendInfoCommand("IDENT").ToString(), "VANDREL K40DP,1.02A\r\n");
    EXPECT_EQ(driver->SendInfoCommand("SN").ToString(), wireless.SerialNumber() + "\r\n");
}

TEST_F(ConnectorPathTest, EndlessStreamAfterADischargePollFailsAsAGarbledReply) {
    auto& wireless = StartConnectorSimulator();
    auto driver = NewDriver();
    driver->OpenChannel();
    int32_t countdown = 20;
    driver->setTimer(countdown);
    wireless.SetReply("DREADY", std::string(4 * 64 * 1024, 'x'), 1);
    auto start = std::chrono::steady_clock::now();
    try {
        driver->SendCommand("DREADY", false);
        FAIL() << "no error";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), eeVTI_Error);
    }
    // It fails as soon as the stream passes the longest reply, not at the end of the countdown.
    EXPECT_LT(MillisecondsSince(start), 10000);
    EXPECT_NE(ConnectorLog().find("garbled"), std::string::npos);
}

TEST_F(ConnectorPathTest, ConnectorWithoutAddressFindsNothing) {
    connector::ConnectorUtility utility;
    EXPECT_FALSE(utility.ConnectWireless().ToBool());
    std::string command = "REMOTE";
    try {
        utility.SendCommand(command, 250);
        FAIL() << "no error";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Source(), "Tessig-Wifi-Utility");
    }
    EXPECT_FALSE(utility.IsDWaveOn());
    EXPECT_TRUE(com::IsRegistered(connector::kProgId));
}

// The log's place by the settings, most particular first; without any (or with only relative
// XDG folders) there is no log, rather than one in whatever folder the program was started in.
TEST(ConnectorLogFile, GoesToTheProgramsOwnFolderAndNeverToTheCurrentOne) {
    struct Case {
        const char* Name;
        const char* LogDir;
        const char* StateHome;
        const char* Home;
        const char* Expected;
    };
    const Case cases[] = {
        {"LogDirWins", "/logs", "/state", "/home/op", "/logs/VandrelK40_WIFI_Connector.txt"},
        {"StateHome", nullptr, "/state", "/home/op", "/state/tessig/VandrelK40_WIFI_Connector.txt"},
        {"EmptyStateHomeCountsAsUnset", "", "", "/home/op",
         "/home/op/.local/state/tessig/VandrelK40_WIFI_Connector.txt"},
        {"NoFolderNoLog", nullptr, nullptr, nullptr, ""},
        // The XDG base folders are absolute: a relative one is ignored, never taken from the
        // current folder.
        {"RelativeStateHomeFallsBackToHome", nullptr, "state", "/home/op",
         "/home/op/.local/state/tessig/VandrelK40_WIFI_Connector.txt"},
        {"RelativeHomeNoLog", nullptr, "state", "home", ""},
        {"EmptyHomeNoLog", nullptr, "", "", ""},
        // The program's own setting is taken as the user gave it.
        {"RelativeLogDirAsGiven", "logs", "/state", "/home/op", "logs/VandrelK40_WIFI_Connector.txt"},
    };
    const char* names[] = {"TESSIG_LOG_DIR", "XDG_STATE_HOME", "HOME"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const char* values[] = {c.LogDir, c.StateHome, c.Home};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) ::setenv(names[i], values[i], 1);
            else ::unsetenv(names[i]);
        }
        connector::ConnectorUtility utility;
        EXPECT_EQ(utility.LogFile(), c.Expected);
        utility.SetLogPath("/var/log/connector.txt");  // a whole path stays as it is
        EXPECT_EQ(utility.LogFile(), "/var/log/connector.txt");
    }
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
        else ::unsetenv(names[i]);
    }
}

}  // namespace
}  // namespace vandrel
