// The performance-wave commands as the simulated analyzer takes them: the mode, the fifteen
// waves, and the simulation that lasts until "EXIT" or "LOCAL".
#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "AnswerOf.h"
#include "analyzer-sim/Analyzer.h"

using namespace analyzer_sim;

namespace {

struct WaveCase {
    const char* Command;
    const char* Reply;
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << '"' << c.Command << '"'; }

class PerformanceWaveCommandTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(PerformanceWaveCommandTest, AnswersAsTheAnalyzer) {
    Analyzer analyzer;
    EXPECT_EQ(Answer(analyzer, GetParam().Command), GetParam().Reply) << GetParam().Command;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PerformanceWaveCommandTest,
    ::testing::Values(WaveCase{"MODE=ECGPERF", "*\r\n"}, WaveCase{"EPFWAVE=SQR,0.125", "*\r\n"},
                      WaveCase{"EPFWAVE=SQR,002", "*\r\n"}, WaveCase{"EPFRWAVE=SQR,060,030", "*\r\n"},
                      WaveCase{"EPFRWAVE=SQR,060,060", "*\r\n"}, WaveCase{"EPFWAVE=SIN,0.050", "*\r\n"},
                      WaveCase{"EPFWAVE=SIN,200", "*\r\n"}, WaveCase{"EPFWAVE=TRI,2.500", "*\r\n"},
                      // A bare command, another shape, a decimal comma, a pulse with short fields.
                      WaveCase{"EPFWAVE=", "!0011\r\n"}, WaveCase{"EPFWAVE", "!0011\r\n"},
                      WaveCase{"EPFWAVE=SAW,002", "!0011\r\n"}, WaveCase{"EPFWAVE=TRI,2,500", "!0011\r\n"},
                      WaveCase{"EPFWAVE=SIN,", "!0011\r\n"}, WaveCase{"EPFRWAVE=SQR,60,30", "!0011\r\n"},
                      WaveCase{"EPFRWAVE=SIN,060,030", "!0011\r\n"}, WaveCase{"MODE=ECGPERFX", "!0011\r\n"},
                      // The R wave: a triangle of a width in ms at a rate, three digits each.
                      WaveCase{"EPFRWAVE=TRI,160,060", "*\r\n"}, WaveCase{"EPFRWAVE=TRI,008,250", "*\r\n"},
                      WaveCase{"EPFRWAVE=TRI,,060", "!0011\r\n"}, WaveCase{"EPFRWAVE=TRI,1600,060", "!0011\r\n"},
                      WaveCase{"ECGAMPL=0,50", "!0011\r\n"}),
    [](const auto& info) { return TextCaseName(info.param.Command); });

TEST(PerformanceWaveSimulationTest, AWaveIsSimulatedUntilExit) {
    Analyzer analyzer;
    Answer(analyzer, "MODE=ECGPERF");
    Answer(analyzer, "ECGAMPL=1.00");
    Answer(analyzer, "EPFRWAVE=SQR,060,030");
    EXPECT_EQ(analyzer.Simulation(), "EPFRWAVE=SQR,060,030");
    Answer(analyzer, "EXIT");
    EXPECT_EQ(analyzer.Simulation(), "");
    Answer(analyzer, "EPFWAVE=SAW,002");
    EXPECT_EQ(analyzer.Simulation(), "");  // a refused wave starts nothing
}

}  // namespace
