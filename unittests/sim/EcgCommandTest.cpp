// The ECG tests' commands as the simulated analyzer takes them: the modes, the arrhythmia waves
// of every group, the pacing pulses, the line noise, and the simulation that lasts until "EXIT"
// or "LOCAL".
#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "LinePeer.h"
#include "AnswerOf.h"
#include "analyzer-sim/Analyzer.h"
#include "analyzer-sim/Simulator.h"

using namespace analyzer_sim;

namespace {

// One command line and the exact reply expected for it.
struct CommandCase {
    const char* Command;
    const char* Reply;
};

// Quotes the command, so the empty-command case shows as "" in messages.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << '"' << c.Command << '"'; }

class EcgCommandTest : public ::testing::TestWithParam<CommandCase> {};

// A fresh Analyzer per case keeps earlier commands from changing the answer. Answer joins the
// reply pieces into one text.
TEST_P(EcgCommandTest, AnswersAsTheAnalyzer) {
    Analyzer analyzer;
    EXPECT_EQ(Answer(analyzer, GetParam().Command), GetParam().Reply) << GetParam().Command;
}

// Accepted forms get "*" CR LF, malformed ones "!0011" and the empty command "!0010". NOISEAMPL
// takes "01.0" and "100.0" but refuses "1.0" and "01,0". Pacing needs two fields, the second a
// sign and three digits. TextCaseName makes the test names from the command text.
INSTANTIATE_TEST_SUITE_P(
    Commands, EcgCommandTest,
    ::testing::Values(CommandCase{"MODE=ECG", "*\r\n"}, CommandCase{"MODE=ECGNOISE", "*\r\n"},
                      CommandCase{"MODE=ECGX", "!0011\r\n"}, CommandCase{"AFIB=COARSE", "*\r\n"},
                      CommandCase{"AFIB=FINE", "*\r\n"}, CommandCase{"SPVWAVE=AFL", "*\r\n"},
                      CommandCase{"SPVWAVE=SVT", "*\r\n"}, CommandCase{"PREWAVE=PVC2R", "*\r\n"},
                      CommandCase{"VNTWAVE=PVC6M", "*\r\n"}, CommandCase{"VNTWAVE=ASYS", "*\r\n"},
                      CommandCase{"MONOVTACH=75", "*\r\n"}, CommandCase{"MONOVTACH=250", "*\r\n"},
                      CommandCase{"POLYVTACH=3", "*\r\n"}, CommandCase{"VFIB=FINE", "*\r\n"},
                      CommandCase{"VFIB2=COARSE", "*\r\n"}, CommandCase{"CNDWAVE=2DB1", "*\r\n"},
                      CommandCase{"TVPWAVE=AVS", "*\r\n"}, CommandCase{"ATRPACE=1.0,+010", "*\r\n"},
                      CommandCase{"VENTPACE=0.5,-700", "*\r\n"}, CommandCase{"NOISE=60,F", "*\r\n"},
                      CommandCase{"NOISE=50,T", "*\r\n"}, CommandCase{"NOISEAMPL=01.0", "*\r\n"},
                      CommandCase{"NOISEAMPL=100.0", "*\r\n"},
                      // A bare group word, a wave word of another group, decimal commas, short fields.
                      CommandCase{"SPVWAVE", "!0011\r\n"}, CommandCase{"TVPWAVE", "!0011\r\n"},
                      CommandCase{"SPVWAVE=PAC", "!0011\r\n"}, CommandCase{"MONOVTACH=", "!0011\r\n"},
                      CommandCase{"ATRPACE=1,0,+010", "!0011\r\n"}, CommandCase{"VENTPACE=1.0,10", "!0011\r\n"},
                      CommandCase{"NOISE=60,X", "!0011\r\n"}, CommandCase{"NOISEAMPL=1.0", "!0011\r\n"},
                      CommandCase{"NOISEAMPL=01,0", "!0011\r\n"}, CommandCase{"", "!0010\r\n"}),
    [](const auto& info) { return TextCaseName(info.param.Command); });

// Simulation holds the text of the running wave command. IDENT leaves it as it is, while EXIT and
// LOCAL clear it. NOISE starts one too, and NOISEAMPL is stored as a setting without replacing it.
TEST(EcgSimulationTest, AWaveIsSimulatedUntilExitOrLocal) {
    Analyzer analyzer;
    EXPECT_EQ(analyzer.Simulation(), "");
    Answer(analyzer, "TVPWAVE=AVS");
    EXPECT_EQ(analyzer.Simulation(), "TVPWAVE=AVS");
    Answer(analyzer, "IDENT");  // other commands leave it running
    EXPECT_EQ(analyzer.Simulation(), "TVPWAVE=AVS");
    Answer(analyzer, "EXIT");
    EXPECT_EQ(analyzer.Simulation(), "");
    Answer(analyzer, "NOISE=50,T");
    Answer(analyzer, "NOISEAMPL=02.5");
    EXPECT_EQ(analyzer.Simulation(), "NOISE=50,T");
    EXPECT_EQ(analyzer.Setting("NOISEAMPL"), "02.5");
    Answer(analyzer, "LOCAL");
    EXPECT_EQ(analyzer.Simulation(), "");
}

// The normal sinus rhythm: three digits of BPM, simulated until "EXIT" like a wave.
TEST(EcgSimulationTest, TheNormalSinusRhythmIsSimulatedAtItsRate) {
    // NSR needs exactly three digits. Each refused form gets "!0011" and starts nothing, and "072"
    // is kept both as the simulation and as the setting.
    Analyzer analyzer;
    for (const char* refused : {"NSR=72", "NSR=1000", "NSR=", "NSR=07.2"})
        EXPECT_EQ(Answer(analyzer, refused), "!0011\r\n") << refused;
    EXPECT_EQ(analyzer.Simulation(), "");
    EXPECT_EQ(Answer(analyzer, "NSR=072"), "*\r\n");
    EXPECT_EQ(analyzer.Simulation(), "NSR=072");
    EXPECT_EQ(analyzer.Setting("NSR"), "072");
    Answer(analyzer, "EXIT");
    EXPECT_EQ(analyzer.Simulation(), "");
}

TEST(EcgSimulationTest, ARefusedWaveStartsNoSimulation) {
    // A refused group word leaves Simulation empty.
    Analyzer analyzer;
    Answer(analyzer, "SPVWAVE");
    EXPECT_EQ(analyzer.Simulation(), "");
}

TEST(EcgSimulationTest, TheSimulatorOnItsLineReportsTheSimulation) {
    // The same commands over the pseudo-terminal. NOISEAMPL is silenced, so WaitForCommand stands
    // in for Ask to see that it arrived; the MODE setting keeps "ECG".
    Simulator sim;
    LinePeer peer = LinePeer::OpenDevice(sim.StartPty());
    EXPECT_EQ(peer.Ask("MODE=ECG\r"), "*\r\n");
    EXPECT_EQ(peer.Ask("AFIB=COARSE\r"), "*\r\n");
    EXPECT_EQ(sim.Simulation(), "AFIB=COARSE");
    sim.Silence("NOISEAMPL");
    peer.Write("NOISEAMPL=01.0\r");
    EXPECT_TRUE(sim.WaitForCommand("NOISEAMPL=01.0", std::chrono::milliseconds(5000)));
    EXPECT_EQ(sim.Setting("MODE"), "ECG");
}

}  // namespace
