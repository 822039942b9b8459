// Which devices may keep the waits shortened for tests and simulators: the far side of a
// pseudo-terminal (where the simulator answers) and nothing else, so that no setting shortens a
// real analyzer's waits or its operator's countdowns.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/serial/CommControl.h"
#include "platform/serial/PortMap.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/WaitScale.h"

namespace serial {
namespace {

namespace fs = std::filesystem;

class DeviceKindTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[256] = {};
        ASSERT_EQ(openpty(&mMaster, &mSlave, name, nullptr, nullptr), 0);
        mDevice = name;
        mFolder = fs::temp_directory_path() / ("tessig-device-kind-" + std::to_string(getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
    }
    void TearDown() override {
        ::close(mMaster);
        ::close(mSlave);
        fs::remove_all(mFolder);
    }
    int mMaster = -1;
    int mSlave = -1;
    std::string mDevice;
    fs::path mFolder;
};

TEST_F(DeviceKindTest, OnlyTheFarSideOfAPseudoTerminalCountsAsOne) {
    fs::create_symlink(mDevice, mFolder / "ttyV0");  // as socat names the simulator's line
    std::ofstream(mFolder / "plain") << "not a device";
    struct PathCase {
        const char* name;
        std::string path;
        bool pseudoTerminal;
    };
    const PathCase cases[] = {
        {"far side of a pseudo-terminal", mDevice, true},
        {"link to it", (mFolder / "ttyV0").string(), true},
        {"character device of another kind", "/dev/null", false},
        {"plain file", (mFolder / "plain").string(), false},
        {"folder", mFolder.string(), false},
        {"missing device", "/dev/tessig-no-such-device", false},
        {"no device", "", false},
    };
    for (const PathCase& c : cases) EXPECT_EQ(IsPseudoTerminal(c.path), c.pseudoTerminal) << c.name;

    EXPECT_TRUE(IsPseudoTerminal(mSlave));
    EXPECT_FALSE(IsPseudoTerminal(mMaster)) << "the simulator's own side is no serial line";
    int null = ::open("/dev/null", O_RDWR);
    EXPECT_FALSE(IsPseudoTerminal(null));
    ::close(null);
    EXPECT_FALSE(IsPseudoTerminal(-1));
}

// The scale is read from the environment once per process, and keeping the full waits lasts
// for the rest of it: each case runs in a child process of its own.
int ScaledSecondInAChild(const char* scale, bool openPseudoTerminal, bool keepFullWaits, const std::string& device) {
    pid_t child = fork();
    if (child == 0) {
        setenv("TESSIG_WAIT_SCALE", scale, 1);
        if (openPseudoTerminal) {
            setenv("TESSIG_SERIAL_PORTS", ("1=" + device).c_str(), 1);
            CommControl comm;
            comm.SetCommPort(1);
            comm.SetPortOpen(true);
            if (comm.Status() != kConnected) _exit(255);
        }
        if (keepFullWaits) ui::KeepFullWaits();
        // Milliseconds of a scaled second, in tenths (the exit status holds 0 to 254).
        _exit(ui::ScaledWait(1000) / 10);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) * 10;
}

// Opening the simulator's line keeps the scale; what the serial control does on opening any
// other terminal (keep the full waits) overrides it for the rest of the process.
TEST_F(DeviceKindTest, OnlyThePseudoTerminalKeepsTheScale) {
    EXPECT_EQ(ScaledSecondInAChild("0.1", false, false, mDevice), 100);
    EXPECT_EQ(ScaledSecondInAChild("0.1", true, false, mDevice), 100) << "the simulator's line keeps the scale";
    EXPECT_EQ(ScaledSecondInAChild("0.1", true, true, mDevice), 1000) << "a real device's waits are full";
}

}  // namespace
}  // namespace serial
