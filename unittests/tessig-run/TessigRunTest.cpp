// The command-line host run as a process, as a user runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TessigRunFixture.h"
#include "support/TestTypeIds.h"

namespace tessig_run_test {
namespace {

// Every test type of the catalogue, one a line by its id, and no template left out.
TEST_F(TessigRun, ListsTheCatalogue) {
    Outcome run = Run("list");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    std::istringstream lines(run.Out);
    std::vector<int> ids;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        int id = 0;
        if (words >> id) ids.push_back(id);
    }
    std::vector<int> all;
    for (int32_t id : vandrel::test::TestTypeIds()) all.push_back(id);
    EXPECT_EQ(ids, all) << run.Out;
    EXPECT_EQ(run.Err.find("not registered"), std::string::npos) << run.Err;
}

TEST_F(TessigRun, PerformsTheEnergyTestOnTheBuiltInSimulator) {
    Outcome run = Run("perform --test 100 --simulator --out energy.xml --report energy.html");
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
    std::string document = ReadFile(dir / "energy.xml");
    EXPECT_NE(document.find("<ResultItem"), std::string::npos);
    EXPECT_NE(document.find("<Measurement"), std::string::npos);
    EXPECT_NE(document.find("<Waveform"), std::string::npos);
    EXPECT_NE(document.find("<PlugInData"), std::string::npos);
    std::string report = ReadFile(dir / "energy.html");
    EXPECT_NE(report.find("<table"), std::string::npos);
    EXPECT_NE(report.find("<svg"), std::string::npos);

    // The saved document loads back into fresh elements.
    Outcome load = Run("load energy.xml --report again.txt");
    ASSERT_EQ(load.Exit, 0) << load.Out << load.Err;
    EXPECT_NE(load.Out.find("status: passed"), std::string::npos) << load.Out;
    EXPECT_FALSE(ReadFile(dir / "again.txt").empty());
}

TEST_F(TessigRun, AFailedRunExitsWithOne) {
    Outcome run = Run("perform --test 100 --simulator --sim-option energy-out-of-range=1");
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
}

TEST_F(TessigRun, PerformsAgainstASimulatorProcessOnAMappedPort) {
    // The simulated operator discharges at once: the test is about the mapped port.
    std::string device = StartSimulator("--model K40DP --serial 4711 --option discharge-delay=0");
    ASSERT_FALSE(device.empty());
    Outcome run = Run("perform --test 100 --port 2", "TESSIG_SERIAL_PORTS=" + Quote("2=" + device));
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("VANDREL K40DP"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("4711"), std::string::npos) << run.Out;
}

// The wait scale is for the built-in simulator: a run on a serial port keeps the analyzer's
// full waits, and says once that the scale was ignored. Here the charge-time test's 5 s warning
// before charging is still counting when the operator stops the run, as soon as the analyzer
// has taken the mode that precedes it (at the scale of 0.01 it would have ended after 50 ms and
// the discharge been polled for).
TEST_F(TessigRun, ARunOnASerialPortKeepsTheFullCountdownDespiteTheWaitScale) {
    std::string device = StartSimulator("--model K40DP --option discharge-delay=0");
    ASSERT_FALSE(device.empty());
    Child child = Start("perform --test 200 --port 2 --interactive",
                        "TESSIG_SERIAL_PORTS=" + Quote("2=" + device) +
                            " TESSIG_WAIT_SCALE=0.01 TESSIG_WAIT_SCALE_ON_PORTS= TESSIG_TRACE=1",
                        true);
    ASSERT_TRUE(Keys(child, "s"));
    ASSERT_TRUE(WaitForOutput(child, Accepted("MODE"), true)) << ReadFile(dir / "err.txt");
    ASSERT_TRUE(Keys(child, "t"));
    // The keyboard's end aborts the guide once the run has stopped.
    close(child.In);
    child.In = -1;
    Outcome run = Wait(child, 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("MODE"), std::string::npos) << "the run reached its countdown: " << run.Err;
    EXPECT_EQ(run.Err.find("DREADY"), std::string::npos) << "the countdown was shortened: " << run.Err;
    const std::string note = "TESSIG_WAIT_SCALE=0.01 is ignored";
    size_t at = run.Err.find(note);
    EXPECT_NE(at, std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find(note, at + 1), std::string::npos) << "said once: " << run.Err;
    EXPECT_NE(run.Err.find("--simulator"), std::string::npos) << run.Err;
}

TEST_F(TessigRun, QueriesOnePort) {
    std::string device = StartSimulator("--model K30D --serial 99");
    ASSERT_FALSE(device.empty());
    Outcome run = Run("query --port 5", "TESSIG_SERIAL_PORTS=" + Quote("5=" + device));
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("Vandrel K30D/K40DP"), std::string::npos) << run.Out;
}

TEST_F(TessigRun, ScriptedOperatorMarksTheTestNotApplicable) {
    // A stored configuration whose guide offers the N/A item.
    std::ofstream(dir / "config.xml") << "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>200</PresetEnergy>"
                                         "<ECGType>Off</ECGType><LoadCheckValue>0</LoadCheckValue>"
                                         "<AutoAdvance>0</AutoAdvance><TestGuideSettings Flags=\"2\"/></PlugInData>";
    std::ofstream(dir / "na.txt") << "# the operator marks the element N/A\npress na\n";
    Outcome run = Run("perform --test 100 --simulator --config config.xml --operator na.txt --out na.xml");
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: not applicable"), std::string::npos) << run.Out;
    EXPECT_NE(ReadFile(dir / "na.xml").find("<PresetEnergy>200</PresetEnergy>"), std::string::npos);
}

TEST_F(TessigRun, AScriptThatEndsEarlyStillLeavesTheGuide) {
    // N/A is not offered by the default configuration: the press gives up, and the ended
    // script leaves the guide with Abort since Next is not enabled before a run.
    std::ofstream(dir / "na.txt") << "press na\n";
    Outcome run = Run("perform --test 100 --simulator --operator na.txt");
    EXPECT_EQ(run.Exit, 8) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("script line 1: press na: na is not enabled and no run is going on; going on"), std::string::npos) << run.Err;
    EXPECT_NE(run.Out.find("navigation: 2"), std::string::npos) << run.Out;
}

TEST_F(TessigRun, APressWaitsForItsItemOnlyAsLongAsTheOperatorsPatience) {
    // The run waits for a discharge that never comes; Next stays disabled all the while. The
    // press gives up after the patience set on the command line, and the script's Stop ends
    // the run.
    std::ofstream(dir / "impatient.txt")
        << "press start\nwait-status Test in progress 60\npress next\npress stop\nwait-result\n";
    Outcome run = Run("perform --test 100 --simulator --sim-option discharge-polls=-1 "
                      "--operator impatient.txt --patience 0.5 --out stopped.xml");
    EXPECT_EQ(run.Exit, 8) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("script line 3: press next: next is not enabled (waited as long as --patience); going on"), std::string::npos) << run.Err;
    EXPECT_LT(run.Seconds, 10) << "the press waited out the default patience";
    EXPECT_NE(run.Out.find("test done: no"), std::string::npos) << run.Out;
    EXPECT_EQ(ReadFile(dir / "stopped.xml").find("<Measurement"), std::string::npos) << "a stopped run measured nothing";
}

struct ErrorCase {
    const char* name;
    const char* arguments;
    const char* environment;
    int exit;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class TessigRunErrors : public TessigRun, public testing::WithParamInterface<ErrorCase> {};

TEST_P(TessigRunErrors, EndsWithAOneLineMessageAndItsExitCode) {
    std::ofstream(dir / "broken.xml") << "<TessigDocument><TestElement";
    std::ofstream(dir / "bad-script.txt") << "press start\nfly away\n";
    Outcome run = Run(GetParam().arguments, GetParam().environment);
    EXPECT_EQ(run.Exit, GetParam().exit) << run.Out << run.Err;
    ASSERT_FALSE(run.Err.empty());
    EXPECT_EQ(run.Err.rfind("tessig-run: ", 0), 0u) << run.Err;
    EXPECT_EQ(run.Err.find("terminate called"), std::string::npos) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TessigRunErrors,
    testing::Values(ErrorCase{"UnknownCommand", "fly", "", 2},
                    ErrorCase{"UnknownTestType", "perform --test 150 --simulator", "", 4},
                    ErrorCase{"MissingPlugIn", "list", "TESSIG_PLUGIN_DIR=/nonexistent", 3},
                    ErrorCase{"MalformedDocument", "load broken.xml", "", 5},
                    ErrorCase{"PatienceOutOfRange", "perform --test 100 --simulator --patience 0", "", 2},
                    ErrorCase{"MalformedScript", "perform --test 100 --simulator --operator bad-script.txt", "", 5},
                    ErrorCase{"NoAnalyzer", "perform --test 100 --port 9", "TESSIG_SERIAL_PORTS=9=/dev/tessig-none", 6},
                    ErrorCase{"MissingConfiguration", "perform --test 100 --simulator --config none.xml", "", 9},
                    ErrorCase{"ConfigurationThatIsAFolder", "perform --test 100 --simulator --config .", "", 9},
                    ErrorCase{"MissingScript", "perform --test 100 --simulator --operator none.txt", "", 9},
                    ErrorCase{"MissingDocument", "load none.xml", "", 9}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// A wrong command line says what is wrong in one line and where the usage is, not the whole
// usage under it.
TEST_F(TessigRun, AUsageErrorIsItsLineAndWhereTheHelpIs) {
    Outcome run = Run("perform --test 100 --simulator --colour red");
    EXPECT_EQ(run.Exit, 2) << run.Out << run.Err;
    EXPECT_EQ(run.Err, "tessig-run: unknown option \"--colour\"\nsee `tessig-run --help`\n");
}

// Messages that say what went wrong say what to do about it.
TEST_F(TessigRun, MessagesSayWhatToDo) {
    Outcome noDevice = Run("perform --test 100 --port 3", "TESSIG_SERIAL_PORTS=1=/dev/null");
    EXPECT_EQ(noDevice.Exit, 6) << noDevice.Out << noDevice.Err;
    EXPECT_NE(noDevice.Err.find("no serial device stands behind port 3: map one with TESSIG_SERIAL_PORTS="),
              std::string::npos)
        << noDevice.Err;
    EXPECT_NE(noDevice.Err.find("or use --simulator"), std::string::npos) << noDevice.Err;

    std::string quiet = StartSimulator("--option silent=");
    ASSERT_FALSE(quiet.empty());
    Outcome silent = Run("perform --test 100 --port 9", "TESSIG_SERIAL_PORTS=" + Quote("9=" + quiet));
    EXPECT_EQ(silent.Exit, 6) << silent.Out << silent.Err;
    for (const char* advice : {"no analyzer answered", "switched on", "cable", "--port N", "remote setting"})
        EXPECT_NE(silent.Err.find(advice), std::string::npos) << advice << ": " << silent.Err;

    Outcome missing = Run("perform --test 100 --simulator --config none.xml");
    EXPECT_EQ(missing.Exit, 9) << missing.Out << missing.Err;
    EXPECT_NE(missing.Err.find("cannot read the configuration none.xml: No such file or directory"), std::string::npos)
        << missing.Err;
}

}  // namespace
}  // namespace tessig_run_test
