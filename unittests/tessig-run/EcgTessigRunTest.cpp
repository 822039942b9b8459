// The command-line host performing the ECG tests judged by the operator, with verdict scripts
// (or keys) on its built-in simulator.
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

class EcgTessigRun : public testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TESSIG_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "TESSIG_BIN_DIR is not set";
        program = fs::path(bin) / "tessig-run";
        dir = fs::temp_directory_path() / ("tessig-run-ecg-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs tessig-run in the test's folder with a registry of its own; returns its exit code.
    int Run(const std::string& arguments) {
        std::string command = "cd '" + dir.string() + "' && env TESSIG_REGISTRY=registry.xml TESSIG_LOG_DIR=. '" +
                              program.string() + "' " + arguments + " >out.txt 2>err.txt </dev/null";
        int status = std::system(command.c_str());
        out = Read("out.txt") + Read("err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path program;
    fs::path dir;
    std::string out;
};

TEST_F(EcgTessigRun, ArrhythmiaWithAFailVerdict) {
    Write("arr.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration><ArrType>154</ArrType></PlugInData>");
    Write("fail.txt", "press start\nwait-result\nverdict fail\npress next\n");
    EXPECT_EQ(Run("perform --test 500 --simulator --config arr.xml --operator fail.txt --out out.xml --report r.txt"), 1)
        << out;
    EXPECT_NE(out.find("status: failed"), std::string::npos) << out;
    EXPECT_NE(out.find("test done: yes"), std::string::npos) << out;
    std::string document = Read("out.xml");
    EXPECT_NE(document.find("Key=\"ARR\""), std::string::npos) << document;
    EXPECT_NE(document.find("<ArrType>154</ArrType>"), std::string::npos) << document;
    EXPECT_NE(Read("r.txt").find("Atrioventricular Sequential"), std::string::npos);
}

}  // namespace

namespace tessig_run_test {
namespace {

// The noise runs until the operator's Stop, given at the keys once the analyzer has taken the
// noise's amplitude, its last command (a Stop while the commands are still being sent ends the
// run without a result); then the verdict and Next.
TEST_F(TessigRun, NoiseImmunityUntilStopWithAPassVerdict) {
    Child child = Start("perform --test 1200 --simulator --interactive --out out.xml", "TESSIG_TRACE=1", true);
    ASSERT_TRUE(Keys(child, "s"));
    ASSERT_TRUE(WaitForOutput(child, Accepted("NOISEAMPL"), true)) << ReadFile(dir / "err.txt");
    Outcome run = StopAndGoOn(child, "P");
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(ReadFile(dir / "out.xml").find("Key=\"PNI\""), std::string::npos);
}

}  // namespace
}  // namespace tessig_run_test
