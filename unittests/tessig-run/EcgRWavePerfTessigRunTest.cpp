// The command-line host performing the R-wave detection and performance-wave tests with the
// operator's scripts, against the analyzer simulator on a serial port: the commands the
// analyzer received, the stored verdict and the printed report.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <fstream>
#include <string>
#include <vector>

#include "TessigRunFixture.h"
#include "support/SimulatorFixture.h"

namespace tessig_run_test {
namespace {

using Strings = std::vector<std::string>;

class WaveTessigRun : public SimulatorFixture, protected RunFixture {
protected:
    void SetUp() override {
        SimulatorFixture::SetUp();
        MakeFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        RemoveFolder();
        SimulatorFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    Outcome Perform(int testId, const std::string& config, const std::string& script,
                    const std::string& environment = "") {
        Write("config.xml", "<PlugInData PlugIn=\"VandrelK40\">" + config + "</PlugInData>");
        Write("script.txt", script);
        Outcome run = RunFixture::Run("perform --test " + std::to_string(testId) + " --port " +
                              std::to_string(SimulatorPortNumber()) +
                              " --config config.xml --operator script.txt --out out.xml --report report.txt",
                          environment, 90s);
        EXPECT_FALSE(run.TimedOut) << run.Out << run.Err;
        return run;
    }
    // The commands of the test, from "REMOTE" on.
    Strings TestCommands() {
        Strings all = SentCommands();
        return {std::find(all.begin(), all.end(), "REMOTE"), all.end()};
    }
    static Strings WithEnd(Strings commands) {
        for (const char* command : {"EXIT", "IDENT", "SN", "EXIT", "LOCAL"}) commands.push_back(command);
        return commands;
    }
};

constexpr const char* kPass = "press start\nwait-result\nverdict pass\npress next\n";
constexpr const char* kFail = "press start\nwait-result\nverdict fail\npress next\n";

TEST_F(WaveTessigRun, RWaveWidthStepsWithAPassVerdict) {
    Outcome run = Perform(700, "<Duration>1</Duration><Width>19</Width><Rate>80</Rate><AutoIncrement>1</AutoIncrement>",
                          kPass);
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
    EXPECT_EQ(TestCommands(), WithEnd({"REMOTE", "MODE=ECGPERF", "ECGAMPL=0.50", "EPFRWAVE=TRI,180,080",
                                       "EPFRWAVE=TRI,190,080", "EPFRWAVE=TRI,200,080"}));
    std::string document = ReadFile(dir / "out.xml");
    EXPECT_NE(document.find("Key=\"ECGR\""), std::string::npos) << document;
    EXPECT_NE(document.find("<Width>19</Width>"), std::string::npos) << document;
    std::string report = ReadFile(dir / "report.txt");
    EXPECT_NE(report.find("Width Auto Increment Duration"), std::string::npos) << report;
    EXPECT_NE(report.find("180 ms"), std::string::npos) << report;
}

TEST_F(WaveTessigRun, RWaveAmplitudeStepsWithAFailVerdict) {
    Outcome run = Perform(700, "<Duration>1</Duration><ECGAmplitude>17</ECGAmplitude><AutoIncrement>2</AutoIncrement>",
                          kFail);
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
    EXPECT_EQ(TestCommands(),
              WithEnd({"REMOTE", "MODE=ECGPERF", "ECGAMPL=4.50", "EPFRWAVE=TRI,160,060", "ECGAMPL=5.00"}));
}

// From the largest amplitude the first step still follows: "ECGAMPL=5.00" goes out at the start
// and once more after the first period, two periods in all.
TEST_F(WaveTessigRun, RWaveAmplitudeStepsFromTheLargestSimulateItTwice) {
    Outcome run = Perform(700, "<Duration>1</Duration><ECGAmplitude>18</ECGAmplitude><AutoIncrement>2</AutoIncrement>",
                          kPass);
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_EQ(TestCommands(),
              WithEnd({"REMOTE", "MODE=ECGPERF", "ECGAMPL=5.00", "EPFRWAVE=TRI,160,060", "ECGAMPL=5.00"}));
}

// The guide's first step names the width and amplitude as the user reads numbers, like the
// report; the analyzer and the stored document keep the point.
TEST_F(WaveTessigRun, RWaveStepFollowsTheUserLocaleWhileTheWireKeepsThePoint) {
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!german) GTEST_SKIP() << "no German locale on this machine";
    const std::string config = "<Duration>1</Duration><Width>0</Width><ECGAmplitude>0</ECGAmplitude>";
    // The guide in the terminal (into a file, as plain lines); the keyboard's input ends at once.
    Write("config.xml", "<PlugInData PlugIn=\"VandrelK40\">" + config + "</PlugInData>");
    Outcome shown = RunFixture::Run("perform --test 700 --port " + std::to_string(SimulatorPortNumber()) +
                                        " --config config.xml --interactive",
                                    "LC_ALL=de_DE.UTF-8", 90s);
    EXPECT_NE(shown.Out.find("1. Width and amplitude of ECG R-Wave is 8ms and 0,05mV respectively."),
              std::string::npos)
        << shown.Out << shown.Err;

    Outcome run = Perform(700, config, kPass, "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_EQ(TestCommands(), WithEnd({"REMOTE", "MODE=ECGPERF", "ECGAMPL=0.05", "EPFRWAVE=TRI,008,060"}));
    EXPECT_NE(ReadFile(dir / "out.xml").find("<ECGAmplitude>0</ECGAmplitude>"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "report.txt").find("0,05 mV"), std::string::npos);
}

// A stored width outside the table: the operator is told, nothing is sent, nothing judged.
TEST_F(WaveTessigRun, RWaveWithAWidthOutsideTheTableIsRefused) {
    // An index outside its table is refused when the configuration is loaded.
    Outcome run = Perform(700, "<Duration>1</Duration><Width>40</Width>", kPass);
    EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("\"Width\" holds \"40\""), std::string::npos) << run.Err;
    EXPECT_EQ(Sim().CountOf("REMOTE"), 0);
    EXPECT_EQ(run.Out.find("status: passed"), std::string::npos) << run.Out;
}

// A step the analyzer refuses ends the stepping with a word to the operator; the verdict on the
// periods that ran is still taken.
TEST_F(WaveTessigRun, RWaveRefusedStepEndsTheStepping) {
    Sim().ReplyError("EPFRWAVE=TRI,190,060", 27);
    Outcome run = Perform(700, "<Duration>1</Duration><Width>19</Width><AutoIncrement>1</AutoIncrement>", kPass);
    EXPECT_NE(run.Out.find("[message box]"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("error 27"), std::string::npos) << run.Out;
    EXPECT_EQ(TestCommands(), WithEnd({"REMOTE", "MODE=ECGPERF", "ECGAMPL=0.50", "EPFRWAVE=TRI,180,060",
                                       "EPFRWAVE=TRI,190,060"}));
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
}

TEST_F(WaveTessigRun, PerformanceWaveWithAPassAndAFailVerdict) {
    for (bool pass : {true, false}) {
        Sim().ClearLog();
        Outcome run = Perform(600, "<Duration>1</Duration><ECGAmplitude>0.5</ECGAmplitude><WaveType>203</WaveType>",
                              pass ? kPass : kFail);
        EXPECT_EQ(run.Exit, pass ? 0 : 1) << run.Out << run.Err;
        EXPECT_NE(run.Out.find(pass ? "status: passed" : "status: failed"), std::string::npos) << run.Out;
        EXPECT_EQ(TestCommands(), WithEnd({"REMOTE", "MODE=ECGPERF", "ECGAMPL=0.50", "EPFRWAVE=SQR,060,060"}));
        std::string document = ReadFile(dir / "out.xml");
        EXPECT_NE(document.find("Key=\"PERF\""), std::string::npos) << document;
        EXPECT_NE(document.find("<Wavename>Pulse 60 BPM</Wavename>"), std::string::npos) << document;
        EXPECT_NE(ReadFile(dir / "report.txt").find("Pulse 60 BPM"), std::string::npos);
    }
}

}  // namespace
}  // namespace tessig_run_test
