// The energy run's side of the analyzer: "DREADY" polling, the discharge report of monophasic
// and biphasic pulses, and the "DWAVEDATA" sample list.
#include <gtest/gtest.h>

#include <charconv>

#include "LinePeer.h"
#include "analyzer-sim/Protocol.h"
#include "analyzer-sim/Simulator.h"

using namespace analyzer_sim;
using ms = std::chrono::milliseconds;

namespace {

// The simulator starts on a pseudo-terminal, and the peer opens its device path in SetUp. The peer
// is declared after sim, so it is destroyed before the simulator.
class DischargeTest : public ::testing::Test {
protected:
    void SetUp() override { peer.emplace(LinePeer::OpenDevice(sim.StartPty())); }
    Simulator sim;
    std::optional<LinePeer> peer;
};

// Splits on every comma and keeps empty fields: "a,,b" gives "a", "", "b", and a trailing comma
// gives a last empty field. When find returns npos, substr(start, npos - start) takes the rest of
// the text.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        auto comma = text.find(',', start);
        fields.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

TEST_F(DischargeTest, PollWaitsWithStarUntilTheDischargeThenSendsTheReport) {
    // In manual mode a poll is answered with "*" alone, and the report follows only once Discharge
    // is called.
    sim.SetManualDischarge();
    EXPECT_EQ(peer->Ask("DREADY\r"), "*\r\n");
    EXPECT_EQ(peer->ReadFor(ms(150)), "");
    EXPECT_TRUE(sim.AwaitingDischarge());
    sim.Discharge();
    EXPECT_EQ(peer->ReadLine(), "1,150.2,1812,36.4,4.12,6.85\r\n");
    EXPECT_FALSE(sim.AwaitingDischarge());
    EXPECT_EQ(sim.DischargesReported(), 1);
}

TEST_F(DischargeTest, DischargeBeforeThePollIsReportedAtOnce) {
    // A discharge made before any poll is held, not sent. The next poll then brings "*" and the
    // report together.
    sim.SetManualDischarge();
    sim.Discharge();
    EXPECT_EQ(peer->ReadFor(ms(50)), "");  // nothing is sent unasked
    peer->Write("DREADY\r");
    EXPECT_EQ(peer->ReadLines(2), "*\r\n1,150.2,1812,36.4,4.12,6.85\r\n");
}

TEST_F(DischargeTest, AutomaticDischargeComesAfterTheConfiguredPolls) {
    // With three polls configured, the first two get only "*" and the third brings the report. The
    // count starts over for the next discharge.
    sim.SetAutoDischarge(3, 0);
    for (int poll = 1; poll <= 2; ++poll) {
        EXPECT_EQ(peer->Ask("DREADY\r"), "*\r\n") << poll;
        EXPECT_EQ(peer->ReadFor(ms(100)), "") << poll;
    }
    peer->Write("DREADY\r");
    EXPECT_EQ(peer->ReadLines(2), "*\r\n1,150.2,1812,36.4,4.12,6.85\r\n");
    // The next discharge needs its polls again.
    EXPECT_EQ(peer->Ask("DREADY\r"), "*\r\n");
    EXPECT_EQ(peer->ReadFor(ms(100)), "");
}

TEST_F(DischargeTest, AutomaticDischargeWaitsItsDelay) {
    // One poll with a 300 ms delay: nothing at 100 ms, then the report within the 3 s read.
    sim.SetAutoDischarge(1, 300);
    EXPECT_EQ(peer->Ask("DREADY\r"), "*\r\n");
    EXPECT_EQ(peer->ReadFor(ms(100)), "");
    EXPECT_EQ(peer->ReadLine(ms(3000)), "1,150.2,1812,36.4,4.12,6.85\r\n");
}

TEST_F(DischargeTest, EscapeEndsTheWaitAndTheNextPollGetsTheLaterDischarge) {
    sim.SetManualDischarge();
    peer->Ask("DREADY\r");
    peer->Write("\x1b\r");
    // Waiting until the simulator has logged the escape keeps the Discharge below from racing it.
    // The discharge is then held for the following poll.
    ASSERT_TRUE(sim.WaitForCommand("\x1b", ms(2000)));
    EXPECT_EQ(peer->ReadLine(), "*\r\n");  // confirmed, with no report
    EXPECT_FALSE(sim.AwaitingDischarge());
    sim.Discharge();
    EXPECT_EQ(peer->ReadFor(ms(100)), "");
    peer->Write("DREADY\r");
    EXPECT_EQ(peer->ReadLines(2), "*\r\n1,150.2,1812,36.4,4.12,6.85\r\n");
    // The CR the driver puts after the escape character is its line end, not a blank command.
    EXPECT_EQ(sim.CommandTexts(), (std::vector<std::string>{"DREADY", "\x1b", "DREADY"}));
    // The logged escape keeps "\r" as its line end, so only three commands appear in the log.
    EXPECT_EQ(sim.Commands().at(1).LineEnd, "\r");
}

TEST_F(DischargeTest, AnotherCommandCancelsAPendingAutomaticDischarge) {
    // LOCAL arrives inside the 200 ms delay and cancels the discharge; the 400 ms read outlasts
    // that delay.
    sim.SetAutoDischarge(1, 200);
    peer->Ask("DREADY\r");
    EXPECT_EQ(peer->Ask("LOCAL\r"), "*\r\n");
    EXPECT_EQ(peer->ReadFor(ms(400)), "");
    EXPECT_EQ(sim.DischargesReported(), 0);
}

// A peer that polls again while it waits does not put off the discharge already due; any other
// command still cancels it, also after such a poll.
TEST_F(DischargeTest, APollWhileWaitingKeepsTheDueDischargeButAnotherCommandStillCancelsIt) {
    // A 400 ms delay against polls every 150 ms. The loop stops once the report prefix is seen, or
    // after 20 polls (about 3 s).
    sim.SetAutoDischarge(1, 400);
    // Polls every 150 ms until the report comes: were each poll to put it off, it never would.
    std::string text;
    for (int poll = 0; poll < 20 && text.find("1,150.2") == std::string::npos; ++poll) {
        peer->Write("DREADY\r");
        text += peer->ReadFor(ms(150));
    }
    EXPECT_NE(text.find("*\r\n1,150.2,1812,36.4,4.12,6.85\r\n"), std::string::npos) << text;
    EXPECT_GT(sim.CountOf("DREADY"), 1);
    EXPECT_EQ(sim.DischargesReported(), 1);

    // Two more polls, then LOCAL; the 700 ms read is longer than the 400 ms delay, and the count
    // stays at 1.
    EXPECT_EQ(peer->Ask("DREADY\r"), "*\r\n");
    EXPECT_EQ(peer->Ask("DREADY\r"), "*\r\n");
    EXPECT_EQ(peer->Ask("LOCAL\r"), "*\r\n");
    EXPECT_EQ(peer->ReadFor(ms(700)), "");
    EXPECT_EQ(sim.DischargesReported(), 1);
}

TEST_F(DischargeTest, BiphasicReportHasTwelveFieldsWithThePhaseValues) {
    DischargeReport report;
    report.Type = PulseType::Biphasic;
    report.Energy = 200;
    // The expected line shows 35.04 as "35.0", 20.25 as "20.2" and 4.125 as "4.12".
    report.Phase1 = {1750, 1480, 35.04, 29.6, 6.0};
    report.Phase2 = {1190, 1010, 23.8, 20.25, 4.125};
    sim.SetReport(report);
    sim.Discharge();
    peer->Write("DREADY\r");
    std::string line = peer->ReadLines(2).substr(3);
    EXPECT_EQ(line, "2,200.0,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.12\r\n");
    // Twelve fields: the pulse type, the energy, then five values for each phase.
    EXPECT_EQ(Fields(line).size(), 12u);
}

TEST_F(DischargeTest, ReportFieldsAsTheAnalyzerMayWriteThem) {
    struct Case {
        const char* Name;
        DischargeReport Report;
        const char* Expected;
    };
    DischargeReport outOfRange;
    outOfRange.EnergyOutOfRange = true;
    DischargeReport pulsed;
    pulsed.Type = PulseType::PulsedBiphasic;
    DischargeReport emptyField;
    // FieldText maps a field index to its text; an empty text leaves that field empty between its
    // commas.
    emptyField.FieldText = {{3, ""}};
    DischargeReport custom;
    // Index 7 lies past the six default fields, so field 6 is added empty before "extra", giving
    // ",,extra".
    custom.FieldText = {{0, "25"}, {7, "extra"}};
    const Case cases[] = {
        {"out of range", outOfRange, "1,XXX.X,1812,36.4,4.12,6.85\r\n"},
        {"pulsed biphasic", pulsed, "3,150.2,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00\r\n"},
        {"field emptied", emptyField, "1,150.2,1812,,4.12,6.85\r\n"},
        {"fields added", custom, "25,150.2,1812,36.4,4.12,6.85,,extra\r\n"},
    };
    // One simulator serves every case; each case sets its report, discharges and polls, so each
    // poll takes the report just set.
    for (const auto& c : cases) {
        sim.SetReport(c.Report);
        sim.Discharge();
        peer->Write("DREADY\r");
        EXPECT_EQ(peer->ReadLines(2), "*\r\n" + std::string(c.Expected)) << c.Name;
    }
}

TEST_F(DischargeTest, WaveDataBeforeAnyDischargeIsErrorTwenty) {
    // No discharge has happened, so there is no waveform and the reply is "!0020".
    EXPECT_EQ(peer->Ask("DWAVEDATA\r"), "!0020\r\n");
}

TEST_F(DischargeTest, WaveDataSamplesAreFiveOrSixCharactersEachFollowedByAComma) {
    sim.Discharge();
    peer->Write("DREADY\r");
    peer->ReadLines(2);
    peer->Write("DWAVEDATA\r");
    std::string reply = peer->ReadLines(2, ms(5000));
    // The list, then the line that ends it as the analyzer ends it.
    ASSERT_GE(reply.size(), 6u);
    // The reply ends with "*" CR LF on its own line. Once that is cut off, the list line must end
    // with a comma and CR LF.
    ASSERT_EQ(reply.substr(reply.size() - 3), "*\r\n");
    reply.resize(reply.size() - 3);
    ASSERT_EQ(reply.substr(reply.size() - 3), ",\r\n");
    EXPECT_EQ(reply.find_first_of("*!"), std::string::npos);
    // Dropping the CR LF leaves the trailing comma, which gives one last empty field.
    auto fields = Fields(reply.substr(0, reply.size() - 2));
    ASSERT_EQ(fields.back(), "");  // the field after the last comma, which the reader drops
    fields.pop_back();
    EXPECT_EQ(fields.size(), sim.Waveform().size());
    double peak = 0;
    for (const auto& f : fields) {
        ASSERT_TRUE(f.size() == 5 || f.size() == 6) << f;
        double value = 0;
        auto r = std::from_chars(f.data(), f.data() + f.size(), value);
        // from_chars must use up the whole field, so a sample with stray characters fails here.
        ASSERT_EQ(r.ptr, f.data() + f.size()) << f;
        peak = std::max(peak, value);
    }
    EXPECT_NEAR(peak, 36.4, 0.1);  // the curve reaches the reported peak current
}

TEST_F(DischargeTest, WaveformResolutionFollowsTheFirmware) {
    // 250 samples per millisecond before firmware 1.02A, 50 from it on.
    sim.SetFirmwareVersion("1.01");
    sim.Discharge();
    peer->Write("DREADY\r");
    peer->ReadLines(2);
    size_t oldFirmware = sim.Waveform().size();
    sim.SetFirmwareVersion("1.02A");
    sim.Discharge();
    peer->Write("DREADY\r");
    peer->ReadLines(2);
    size_t newFirmware = sim.Waveform().size();
    // 250 and 50 samples per millisecond give a ratio of 5, with 0.02 allowed.
    EXPECT_NEAR(static_cast<double>(oldFirmware) / newFirmware, 5.0, 0.02);
}

TEST_F(DischargeTest, WaveformSetByTheTestIsSentAsItStands) {
    sim.SetWaveform({12.5, 13.7, -2.25, 100.25});
    sim.Discharge();
    peer->Write("DREADY\r");
    peer->ReadLines(2);
    peer->Write("DWAVEDATA\r");
    // Samples are sent with two decimals, so 100.25 takes six characters and the others five.
    EXPECT_EQ(peer->ReadLines(2), "12.50,13.70,-2.25,100.25,\r\n*\r\n");
}

// The sample list in several lines, with pauses between them, and what ends it: "*" on a line
// of its own, at the close of the last line, or nothing.
struct SampleListForm {
    const char* Name;
    // The number of lines the samples are shared over; more lines than samples gives one sample
    // per line.
    int Lines;
    int GapMs;
    const char* Trailer;
    // True puts the trailer at the end of the last sample line instead of on a line of its own.
    bool OnLastLine;
    // The exact text expected; its count of CR LF pairs tells the test how many lines to read.
    const char* Expected;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const SampleListForm& c, std::ostream* os) { *os << c.Name; }

class SampleListFormTest : public DischargeTest, public ::testing::WithParamInterface<SampleListForm> {};

TEST_P(SampleListFormTest, SamplesSharedOutOverTheLinesAndEndedByTheTrailer) {
    const SampleListForm& c = GetParam();
    sim.SetWaveform({12.5, 13.7, -2.25, 100.25, 1.5});
    sim.SetWaveformLines(c.Lines, c.GapMs);
    sim.SetWaveformTrailer(c.Trailer, c.OnLastLine);
    sim.Discharge();
    peer->Write("DREADY\r");
    peer->ReadLines(2);
    auto asked = std::chrono::steady_clock::now();
    peer->Write("DWAVEDATA\r");
    std::string expected = c.Expected;
    int lines = 0;
    // Counts CR LF pairs: "12.50,13.70,\r\n-2.25,100.25,01.50,\r\n*\r\n" gives 3.
    for (size_t at = expected.find("\r\n"); at != std::string::npos; at = expected.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(peer->ReadLines(lines), expected);
    // The pauses come between the list's lines.
    if (c.Lines > 1) {
        // For TwoLinesApart the one pause between two lines makes the reply take at least 60 ms.
        EXPECT_GE(std::chrono::steady_clock::now() - asked, ms(c.GapMs * (c.Lines - 1)));
    }
    // Nothing may follow the expected text.
    EXPECT_EQ(peer->ReadFor(ms(50)), "");
}

// 1.5 is written "01.50". WithoutEnd shares five samples as 1, 2 and 2 over three lines.
// MoreLinesThanSamples sends five lines, not nine, with no empty ones.
const SampleListForm kSampleListForms[] = {
    {"OneLineEndedOnALineOfItsOwn", 1, 0, "*", false, "12.50,13.70,-2.25,100.25,01.50,\r\n*\r\n"},
    {"TwoLinesApart", 2, 60, "*", false, "12.50,13.70,\r\n-2.25,100.25,01.50,\r\n*\r\n"},
    {"EndedOnItsLastLine", 2, 0, "*", true, "12.50,13.70,\r\n-2.25,100.25,01.50,*\r\n"},
    {"WithoutEnd", 3, 0, "", false, "12.50,\r\n13.70,-2.25,\r\n100.25,01.50,\r\n"},
    {"MoreLinesThanSamples", 9, 0, "*", false, "12.50,\r\n13.70,\r\n-2.25,\r\n100.25,\r\n01.50,\r\n*\r\n"},
};

// Each instance is named after its Name field.
INSTANTIATE_TEST_SUITE_P(Forms, SampleListFormTest, ::testing::ValuesIn(kSampleListForms),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DischargeTest, WaveformTrailerFollowsTheSampleList) {
    sim.SetWaveform({12.5, 13.7});
    // With the trailer alone given, the expected text shows it on a line of its own.
    sim.SetWaveformTrailer("*");
    sim.Discharge();
    peer->Write("DREADY\r");
    peer->ReadLines(2);
    peer->Write("DWAVEDATA\r");
    EXPECT_EQ(peer->ReadLines(2), "12.50,13.70,\r\n*\r\n");
}

TEST_F(DischargeTest, BiphasicWaveformChangesSign) {
    DischargeReport report;
    report.Type = PulseType::Biphasic;
    sim.SetReport(report);
    sim.Discharge();
    peer->Write("DREADY\r");
    peer->ReadLines(2);
    auto samples = sim.Waveform();
    ASSERT_FALSE(samples.empty());
    // The default biphasic report's phase peak currents bound the curve: the highest sample is the
    // first phase's peak and the lowest is the negated second.
    EXPECT_NEAR(*std::max_element(samples.begin(), samples.end()), report.Phase1.PeakCurrent, 0.01);
    EXPECT_NEAR(*std::min_element(samples.begin(), samples.end()), -report.Phase2.PeakCurrent, 0.01);
}

TEST_F(DischargeTest, PacerRefractoryAnswersPacedThenSensedLine) {
    PacerValues pacer;
    pacer.SensedDelayMs = 200;
    // The sensed line comes 200 ms after the paced one, in a write of its own, hence at least two
    // chunks.
    sim.SetPacer(pacer);
    peer->Write("PARAUTO\r");
    EXPECT_EQ(peer->ReadUntil("S=250\r\n"), "P=300\r\nS=250\r\n");
    EXPECT_GE(peer->Chunks.size(), 2u);  // two writes, apart
    EXPECT_EQ(peer->Ask("PASAUTO\r"), "A=1.25\r\n");
}

TEST_F(DischargeTest, PacerReadingsStreamUntilTheNextCommand) {
    PacerValues pacer;
    // Readings every 30 ms give at least three lines in 200 ms.
    pacer.StreamIntervalMs = 30;
    sim.SetPacer(pacer);
    peer->Write("PAREADY\r");
    std::string readings = peer->ReadFor(ms(200));
    std::string line = pacer.Reading + "\r\n";
    EXPECT_GE(readings.size() / line.size(), 3u);
    // The escape is sent without a line end. ReadUntil drains the readings already sent and the
    // escape's "*", and after that the line stays quiet.
    peer->Write("\x1b");
    ASSERT_TRUE(sim.WaitForCommand("\x1b", ms(2000)));
    peer->ReadUntil("*\r\n");  // readings already on their way, then the escape's "*"
    EXPECT_EQ(peer->ReadFor(ms(150)), "");
}

}  // namespace
