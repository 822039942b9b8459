#pragma once
// The command-line host run as a process, as a user runs it: in a folder of the test's own,
// with a registry of its own, its output in files, and a limit on how long it may take (a run
// past the limit is killed and reported as timed out, so that a hang fails the test instead of
// holding up the suite). A test may start the analyzer simulator as a process of its own.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tessig_run_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Outcome {
    int Exit = -1;        // the exit code; -1 when it ended by a signal or was killed
    bool TimedOut = false;
    double Seconds = 0;
    std::string Out;
    std::string Err;
};

// The runs wait a tenth of the analyzer's reply time and of the plug-in's countdowns: every
// timer still runs out, in its order, without the suite sitting out seconds. The suite run
// with TESSIG_WAIT_SCALE=1 in its environment gives its runs the full waits (a shell word: the
// runs start through sh). The suite's analyzer on a serial port is its own simulator on a
// pseudo-terminal, so the scale is let act there too, as it does for the built-in simulator.
inline constexpr const char* kShortWaits =
    "TESSIG_WAIT_SCALE=\"${TESSIG_WAIT_SCALE:-0.1}\" TESSIG_WAIT_SCALE_ON_PORTS=1";

// The energy run with an enabled ENGY limit that the simulator's 150.2 J passes.
inline constexpr const char* kEnergyLimit =
    "<Configuration><PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>150</PresetEnergy><ECGType>Off</ECGType>"
    "<LoadCheckValue>0</LoadCheckValue><AutoAdvance>0</AutoAdvance><TestGuideSettings Flags=\"0\"/></PlugInData>"
    "<ExpectedResult><Standard AlphaName=\"VK40\" CompleteName=\"Bench limits\" Flags=\"1\">"
    "<Limit Key=\"ENGY\" Unit=\"J\"><High Enabled=\"1\" Value=\"200.5\"/><Low Enabled=\"1\" Value=\"50\"/></Limit>"
    "</Standard></ExpectedResult></Configuration>";

std::string ReadFile(const fs::path& path);
// The line of a run's closing lines that shows the measurement of that key.
std::string RowOf(const std::string& out, const std::string& key);
// A text quoted for the shell.
std::string Quote(const std::string& text);

// A started process: its id and, when asked for, the writing end of its standard input.
struct Child {
    pid_t Pid = -1;
    int In = -1;
    std::chrono::steady_clock::time_point Started;
};

class RunFixture {
public:
    // The folder the runs start in (made afresh) and the build's programs.
    void MakeFolder(const std::string& name);
    void RemoveFolder();

    // Starts tessig-run with the arguments (shell words) and extra environment ("NAME=value"
    // words). Standard input is a pipe the test writes to (stdinPipe) or /dev/null.
    Child Start(const std::string& arguments, const std::string& environment = "", bool stdinPipe = false);
    // Whether it is still running (it is not reaped: Wait still gets its exit code).
    static bool Running(const Child& child);
    // Waits for it, up to the limit; past it the process is killed.
    Outcome Wait(Child& child, std::chrono::seconds limit = 120s);
    Outcome Run(const std::string& arguments, const std::string& environment = "",
                std::chrono::seconds limit = 120s) {
        Child child = Start(arguments, environment);
        return Wait(child, limit);
    }
    // What the running process has written to stdout so far.
    std::string OutSoFar() const { return ReadFile(dir / "out.txt"); }
    // Waits until what the running process has written to stdout (to stderr with `fromErr`)
    // satisfies the condition; false when the process ended or the limit passed first. An
    // operator who acts on what the run has shown, rather than after a guessed time, acts at
    // the same point of the run however loaded the machine is.
    bool WaitForOutput(const Child& child, const std::function<bool(const std::string&)>& shown,
                       bool fromErr = false, std::chrono::seconds limit = 60s) const;
    bool WaitForOutput(const Child& child, const std::string& text, bool fromErr = false,
                       std::chrono::seconds limit = 60s) const {
        return WaitForOutput(
            child, [&](const std::string& out) { return out.find(text) != std::string::npos; }, fromErr, limit);
    }
    // Types keys into the standard input of a process started with a pipe (--interactive).
    static bool Keys(const Child& child, const std::string& keys);
    // On the wire trace (TESSIG_TRACE=1, on stderr): the analyzer has accepted the command (the
    // first one sent that starts with the text) with "*".
    static std::function<bool(const std::string&)> Accepted(const std::string& command);
    // The operator at the keys of a run that goes on until Stop, once it has reached the point
    // the test waited for: Stop, the verdict's key ("P" or "F", where the view takes one) once
    // the view offers it, then Next once it is enabled; the program's outcome.
    Outcome StopAndGoOn(Child& child, const std::string& verdictKey = "");

    fs::path binDir;
    fs::path dir;
};

// The fixture of the plain tessig-run tests.
class TessigRun : public testing::Test, protected RunFixture {
protected:
    using RunFixture::Run;  // not testing::Test's own
    void SetUp() override;
    void TearDown() override;

    // Starts the analyzer simulator as a process of its own; returns its device path.
    std::string StartSimulator(const std::string& arguments = "");

    pid_t simulatorPid = -1;
    FILE* simulatorIn = nullptr;
};

}  // namespace tessig_run_test
