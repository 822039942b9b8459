// SIGTERM while the run waits for an answer that its own Stop cannot cut short (the waveform
// read, during which Stop is disabled; the identity read after the run, a simulation's or a
// measurement's), and while it waits for the discharge: tessig-run ends within a second, the
// command that was waiting is cancelled with ESC (once), the analyzer is sent back to local,
// and nothing is saved. The analyzer keeps its full reply time here, so that a wait the signal
// does not reach would show as seconds.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TessigRunFixture.h"
#include "support/SimulatorFixture.h"

namespace tessig_run_test {
namespace {

struct WaitCase {
    const char* Name;
    int TestId;
    // The command the run waits on when the signal comes, as the analyzer receives it.
    std::string Waiting;
    std::function<void(analyzer_sim::Simulator&)> Analyzer;
    std::string Arguments = "";
    std::vector<std::pair<std::string, std::string>> Files = {};
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.Name; }

constexpr const char* kUntouchedDocument = "untouched by the run\n";

const WaitCase kWaitCases[] = {
    {"WaveformReadWithStopDisabled", 100, "DWAVEDATA", [](analyzer_sim::Simulator& sim) { sim.Silence("DWAVEDATA"); }},
    {"IdentityReadAfterTheWaveform", 100, "EXIT",
     [](analyzer_sim::Simulator& sim) {
         sim.SetWaveformTrailer("*");
         sim.Silence("EXIT", 1);
     }},
    {"IdentityReadAfterASimulation", 400, "EXIT", [](analyzer_sim::Simulator& sim) { sim.Silence("EXIT", 1); },
     "--config nsw.xml --operator nsw.txt",
     {{"nsw.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration><Rate>72</Rate></PlugInData>"},
      {"nsw.txt", "press start\nwait-result\ntype 72\nverdict pass\npress next\n"}}},
    {"DischargeThatNeverComes", 100, "DREADY",
     [](analyzer_sim::Simulator& sim) {
         sim.SetManualDischarge();
         sim.SetReply("\x1b", "*");
     }},
};

class InterruptedRun : public SimulatorFixture, protected RunFixture, public testing::WithParamInterface<WaitCase> {
protected:
    void SetUp() override {
        SimulatorFixture::SetUp();
        MakeFolder(std::string("interrupted-") + GetParam().Name);
        std::ofstream(dir / "out.xml") << kUntouchedDocument;
    }
    void TearDown() override {
        RemoveFolder();
        SimulatorFixture::TearDown();
    }
};

TEST_P(InterruptedRun, EndsWithinASecondCancelsTheCommandAndLeavesTheAnalyzerLocal) {
    const WaitCase& c = GetParam();
    c.Analyzer(Sim());
    for (const auto& [name, text] : c.Files) std::ofstream(dir / name) << text;
    Child child = Start("perform --test " + std::to_string(c.TestId) + " --port " + std::to_string(SimulatorPortNumber()) +
                            " --out out.xml " + c.Arguments,
                        "TESSIG_WAIT_SCALE=1");
    // The command has reached the analyzer: the run waits for its answer.
    ASSERT_TRUE(Sim().WaitForCommand(c.Waiting, std::chrono::seconds(60))) << CommandLogText();
    auto signalled = std::chrono::steady_clock::now();
    kill(child.Pid, SIGTERM);
    Outcome run = Wait(child, std::chrono::seconds(60));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
    std::string context = "stdout:\n" + run.Out + "stderr:\n" + run.Err + "analyzer received: " + CommandLogText();

    EXPECT_EQ(run.Exit, 128 + SIGTERM) << context;
    EXPECT_LT(seconds, 1.0) << context;
    EXPECT_NE(run.Err.find("interrupted by SIGTERM"), std::string::npos) << context;
    // Nothing else is told: the run was ended, not lost.
    EXPECT_EQ(run.Out.find("[message box]"), std::string::npos) << context;

    // After the waiting command: ESC (once), then the return to local operation.
    std::vector<std::string> commands = SentCommands();
    auto waiting = std::find(commands.begin(), commands.end(), c.Waiting);
    ASSERT_NE(waiting, commands.end()) << context;
    auto escape = std::find(waiting, commands.end(), "\x1b");
    ASSERT_NE(escape, commands.end()) << context;
    EXPECT_EQ(std::count(waiting, commands.end(), "\x1b"), 1) << context;
    auto exit = std::find(escape, commands.end(), "EXIT");
    EXPECT_NE(std::find(exit, commands.end(), "LOCAL"), commands.end()) << context;
    EXPECT_FALSE(Sim().Remote()) << context;
    EXPECT_EQ(ReadFile(dir / "out.xml"), kUntouchedDocument);
}

INSTANTIATE_TEST_SUITE_P(Waits, InterruptedRun, testing::ValuesIn(kWaitCases),
                         [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.Name); });

// SIGTERM in a phase where the run waits on no reply (a simulation, a step of the R-wave test), on
// the wireless link, and amid the identity questions that end a run: the analyzer gets ESC once
// and then "EXIT" and "LOCAL", and is asked nothing more (no identity questions of a run that
// saves nothing).
struct PhaseCase {
    const char* Name;
    int TestId;
    std::string Reached;  // the run is in the phase once the analyzer has this command (its whole text)
    bool Wireless;
    std::string Arguments;
    std::vector<std::pair<std::string, std::string>> Files;
    // The analyzer of a phase after the discharge, set once the run waits for the discharge,
    // which then comes; `Reached` is the first such command after it (the start of the run asks
    // "IDENT" too, and must not meet the phase's faults). None: the discharge never comes.
    std::function<void(analyzer_sim::Simulator&)> AtTheDischarge = nullptr;
};

void PrintTo(const PhaseCase& c, std::ostream* out) { *out << c.Name; }

const char* const kMinuteOfSimulation = "<PlugInData PlugIn=\"VandrelK40\"><Duration>60</Duration></PlugInData>";
const char* const kVerdictAfterTheRun = "press start\nwait-result\nverdict pass\npress next\n";

const PhaseCase kPhaseCases[] = {
    {"SerialSimulation", 400, "NSR=030", false, "--config long.xml --operator script.txt",
     {{"long.xml", kMinuteOfSimulation}, {"script.txt", "press start\nwait-result\ntype 72\nverdict pass\npress next\n"}}},
    {"SerialRWaveStep", 700, "EPFRWAVE=TRI,160,060", false, "--config long.xml --operator script.txt",
     {{"long.xml", kMinuteOfSimulation}, {"script.txt", kVerdictAfterTheRun}}},
    {"WirelessSimulation", 400, "NSR=030", true, "--config long.xml --operator script.txt",
     {{"long.xml", kMinuteOfSimulation}, {"script.txt", "press start\nwait-result\ntype 72\nverdict pass\npress next\n"}}},
    {"WirelessDischargeWait", 100, "DREADY", true, "", {}},
    // The identity questions after an energy run: the signal comes while the analyzer's name is
    // awaited, its answer seconds away (the run waits out the question's whole time for it).
    {"SerialIdentityRead", 100, "IDENT", false, "", {},
     [](analyzer_sim::Simulator& sim) { sim.DelayReply("IDENT", 3000); }},
};

class InterruptedPhase : public SimulatorFixture, protected RunFixture, public testing::WithParamInterface<PhaseCase> {
protected:
    void SetUp() override {
        SimulatorFixture::SetUp();
        MakeFolder(std::string("interrupted-phase-") + GetParam().Name);
    }
    void TearDown() override {
        RemoveFolder();
        SimulatorFixture::TearDown();
    }
};

TEST_P(InterruptedPhase, TheAnalyzerGetsEscOnceThenExitAndLocalAndNoIdentityQuestions) {
    const PhaseCase& c = GetParam();
    analyzer_sim::Simulator* analyzer = &Sim();
    if (c.Wireless) {
        UnmapSimulatorPort();
        analyzer = &StartConnectorSimulator();
    }
    analyzer->SetManualDischarge();
    analyzer->SetReply("\x1b", "*");
    for (const auto& [name, text] : c.Files) std::ofstream(dir / name) << text;
    Child child = Start("perform --test " + std::to_string(c.TestId) + (c.Wireless ? std::string() : " --port 3") + " " +
                            c.Arguments,
                        "TESSIG_WAIT_SCALE=1");
    // Where the analyzer's log of the phase begins: the run sends nothing while it waits for the
    // discharge.
    size_t phaseFrom = 0;
    if (c.AtTheDischarge) {
        ASSERT_TRUE(analyzer->WaitForCommand("DREADY", std::chrono::seconds(60)));
        c.AtTheDischarge(*analyzer);
        phaseFrom = analyzer->CommandCount();
        int before = analyzer->CountOf(c.Reached);
        analyzer->Discharge();
        ASSERT_TRUE(analyzer->WaitForCommand(c.Reached, std::chrono::seconds(60), before + 1));
    } else {
        ASSERT_TRUE(analyzer->WaitForCommand(c.Reached, std::chrono::seconds(60)));
    }
    kill(child.Pid, SIGTERM);
    Outcome run = Wait(child, std::chrono::seconds(60));
    std::vector<std::string> commands = analyzer->CommandTexts();
    std::string context = "stdout:\n" + run.Out + "stderr:\n" + run.Err + "analyzer received:";
    for (const auto& command : commands) context += " " + (command == "\x1b" ? std::string("ESC") : command);

    EXPECT_EQ(run.Exit, 128 + SIGTERM) << context;
    ASSERT_LE(phaseFrom, commands.size()) << context;
    auto reached = std::find(commands.begin() + phaseFrom, commands.end(), c.Reached);
    ASSERT_NE(reached, commands.end()) << context;
    auto escape = std::find(reached, commands.end(), "\x1b");
    ASSERT_NE(escape, commands.end()) << context;
    // Before the cancel only the phase's own command (a poll repeated on the wireless link).
    for (auto it = reached; it != escape; ++it) EXPECT_EQ(*it, c.Reached) << context;
    EXPECT_EQ(std::vector<std::string>(escape + 1, commands.end()), (std::vector<std::string>{"EXIT", "LOCAL"}))
        << context;
    EXPECT_FALSE(analyzer->Remote()) << context;
}

INSTANTIATE_TEST_SUITE_P(Phases, InterruptedPhase, testing::ValuesIn(kPhaseCases),
                         [](const testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.Name); });

// The closing lines of a run that SIGINT stopped do not call the test done, whatever the element
// reported (the pacer test keeps its result in memory after the Stop that precedes the abort):
// they say that it was interrupted and nothing was saved, as stderr does.
class InterruptedSummary : public SimulatorFixture, protected RunFixture {
protected:
    void SetUp() override {
        SimulatorFixture::SetUp();
        MakeFolder("interrupted-summary");
    }
    void TearDown() override {
        RemoveFolder();
        SimulatorFixture::TearDown();
    }
};

TEST_F(InterruptedSummary, TheClosingLinesSayTheRunWasInterruptedAndNothingSaved) {
    const struct {
        int TestId;
        const char* Reached;
        const char* Arguments;
    } cases[] = {
        {800, "EPADEMAND=030", "--config long.xml --operator script.txt"},
        {100, "DREADY", ""},
    };
    std::ofstream(dir / "long.xml") << kMinuteOfSimulation;
    std::ofstream(dir / "script.txt") << kVerdictAfterTheRun;
    Sim().SetManualDischarge();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.TestId);
        Sim().ClearLog();
        Child child = Start("perform --test " + std::to_string(c.TestId) + " --port 3 --out out.xml " + c.Arguments,
                            "TESSIG_WAIT_SCALE=1");
        ASSERT_TRUE(Sim().WaitForCommand(c.Reached, std::chrono::seconds(60))) << CommandLogText();
        kill(child.Pid, SIGINT);
        Outcome run = Wait(child, std::chrono::seconds(60));
        EXPECT_EQ(run.Exit, 128 + SIGINT) << run.Out << run.Err;
        EXPECT_EQ(run.Out.find("test done: yes"), std::string::npos) << run.Out;
        EXPECT_NE(run.Out.find("test done: no (interrupted by SIGINT: the run was stopped and nothing was saved)"),
                  std::string::npos)
            << run.Out;
        EXPECT_NE(run.Err.find("interrupted by SIGINT: the run was stopped and nothing was saved"), std::string::npos)
            << run.Err;
        EXPECT_FALSE(fs::exists(dir / "out.xml"));
    }
}

}  // namespace
}  // namespace tessig_run_test
