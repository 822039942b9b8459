// The test suite's TESSIG_WAIT_SCALE_ON_PORTS=1 lets the wait scale act on a serial port only
// where every device the run may open is a pseudo-terminal (the suite's own simulator): a run
// or query that may open any other device keeps the analyzer's full waits, and says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TessigRunFixture.h"

namespace tessig_run_test {
namespace {

constexpr const char* kScaledOnPorts = " TESSIG_WAIT_SCALE=0.1 TESSIG_WAIT_SCALE_ON_PORTS=1";
constexpr const char* kIgnored = "TESSIG_WAIT_SCALE=0.1 is ignored";
constexpr const char* kScaled = "waits scaled by TESSIG_WAIT_SCALE=0.1 on a pseudo-terminal";

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(TessigRun, APortOnADeviceThatIsNoPseudoTerminalIgnoresBothWaitVariables) {
    Outcome run = Run("query --port 3", std::string("TESSIG_SERIAL_PORTS=3=/dev/null") + kScaledOnPorts);
    EXPECT_EQ(Occurrences(run.Err, kIgnored), 1u) << run.Err;
    EXPECT_NE(run.Err.find("/dev/null of port 3 is none"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find(kScaled), std::string::npos) << run.Err;
}

// The kind is the device's, wherever its name leads (a link as socat makes one).
TEST_F(TessigRun, APortOnALinkToThePseudoTerminalKeepsTheScale) {
    std::string device = StartSimulator("--model K40DP");
    ASSERT_FALSE(device.empty());
    std::filesystem::create_symlink(device, dir / "ttyV0");
    Outcome run = Run("query --port 3", "TESSIG_SERIAL_PORTS=" + Quote("3=" + (dir / "ttyV0").string()) + kScaledOnPorts);
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_EQ(Occurrences(run.Err, kScaled), 1u) << run.Err;
    EXPECT_EQ(run.Err.find(kIgnored), std::string::npos) << run.Err;
}

// A run without --port may open every mapped device: one that is no pseudo-terminal among them
// keeps the full waits for the whole run, which still finds the simulator and passes.
TEST_F(TessigRun, AScanThatMayOpenADeviceOtherThanAPseudoTerminalKeepsTheFullWaits) {
    std::string device = StartSimulator("--model K40DP --option discharge-delay=0");
    ASSERT_FALSE(device.empty());
    Outcome run = Run("perform --test 100", "TESSIG_SERIAL_PORTS=" + Quote("2=" + device + ";5=/dev/null") + kScaledOnPorts);
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_EQ(Occurrences(run.Err, kIgnored), 1u) << run.Err;
    EXPECT_NE(run.Err.find("/dev/null of port 5 is none"), std::string::npos) << run.Err;
}

}  // namespace
}  // namespace tessig_run_test
