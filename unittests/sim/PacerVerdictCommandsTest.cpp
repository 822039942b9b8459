// The analyzer's side of the pacemaker tests that the operator judges: the pacemaker input,
// the normal sinus rhythm ramp and the paced ECG, their refusals and the command log's times.
#include <gtest/gtest.h>

#include "LinePeer.h"
#include "AnswerOf.h"
#include "analyzer-sim/Analyzer.h"
#include "analyzer-sim/Protocol.h"
#include "analyzer-sim/Simulator.h"

using namespace analyzer_sim;
using ms = std::chrono::milliseconds;

namespace {

// Each command is answered with "*" and its value is stored exactly as sent, leading zeros
// included.
TEST(PacerVerdictCommandsTest, CommandsOfTheRunsAreAcceptedAndKept) {
    struct Case {
        const char* command;
        const char* setting;
        const char* value;
    } cases[] = {
        {"MODE=ECG", "MODE", "ECG"},           {"MODE=ECGPACED", "MODE", "ECGPACED"},
        {"PAINPUT=DEFIB", "PAINPUT", "DEFIB"}, {"PAINPUT=PACER", "PAINPUT", "PACER"},
        {"PALOAD=0050", "PALOAD", "0050"},     {"PALOAD=1500", "PALOAD", "1500"},
        {"PABRAND=DEFAULT", "PABRAND", "DEFAULT"}, {"PABRAND=GE", "PABRAND", "GE"},
        {"NSR=060", "NSR", "060"},             {"NSR=120", "NSR", "120"},
        {"EPATHRESH=010", "EPATHRESH", "010"}, {"EPADEMAND=030", "EPADEMAND", "030"},
        {"EPAWAVE=ASY", "EPAWAVE", "ASY"},     {"EPAWAVE=NFN", "EPAWAVE", "NFN"},
        {"ECGAMPL=1.00", "ECGAMPL", "1.00"},
    };
    Analyzer analyzer;
    for (const auto& c : cases) {
        EXPECT_EQ(Answer(analyzer, c.command), "*\r\n") << c.command;
        EXPECT_EQ(analyzer.Setting(c.setting), c.value) << c.command;
    }
}

TEST(PacerVerdictCommandsTest, ValuesTheAnalyzerDoesNotTakeAreRefused) {
    // The refusals include digit counts the analyzer does not take ("PALOAD=050", "NSR=60",
    // "NSR=0600"), an empty value, and names outside the accepted set.
    const char* refused[] = {"PAINPUT=AUX", "PALOAD=050", "PALOAD=", "PABRAND=ACME", "NSR=60",
                             "NSR=0600", "EPATHRESH=10", "EPADEMAND=30", "EPAWAVE=XYZ", "MODE=PACE"};
    Analyzer analyzer;
    for (const char* command : refused) EXPECT_EQ(Answer(analyzer, command), ErrorReply(kErrorBadValue) + "\r\n") << command;
    // An empty line is no command the analyzer knows.
    EXPECT_EQ(Answer(analyzer, ""), ErrorReply(kErrorUnknownCommand) + "\r\n");
}

// On K30D the pacemaker commands are unknown, yet the sinus rhythm command is still accepted.
TEST(PacerVerdictCommandsTest, SmallerModelDoesNotKnowThePacemakerCommands) {
    Analyzer analyzer;
    analyzer.SetModel(AnalyzerModel::K30D);
    for (const char* command : {"PAINPUT=DEFIB", "PALOAD=0050", "PABRAND=DEFAULT", "EPATHRESH=010", "EPAWAVE=ASY"})
        EXPECT_EQ(Answer(analyzer, command), ErrorReply(kErrorUnknownCommand) + "\r\n") << command;
    EXPECT_EQ(Answer(analyzer, "NSR=060"), "*\r\n");
}

TEST(PacerVerdictCommandsTest, ErrorCodeForOneRateAndTheTimesOfTheRamp) {
    Simulator sim;
    LinePeer peer = LinePeer::OpenDevice(sim.StartPty());
    // Only the exact text "NSR=065" gets error code 2; its neighbours are answered normally.
    sim.ReplyError("NSR=065", 2);
    EXPECT_EQ(peer.Ask("NSR=060\r"), "*\r\n");
    EXPECT_EQ(peer.Ask("NSR=065\r"), "!0002\r\n");
    EXPECT_EQ(peer.Ask("NSR=070\r"), "*\r\n");
    auto log = sim.Commands();
    // The refused command is still logged, so all three commands appear, with times that never go
    // backwards.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_LE(log[0].Time, log[1].Time);
    EXPECT_LE(log[1].Time, log[2].Time);
    EXPECT_EQ(sim.Setting("NSR"), "070");
}

}  // namespace
