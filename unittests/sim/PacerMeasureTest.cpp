// The analyzer's side of the measuring pacemaker tests: the pacer modes and the sensing wave,
// the stream of "PAREADY" readings ended by the escape character, and the "PARAUTO" and
// "PASAUTO" measurements that come together, apart, late or never.
#include <gtest/gtest.h>

#include "LinePeer.h"
#include "analyzer-sim/Options.h"
#include "analyzer-sim/Simulator.h"

using namespace analyzer_sim;
using ms = std::chrono::milliseconds;

namespace {

class PacerMeasureTest : public ::testing::Test {
protected:
    // Each test gets its own pseudo-terminal and opens the returned slave path; the peer sits in
    // an optional because LinePeer's only public constructor is the move constructor.
    void SetUp() override { peer.emplace(LinePeer::OpenDevice(sim.StartPty())); }
    // Copies the current pacer values, lets the function change them and writes them back; a plain
    // function pointer means only captureless lambdas fit.
    void SetPacer(void (*change)(PacerValues&)) {
        PacerValues pacer = sim.Pacer();
        change(pacer);
        sim.SetPacer(pacer);
    }
    Simulator sim;
    std::optional<LinePeer> peer;
};

TEST_F(PacerMeasureTest, PacerModesAndSensingWaveAreAcceptedAndKept) {
    for (const char* command : {"MODE=PAPULSE", "MODE=PAREFRACT", "MODE=PASENSE", "PASRWAVE=TRI,060,0",
                                "PASRWAVE=SQR,005,1", "PASRWAVE=SIN,1000,0"})
        EXPECT_EQ(peer->Ask(std::string(command) + "\r"), "*\r\n") << command;
    // Each setting keeps the last accepted value of its kind.
    EXPECT_EQ(sim.Setting("MODE"), "PASENSE");
    EXPECT_EQ(sim.Setting("PASRWAVE"), "SIN,1000,0");
}

TEST_F(PacerMeasureTest, SensingWaveWithoutShapeOrWithBadFieldsIsRefused) {
    // A wave command whose shape name was lost (",060,0") is one the analyzer cannot take.
    for (const char* command : {"PASRWAVE=,060,0", "PASRWAVE=TRI,60,0", "PASRWAVE=TRI,060,2", "PASRWAVE=TRI,060",
                                "PASRWAVE=tri,060,0", "PASRWAVE", "MODE=PAFOO"})
        EXPECT_EQ(peer->Ask(std::string(command) + "\r"), "!0011\r\n") << command;
    // On K30D the same valid wave is refused with a different code than the malformed ones above.
    sim.SetModel(AnalyzerModel::K30D);
    EXPECT_EQ(peer->Ask("PASRWAVE=TRI,060,0\r"), "!0010\r\n");
}

// A 20 ms interval lets four readings arrive quickly; ReadLines counts CR LF pairs across however
// the reads split them.
TEST_F(PacerMeasureTest, ReadingsStreamAtTheSetPaceAndEscapeEndsThemWithAStar) {
    SetPacer([](PacerValues& p) {
        p.StreamIntervalMs = 20;
        p.Reading = "0072.0,000.75,00200.0,0065.0";
    });
    peer->Write("PAREADY\r");
    std::string line = "0072.0,000.75,00200.0,0065.0\r\n";
    std::string readings = peer->ReadLines(4);
    // Only the first four lines are compared, since a fifth may already have arrived in the same
    // read.
    EXPECT_EQ(readings.substr(0, 4 * line.size()), line + line + line + line);
    peer->Write("\x1b\r");
    // Readings already on their way may come first; the stream ends with the "*".
    std::string rest = peer->ReadUntil("*\r\n");
    // Guards the substr below, which would throw on a reply shorter than three bytes.
    ASSERT_GE(rest.size(), 3u);
    EXPECT_EQ(rest.substr(rest.size() - 3), "*\r\n");
    // After the "*" the stream has stopped, so nothing more comes.
    EXPECT_EQ(peer->ReadFor(ms(100)), "");
}

TEST_F(PacerMeasureTest, EscapeOutsideAStreamIsConfirmedToo) {
    EXPECT_EQ(peer->Ask("\x1b\r"), "*\r\n");
    EXPECT_EQ(peer->ReadFor(ms(100)), "");
}

// The 150 ms delay is checked against 140 ms to leave room for clock granularity.
TEST_F(PacerMeasureTest, FirstReadingComesWhenThePulsesAreFoundOrNever) {
    SetPacer([](PacerValues& p) { p.ReadingDelayMs = 150; });
    auto sent = LinePeer::Clock::now();
    peer->Write("PAREADY\r");
    EXPECT_EQ(peer->ReadLine(), sim.Pacer().Reading + "\r\n");
    EXPECT_GE(LinePeer::Clock::now() - sent, ms(140));
    peer->Write("\x1b\r");
    peer->ReadUntil("*\r\n");

    // A delay of -1 means the reading never comes.
    SetPacer([](PacerValues& p) { p.ReadingDelayMs = -1; });
    peer->Write("PAREADY\r");
    EXPECT_EQ(peer->ReadFor(ms(200)), "");
    // Nothing was streaming to the line, but the analyzer was waiting: escape still ends it.
    EXPECT_EQ(peer->Ask("\x1b\r"), "*\r\n");
}

// The two delays time the "P=" and "S=" lines, -1 meaning never; an empty Expected means no output
// at all; MinWrites is the least number of separate reads the text must arrive in.
struct RefractoryCase {
    const char* Name;
    int RefractoryDelayMs;
    int SensedDelayMs;
    const char* Expected;
    size_t MinWrites;
};

void PrintTo(const RefractoryCase& c, std::ostream* os) { *os << c.Name; }

class RefractoryTest : public PacerMeasureTest, public ::testing::WithParamInterface<RefractoryCase> {};

TEST_P(RefractoryTest, PacedAndSensedLines) {
    PacerValues pacer = sim.Pacer();
    pacer.Paced = "180";
    pacer.Sensed = "250";
    pacer.RefractoryDelayMs = GetParam().RefractoryDelayMs;
    pacer.SensedDelayMs = GetParam().SensedDelayMs;
    sim.SetPacer(pacer);
    peer->Write("PARAUTO\r");
    std::string expected = GetParam().Expected;
    // An empty expected text means the analyzer must stay silent.
    if (expected.empty()) {
        EXPECT_EQ(peer->ReadFor(ms(200)), "");
        return;
    }
    EXPECT_EQ(peer->ReadUntil(expected), expected);
    // In "Apart" the lines come 30 and 120 ms after the command, so at least two reads prove the S
    // line was sent on its own.
    EXPECT_GE(peer->Chunks.size(), GetParam().MinWrites);
    EXPECT_EQ(peer->ReadFor(ms(100)), "");
}

// The case names become the test names.
INSTANTIATE_TEST_SUITE_P(Lines, RefractoryTest,
                         ::testing::Values(RefractoryCase{"Together", 0, 0, "P=180\r\nS=250\r\n", 1},
                                           RefractoryCase{"Apart", 30, 120, "P=180\r\nS=250\r\n", 2},
                                           RefractoryCase{"PacedOnly", 0, -1, "P=180\r\n", 1},
                                           RefractoryCase{"Never", -1, 0, "", 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PacerMeasureTest, SensitivityThresholdComesLateOrNever) {
    SetPacer([](PacerValues& p) { p.SensitivityDelayMs = 100; });
    auto sent = LinePeer::Clock::now();
    // The sensitivity reply is checked at 90 ms against its 100 ms delay, allowing for timer
    // slack.
    EXPECT_EQ(peer->Ask("PASAUTO\r"), "A=1.25\r\n");
    EXPECT_GE(LinePeer::Clock::now() - sent, ms(90));
    SetPacer([](PacerValues& p) { p.SensitivityDelayMs = -1; });
    peer->Write("PASAUTO\r");
    EXPECT_EQ(peer->ReadFor(ms(200)), "");
}

// The measurement is 150 ms away when EXIT arrives; EXIT is answered and the 250 ms of silence
// afterwards shows the measurement was dropped rather than delivered late.
TEST_F(PacerMeasureTest, ANewCommandCancelsAPendingMeasurement) {
    SetPacer([](PacerValues& p) { p.SensitivityDelayMs = 150; });
    peer->Write("PASAUTO\r");
    EXPECT_EQ(peer->Ask("EXIT\r"), "*\r\n");
    EXPECT_EQ(peer->ReadFor(ms(250)), "");
}

TEST_F(PacerMeasureTest, DelaysAreOptions) {
    std::string error;
    for (const char* option : {"reading-delay=-1", "refractory-delay=40", "sensed-delay=-1", "sensitivity-delay=250"})
        EXPECT_TRUE(ApplyOption(sim, option, error)) << option << ": " << error;
    EXPECT_EQ(sim.Pacer().ReadingDelayMs, -1);
    EXPECT_EQ(sim.Pacer().RefractoryDelayMs, 40);
    EXPECT_EQ(sim.Pacer().SensedDelayMs, -1);
    EXPECT_EQ(sim.Pacer().SensitivityDelayMs, 250);
    // -1 is accepted as never, but -2 is refused.
    EXPECT_FALSE(ApplyOption(sim, "sensitivity-delay=-2", error));
    EXPECT_FALSE(ApplyOption(sim, "reading-delay=soon", error));
}

}  // namespace
