// The fault matrix: every test type, run through tessig-run against the simulator, meets each
// fault of the analyzer and of the operator's environment: silence and an error code on each
// command of its run, garbage, a reply without its line end, the line closed mid-reply, and
// the process interrupted mid-run. Whatever happens, the run ends within a bounded time, says
// clearly what went wrong, exits non-zero where the test did not complete, sends the analyzer
// back to local where it still listens, and changes no stored file except by a complete write.
//
// A new test type adds one entry to TestTypeRuns(): its id, the command texts of a whole run
// in order, how its run is started, and how that run is kept from ending by itself where the
// test ends it with a signal; every fault row then follows from that entry.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TessigRunFixture.h"
#include "analyzer-sim/Options.h"
#include "support/SimulatorFixture.h"

namespace tessig_run_test {
namespace {

struct TestTypeRun {
    const char* Name;
    int TestId;
    // The commands of a whole run, in the order the analyzer receives them (a command's name,
    // the part before "="), up to the last one before the analyzer goes back to local.
    std::vector<std::string> Commands;
    // The command the run waits on for the operator's act (the discharge), or after which it
    // waits (a simulation's first period), as the analyzer receives it: the interrupt comes
    // while it waits.
    std::string Waiting;
    // Further tessig-run arguments of a run (a configuration, an operator script).
    std::string Arguments;
    // The operator's act is awaited in a command that ESC cancels (the discharge); false where
    // the run waits on a timer of its own instead (a simulation) and sends no ESC.
    bool EscapeCancelsWait = true;
    // Files the arguments name, written into the run's folder: name and text.
    std::vector<std::pair<std::string, std::string>> Files = {};
    // Where the test ends the run with a signal, these take the place of the files of the same
    // name: the run's own ends (a simulation's time, the test's minutes, the script's Stop) lie
    // far beyond the test, so the run cannot end by itself before the signal comes.
    std::vector<std::pair<std::string, std::string>> Endless = {};
    // Makes the analyzer keep the waiting command's answer back, so that the interrupt comes
    // meanwhile (the pacemaker's measurements); none: the discharge waits for the operator.
    std::function<void(analyzer_sim::Simulator&)> Hold = {};
};

// The operator of the pacemaker tests judged by the operator: the simulation runs its (short)
// time, then the verdict and Next.
constexpr const char* kVerdictScript = "press start\nwait-result\nverdict pass\npress next\n";
// One rate step of a second.
constexpr const char* kOneRateStep =
    "<PlugInData PlugIn=\"VandrelK40\"><StartRate>60</StartRate><EndRate>60</EndRate><DurStep>1</DurStep>"
    "</PlugInData>";
// One rate step of an hour.
constexpr const char* kHourRateStep =
    "<PlugInData PlugIn=\"VandrelK40\"><StartRate>60</StartRate><EndRate>60</EndRate><DurStep>3600</DurStep>"
    "</PlugInData>";

// The pacemaker set-up, then the test's own commands.
std::vector<std::string> PacerRun(std::vector<std::string> own) {
    std::vector<std::string> all = {"IDENT", "REMOTE", "MODE", "PAINPUT", "PALOAD", "PABRAND"};
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// The pacemaker's measurement that never comes.
std::function<void(analyzer_sim::Simulator&)> NoMeasurement(int analyzer_sim::PacerValues::*delay) {
    return [delay](analyzer_sim::Simulator& sim) {
        analyzer_sim::PacerValues pacer;
        pacer.*delay = -1;
        sim.SetPacer(pacer);
    };
}

const std::vector<TestTypeRun>& TestTypeRuns() {
    static const std::vector<TestTypeRun> runs = {
        {"Energy", 100, {"IDENT", "REMOTE", "DEFLOAD", "MODE", "DREADY", "DWAVEDATA"}, "DREADY", ""},
        {"ChargeTime", 200, {"IDENT", "REMOTE", "DEFLOAD", "MODE", "DREADY"}, "DREADY", ""},
        // One window of one discharge.
        {"BatteryCapacity", 1500, {"IDENT", "REMOTE", "DEFLOAD", "MODE", "DREADY"}, "DREADY", "--config config.xml", true,
         {{"config.xml", "<PlugInData PlugIn=\"VandrelK40\"><DiscPerMin>1</DiscPerMin><TotalDisc>1</TotalDisc>"
                         "<LoadCheckValue>0</LoadCheckValue></PlugInData>"}}},
        {"RWave", 700, {"REMOTE", "MODE", "ECGAMPL", "EPFRWAVE", "EXIT", "IDENT", "SN"}, "EPFRWAVE=TRI,190,060",
         "--config rwave.xml --operator verdict.txt", false,
         {{"rwave.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration><Width>20</Width>"
                        "<AutoIncrement>1</AutoIncrement></PlugInData>"},
          {"verdict.txt", "press start\nwait-result\nverdict pass\npress next\n"}},
         {{"rwave.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>3600</Duration><Width>20</Width>"
                        "<AutoIncrement>1</AutoIncrement></PlugInData>"}}},
        {"SyncTime", 300, {"IDENT", "REMOTE", "DEFLOAD", "MODE", "DREADY"}, "DREADY", ""},
        // The test's minutes are shortened with the other waits: an hour of them is minutes.
        {"PulseRepetition", 1600, {"IDENT", "REMOTE", "DEFLOAD", "MODE", "DREADY"}, "DREADY", "--config config.xml", true,
         {{"config.xml", "<PlugInData PlugIn=\"VandrelK40\"><PulseCount>2</PulseCount><Minutes>1</Minutes>"
                         "<LoadCheckValue>0</LoadCheckValue></PlugInData>"}},
         {{"config.xml", "<PlugInData PlugIn=\"VandrelK40\"><PulseCount>2</PulseCount><Minutes>60</Minutes>"
                         "<LoadCheckValue>0</LoadCheckValue></PlugInData>"}}},
        {"Interactive", 800, {"IDENT", "REMOTE", "MODE", "EPATHRESH", "ECGAMPL", "EPADEMAND"}, "EPADEMAND=030",
         "--config config.xml --operator verdict.txt", false,
         {{"config.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration></PlugInData>"},
          {"verdict.txt", kVerdictScript}},
         {{"config.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>3600</Duration></PlugInData>"}}},
        // The live readings go on until the operator's Stop.
        {"PulseParameters", 900, PacerRun({"PAREADY"}), "PAREADY", "--operator stop.txt", true,
         {{"stop.txt", "press start\nsleep 500\npress stop\nwait-result\npress next\n"}},
         {{"stop.txt", "press start\nsleep 3600000\npress stop\nwait-result\npress next\n"}}},
        // The refractory period and the sensitivity are polled: no command waits to be cancelled.
        // The refractory wait's limit is the plug-in's setting (two minutes), not shortened.
        {"RefractoryPeriod", 1000, PacerRun({"PARAUTO"}), "PARAUTO", "", false, {}, {},
         NoMeasurement(&analyzer_sim::PacerValues::RefractoryDelayMs)},
        {"Sensitivity", 1100, PacerRun({"PASRWAVE", "PASAUTO"}), "PASAUTO", "", false, {}, {},
         NoMeasurement(&analyzer_sim::PacerValues::SensitivityDelayMs)},
        {"DemandMode", 1300, PacerRun({"NSR"}), "NSR=060", "--config config.xml --operator verdict.txt", false,
         {{"config.xml", kOneRateStep}, {"verdict.txt", kVerdictScript}}, {{"config.xml", kHourRateStep}}},
        {"AsyncMode", 1400, PacerRun({"NSR"}), "NSR=060", "--config config.xml --operator verdict.txt", false,
         {{"config.xml", kOneRateStep}, {"verdict.txt", kVerdictScript}}, {{"config.xml", kHourRateStep}}},
        // The rhythm runs for two seconds; then the script types the rate and passes it.
        {"NormalSinus", 400, {"REMOTE", "MODE", "ECGAMPL", "NSR", "EXIT", "IDENT", "SN"}, "NSR=072",
         "--config nsw.xml --operator nsw.txt", false,
         {{"nsw.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>2</Duration><Rate>72</Rate></PlugInData>"},
          {"nsw.txt", "press start\nwait-result\ntype 72\nverdict pass\npress next\n"}},
         {{"nsw.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>3600</Duration><Rate>72</Rate></PlugInData>"}}},
    };
    return runs;
}

enum class Fault { Silent, ErrorCode, Garbage, NoLineEnd, CloseMidReply, Interrupt };

struct Row {
    size_t Type = 0;        // into TestTypeRuns()
    Fault What = Fault::Silent;
    std::string Command;    // the command it hits
    int Signal = 0;         // Interrupt: the signal
};

std::vector<Row> AllRows() {
    std::vector<Row> rows;
    for (size_t type = 0; type < TestTypeRuns().size(); ++type) {
        const TestTypeRun& run = TestTypeRuns()[type];
        for (const std::string& command : run.Commands) {
            rows.push_back({type, Fault::Silent, command, 0});
            rows.push_back({type, Fault::ErrorCode, command, 0});
        }
        // What arrives garbled: the identity and the measurement itself.
        for (const std::string& command : {run.Commands.front(), run.Waiting}) {
            rows.push_back({type, Fault::Garbage, command, 0});
            rows.push_back({type, Fault::NoLineEnd, command, 0});
        }
        rows.push_back({type, Fault::CloseMidReply, run.Waiting, 0});
        if (run.Commands.back() != run.Waiting) rows.push_back({type, Fault::CloseMidReply, run.Commands.back(), 0});
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) rows.push_back({type, Fault::Interrupt, run.Waiting, signal});
    }
    return rows;
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
    const Row& row = info.param;
    static const char* names[] = {"SilentOn", "ErrorOn", "GarbageBefore", "NoLineEndOn", "LineClosedIn", "Interrupted"};
    std::string name = std::string(TestTypeRuns()[row.Type].Name) + "_" + names[static_cast<int>(row.What)];
    if (row.What == Fault::Interrupt)
        name += row.Signal == SIGINT ? "BySIGINT" : row.Signal == SIGTERM ? "BySIGTERM" : "BySIGHUP";
    // A whole command ("EPFRWAVE=TRI,190,060") in a name of letters, digits and "_".
    std::string command = row.Command;
    for (char& c : command)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_" + command;
}

// The runner's list shows a row by its name, not as the bytes of the row.
void PrintTo(const Row& row, std::ostream* out) { *out << RowName(testing::TestParamInfo<Row>(row, 0)); }

constexpr const char* kUntouched = "untouched by the run\n";

// The rows test the analyzer's faults, not the operator's patience: a verdict that a failed run
// never takes is given up after a second instead of the default ten.
constexpr const char* kOperatorPatience = " --patience 1";

class FaultMatrix : public SimulatorFixture, protected RunFixture, public testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        SimulatorFixture::SetUp();
        std::string name = RowName(testing::TestParamInfo<Row>(GetParam(), 0));
        MakeFolder(name);
        // The waveform list ends at once: the rows test faults, not the reply timer.
        Sim().SetWaveformTrailer("*");
        for (const char* file : {"out.xml", "report.html"}) std::ofstream(dir / file) << kUntouched;
    }
    void TearDown() override {
        RemoveFolder();
        SimulatorFixture::TearDown();
    }

    void ApplyFault(const Row& row) {
        const std::string& command = row.Command;
        switch (row.What) {
            case Fault::Silent: Sim().Silence(command); break;
            case Fault::ErrorCode: Sim().ReplyError(command, 3); break;
            case Fault::Garbage: Sim().GarbageBefore(command, "#\x01\xff!"); break;
            case Fault::NoLineEnd: Sim().OmitLineEnd(command); break;
            case Fault::CloseMidReply: Sim().CloseMidReply(command); break;
            case Fault::Interrupt:
                if (const auto& hold = TestTypeRuns()[row.Type].Hold) hold(Sim());
                else Sim().SetManualDischarge();
                break;
        }
    }

    // A clear message: the box the run showed the operator, a line of tessig-run's own, or an
    // error reported during the run (the plug-in's catalogue reports its missing test types at
    // every start: those say nothing about the run).
    static bool SaysWhy(const Outcome& run) {
        if (run.Out.find("[message box]") != std::string::npos) return true;
        std::istringstream lines(run.Err);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("tessig-run: ", 0) == 0 && line.find("Class not registered") == std::string::npos)
                return true;
        return false;
    }

    // A stored file is what it was, or whole: a write that was cut short would end elsewhere.
    static bool UntouchedOrWhole(const fs::path& path, const std::string& ending) {
        std::string text = ReadFile(path);
        if (text == kUntouched) return true;
        return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
    }
};

// Whether only the test's signal ends the run: the rows that interrupt it, and a silence at a
// wait that never ends by itself (the poll for the discharge or for the pacemaker's
// measurement), where the signal stands for the operator who gives up. Every other row ends by
// itself: a run timing a simulation of its own ends on the (short) reply timer.
bool EndsOnlyBySignal(const Row& row) {
    const TestTypeRun& type = TestTypeRuns()[row.Type];
    if (row.What == Fault::Interrupt) return true;
    bool polls = type.EscapeCancelsWait || type.Hold;
    return polls && row.Command == type.Waiting && (row.What == Fault::Silent || row.What == Fault::NoLineEnd);
}

TEST_P(FaultMatrix, EndsInTimeSaysWhyLeavesTheAnalyzerLocalAndStoresOnlyWholeFiles) {
    const Row& row = GetParam();
    const TestTypeRun& type = TestTypeRuns()[row.Type];
    ApplyFault(row);
    bool bySignal = EndsOnlyBySignal(row);
    for (auto [name, text] : type.Files) {
        if (bySignal)
            for (const auto& [endlessName, endlessText] : type.Endless)
                if (endlessName == name) text = endlessText;
        std::ofstream(dir / name) << text;
    }

    std::string arguments = "perform --test " + std::to_string(type.TestId) + " --port " +
                            std::to_string(SimulatorPortNumber()) + " --out out.xml --report report.html " +
                            type.Arguments + kOperatorPatience;
    Child child = Start(arguments);
    int signalSent = 0;
    if (bySignal) {
        // The run is in the wait once the analyzer has its command; nothing but the signal can
        // end that wait, so the moment the signal comes does not decide the outcome.
        ASSERT_TRUE(Sim().WaitForCommand(row.Command, 60s)) << CommandLogText();
        // A command that waits for the operator's act (the discharge) may wait as long as the
        // operator lets it (the driver's tests show that the wait outlasts the reply time):
        // where the analyzer falls silent there, the operator gives up after about the
        // (shortened) reply time.
        if (row.What != Fault::Interrupt) std::this_thread::sleep_for(300ms);
        kill(child.Pid, signalSent = row.What == Fault::Interrupt ? row.Signal : SIGINT);
    }
    Outcome run = Wait(child, 90s);
    std::string log = CommandLogText();
    std::string context = "stdout:\n" + run.Out + "stderr:\n" + run.Err + "analyzer received: " + log;

    ASSERT_FALSE(run.TimedOut) << context;
    ASSERT_GE(run.Exit, 0) << "ended by a signal: " << context;

    bool completed = run.Out.find("test done: yes") != std::string::npos;
    if (run.Exit == 0) {
        EXPECT_TRUE(completed) << context;
    }
    if (!completed) {
        EXPECT_NE(run.Exit, 0) << context;
        EXPECT_TRUE(SaysWhy(run)) << context;
    }

    if (signalSent) {
        EXPECT_EQ(run.Exit, 128 + signalSent) << context;
        EXPECT_NE(run.Err.find("interrupted by"), std::string::npos) << context;
        // The waiting command was cancelled with ESC, and the analyzer sent back to local.
        std::vector<std::string> commands = SentCommands();
        auto waiting = std::find(commands.begin(), commands.end(), row.Command);
        auto escape = type.EscapeCancelsWait ? std::find(waiting, commands.end(), "\x1b") : waiting;
        EXPECT_NE(escape, commands.end()) << context;
        auto exit = std::find(escape, commands.end(), "EXIT");
        EXPECT_NE(std::find(exit, commands.end(), "LOCAL"), commands.end()) << context;
        // Nothing half-done: neither file was written.
        EXPECT_EQ(ReadFile(dir / "out.xml"), kUntouched);
        EXPECT_EQ(ReadFile(dir / "report.html"), kUntouched);
    }

    // Where the line still stands, the analyzer is back in local operation.
    if (row.What != Fault::CloseMidReply) {
        EXPECT_FALSE(Sim().Remote()) << context;
    }

    EXPECT_TRUE(UntouchedOrWhole(dir / "out.xml", "</TessigDocument>\n")) << ReadFile(dir / "out.xml");
    EXPECT_TRUE(UntouchedOrWhole(dir / "report.html", "</html>\n"));
    if (fs::exists(dir / "registry.xml")) {
        EXPECT_TRUE(UntouchedOrWhole(dir / "registry.xml", "</Registry>\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultMatrix, testing::ValuesIn(AllRows()), RowName);

}  // namespace
}  // namespace tessig_run_test
