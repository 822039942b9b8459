// The command-line host run as a process, as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class TessigRun : public testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TESSIG_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "TESSIG_BIN_DIR is not set";
        binDir = bin;
        dir = fs::temp_directory_path() / ("tessig-run-test-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (simulatorPid > 0) {
            kill(simulatorPid, SIGTERM);
            waitpid(simulatorPid, nullptr, 0);
        }
        if (simulatorIn) fclose(simulatorIn);
        fs::remove_all(dir);
    }

    // Runs tessig-run with the arguments; the environment gets a registry of the test's own.
    Outcome Run(const std::string& arguments, const std::string& environment = "") {
        std::string command = "cd " + Quote(dir.string()) + " && env TESSIG_REGISTRY=" +
                              Quote((dir / "registry.xml").string()) + " TESSIG_LOG_DIR=" + Quote(dir.string()) +
                              " " + environment + " " + Quote((binDir / "tessig-run").string()) + " " + arguments +
                              " >" + Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string()) +
                              " </dev/null";
        int status = std::system(command.c_str());
        Outcome outcome;
        outcome.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.Out = ReadFile(dir / "out.txt");
        outcome.Err = ReadFile(dir / "err.txt");
        return outcome;
    }

    // Starts the analyzer simulator as a process of its own; returns its device path.
    std::string StartSimulator(const std::string& arguments = "") {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return "";
        simulatorPid = fork();
        if (simulatorPid == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            std::string program = (binDir / "analyzer-sim").string();
            std::string shell = Quote(program) + " --pty " + arguments;
            execl("/bin/sh", "sh", "-c", ("exec " + shell).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        simulatorIn = fdopen(toChild[1], "w");
        FILE* out = fdopen(fromChild[0], "r");
        char line[256] = {0};
        if (!out || !std::fgets(line, sizeof line, out)) return "";
        std::string path(line);
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
        return path;
    }

    fs::path binDir;
    fs::path dir;
    pid_t simulatorPid = -1;
    FILE* simulatorIn = nullptr;
};

TEST_F(TessigRun, ListsTheCatalogue) {
    Outcome run = Run("list");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_NE(run.Out.find("  100  "), std::string::npos) << run.Out;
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
    std::string device = StartSimulator("--model K40DP --serial 4711");
    ASSERT_FALSE(device.empty());
    Outcome run = Run("perform --test 100 --port 2", "TESSIG_SERIAL_PORTS=" + Quote("2=" + device));
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("VANDREL K40DP"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("4711"), std::string::npos) << run.Out;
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
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("toolbar item 301 is not enabled"), std::string::npos) << run.Err;
    EXPECT_NE(run.Out.find("navigation: 2"), std::string::npos) << run.Out;
}

struct ErrorCase {
    const char* name;
    const char* arguments;
    const char* environment;
    int exit;
};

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
                    ErrorCase{"MalformedScript", "perform --test 100 --simulator --operator bad-script.txt", "", 5},
                    ErrorCase{"NoAnalyzer", "perform --test 100 --port 9", "TESSIG_SERIAL_PORTS=9=/dev/tessig-none", 6}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

}  // namespace
