// A port whose device cannot be opened: the run and the query end as no analyzer answered
// (exit 6: the port is among what that message has one check), and name the device and why it
// could not be opened instead of sending the operator to look at the analyzer.
#include <gtest/gtest.h>

#include <string>

#include "TessigRunFixture.h"

namespace tessig_run_test {
namespace {

struct UnopenedCase {
    const char* Name;
    const char* Arguments;
    const char* Device;
    const char* Reason;
};

void PrintTo(const UnopenedCase& c, std::ostream* out) { *out << c.Name; }

class UnopenedPort : public TessigRun, public testing::WithParamInterface<UnopenedCase> {};

TEST_P(UnopenedPort, NamesTheDeviceAndWhyItCouldNotBeOpened) {
    const UnopenedCase& c = GetParam();
    Outcome run = Run(c.Arguments, std::string("TESSIG_SERIAL_PORTS=3=") + c.Device);
    EXPECT_EQ(run.Exit, 6) << run.Out << run.Err;
    const std::string named = std::string("the serial device ") + c.Device + " of port 3 cannot be opened (" + c.Reason + ")";
    EXPECT_NE(run.Err.find(named), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("TESSIG_SERIAL_PORTS"), std::string::npos) << run.Err;
    // Not the advice for an analyzer that is there and silent.
    EXPECT_EQ(run.Err.find("switched on"), std::string::npos) << run.Err;
    EXPECT_LT(run.Seconds, 30) << "a device that cannot be opened fails at once";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, UnopenedPort,
    testing::Values(UnopenedCase{"RunOnAMissingDevice", "perform --test 100 --port 3", "/dev/tessig-nonexistent",
                                 "No such file or directory"},
                    UnopenedCase{"QueryOfAMissingDevice", "query --port 3", "/dev/tessig-nonexistent",
                                 "No such file or directory"},
                    UnopenedCase{"RunOnADeviceThatIsNoTerminal", "perform --test 100 --port 3", "/dev/null",
                                 "it is not a terminal, so no serial line"},
                    UnopenedCase{"QueryOfADeviceThatIsNoTerminal", "query --port 3", "/dev/null",
                                 "it is not a terminal, so no serial line"}),
    [](const testing::TestParamInfo<UnopenedCase>& info) { return std::string(info.param.Name); });

// A scan over a device that cannot be opened and one where no analyzer answers names the first
// and gives the second the advice for a silent analyzer.
TEST_F(TessigRun, AScanNamesTheUnopenedDeviceAndAdvisesOnTheSilentOne) {
    std::string quiet = StartSimulator("--option silent=");
    ASSERT_FALSE(quiet.empty());
    Outcome run = Run("perform --test 100", "TESSIG_SERIAL_PORTS=" + Quote("3=/dev/null;4=" + quiet));
    EXPECT_EQ(run.Exit, 6) << run.Out << run.Err;
    size_t named = run.Err.find("the serial device /dev/null of port 3 cannot be opened");
    size_t others = run.Err.find("on the other ports, check that the analyzer is switched on");
    EXPECT_NE(named, std::string::npos) << run.Err;
    EXPECT_NE(others, std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find(quiet + " of port 4"), std::string::npos) << "the silent device opened: " << run.Err;
}

}  // namespace
}  // namespace tessig_run_test
