// The command-line host performing the charge-time and battery-capacity tests on its built-in
// simulator, with short settings (one window of two discharges).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TessigRunFixture.h"

namespace fs = std::filesystem;

namespace {

// A file that could not be opened gives an empty string, so the finds in the tests then fail
// instead of throwing.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TimedDefibRun : public testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TESSIG_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "TESSIG_BIN_DIR is not set";
        binDir = bin;
        // The pid and the test's name keep parallel processes and separate tests out of each
        // other's folders. remove_all first clears anything left by an earlier run with the same
        // name.
        dir = fs::temp_directory_path() / ("tessig-run-timed-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs tessig-run in the test's folder with a registry of its own; returns the exit code.
    int Run(const std::string& arguments) {
        // The cd makes relative paths such as config.xml and --out charge.xml land in the folder.
        // Stdin from /dev/null keeps the tool from waiting on input, and both output streams go to
        // files that are read back after the run.
        std::string command = "cd '" + dir.string() + "' && env TESSIG_REGISTRY='" + (dir / "registry.xml").string() +
                              "' TESSIG_LOG_DIR='" + dir.string() + "' " + tessig_run_test::kShortWaits + " '" +
                              (binDir / "tessig-run").string() + "' " + arguments + " >out.txt 2>err.txt </dev/null";
        int status = std::system(command.c_str());
        out = ReadText(dir / "out.txt");
        err = ReadText(dir / "err.txt");
        // A run that did not exit normally, for example one killed by a signal, returns -1 rather
        // than any exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path binDir, dir;
    std::string out, err;
};

TEST_F(TimedDefibRun, ChargeTimeTestOnTheBuiltInSimulator) {
    // The CHTI key must appear both in the printed output and as a Key attribute in the saved
    // document.
    ASSERT_EQ(Run("perform --test 200 --simulator --sim-option charge-time=5.3 --out charge.xml"), 0) << out << err;
    EXPECT_NE(out.find("status: passed"), std::string::npos) << out;
    EXPECT_NE(out.find("CHTI"), std::string::npos) << out;
    EXPECT_NE(out.find("test done: yes"), std::string::npos) << out;
    EXPECT_NE(ReadText(dir / "charge.xml").find("Key=\"CHTI\""), std::string::npos);
}

TEST_F(TimedDefibRun, BatteryCapacityTestOfOneShortWindow) {
    // Two discharges per minute with two in total make one window of two discharges, and
    // LoadCheckValue 0 keeps the internal load.
    std::ofstream(dir / "config.xml") << "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>200</PresetEnergy>"
                                         "<DiscPerMin>2</DiscPerMin><TotalDisc>2</TotalDisc>"
                                         "<LoadCheckValue>0</LoadCheckValue></PlugInData>";
    ASSERT_EQ(Run("perform --test 1500 --simulator --config config.xml --sim-option charge-time=4.5 "
                  "--sim-option discharge-schedule=50,50 --out battery.xml"),
              0)
        << out << err;
    EXPECT_NE(out.find("status: passed"), std::string::npos) << out;
    EXPECT_NE(out.find("CHTI2"), std::string::npos) << out;
    std::string document = ReadText(dir / "battery.xml");
    EXPECT_NE(document.find("Key=\"CHTI1\""), std::string::npos);
    EXPECT_NE(document.find("Key=\"CHTI2\""), std::string::npos);
}

}  // namespace
