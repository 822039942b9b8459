// The charge-time and battery-capacity runs' side of the analyzer: the charge time in the last
// field of the discharge report, a charge that timed out, discharges on a schedule with a
// report of their own each, and the escape character acknowledged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinePeer.h"
#include "analyzer-sim/Options.h"
#include "analyzer-sim/Protocol.h"
#include "analyzer-sim/Simulator.h"

using namespace analyzer_sim;
using ms = std::chrono::milliseconds;

namespace {

class ChargeTimeTest : public ::testing::Test {
protected:
    void SetUp() override { peer.emplace(LinePeer::OpenDevice(sim.StartPty())); }
    // Polls once and returns the report line that follows the "*".
    std::string PollReport() {
        peer->Write("DREADY\r");
        std::string both = peer->ReadLines(2);
        EXPECT_EQ(both.substr(0, 3), "*\r\n");
        return both.size() > 3 ? both.substr(3) : std::string();
    }
    Simulator sim;
    std::optional<LinePeer> peer;
};

DischargeReport WithChargeTime(PulseType type, std::optional<double> seconds, bool timedOut = false, int width = 0) {
    DischargeReport report;
    report.Type = type;
    report.ChargeTime = seconds;
    report.ChargeTimedOut = timedOut;
    report.ChargeTimeWidth = width;
    return report;
}

TEST(ChargeTimeReport, ChargeTimeEndsTheReport) {
    struct Case {
        const char* Name;
        DischargeReport Report;
        const char* Text;
    };
    const Case cases[] = {
        {"without a charge time the report is the energy test's", WithChargeTime(PulseType::Monophasic, std::nullopt),
         "1,150.2,1812,36.4,4.12,6.85"},
        {"monophasic: two unused fields, then field 8", WithChargeTime(PulseType::Monophasic, 5.3),
         "1,150.2,1812,36.4,4.12,6.85,0,0,5.3"},
        {"biphasic: field 12 after the phase values", WithChargeTime(PulseType::Biphasic, 12.25),
         "2,150.2,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00,12.2"},
        {"a charge that timed out", WithChargeTime(PulseType::Monophasic, std::nullopt, true),
         "1,150.2,1812,36.4,4.12,6.85,0,0,XX.X"},
        {"the battery test's seven characters", WithChargeTime(PulseType::Monophasic, 5.3, false, 7),
         "1,150.2,1812,36.4,4.12,6.85,0,0,0005.30"},
        {"the battery test's seven characters, biphasic", WithChargeTime(PulseType::Biphasic, 12.25, false, 7),
         "2,150.2,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00,0012.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDischargeReport(c.Report), c.Text) << c.Name;
}

TEST_F(ChargeTimeTest, ScheduledDischargesComeAfterTheirPollsWithTheQueuedReports) {
    sim.SetDischargeSchedule({30, 30, 30});
    sim.QueueReports({WithChargeTime(PulseType::Monophasic, 4.1), WithChargeTime(PulseType::Biphasic, 4.2)});
    sim.SetReport(WithChargeTime(PulseType::Monophasic, 4.3));
    EXPECT_EQ(PollReport(), "1,150.2,1812,36.4,4.12,6.85,0,0,4.1\r\n");
    EXPECT_EQ(PollReport(), "2,150.2,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00,4.2\r\n");
    EXPECT_EQ(PollReport(), "1,150.2,1812,36.4,4.12,6.85,0,0,4.3\r\n");
    EXPECT_EQ(sim.ScheduledDischargesLeft(), 0u);
    // The schedule is used up: the next poll waits for a discharge that nobody makes.
    EXPECT_EQ(peer->Ask("DREADY\r"), "*\r\n");
    EXPECT_EQ(peer->ReadFor(ms(200)), "");
    EXPECT_TRUE(sim.AwaitingDischarge());
    EXPECT_EQ(sim.DischargesReported(), 3);
}

TEST_F(ChargeTimeTest, EscapeBeforeAScheduledDischargeKeepsItForTheNextPoll) {
    sim.SetDischargeSchedule({400});
    EXPECT_EQ(peer->Ask("DREADY\r"), "*\r\n");
    peer->Write("\x1b\r");
    ASSERT_TRUE(sim.WaitForCommand("\x1b", ms(2000)));
    EXPECT_EQ(peer->ReadFor(ms(600)), "*\r\n");  // confirmed; the discharge does not come
    EXPECT_EQ(sim.ScheduledDischargesLeft(), 1u);
    EXPECT_EQ(PollReport(), "1,150.2,1812,36.4,4.12,6.85\r\n");
}

TEST_F(ChargeTimeTest, OptionsSetTheChargeTimeTheTimeOutAndTheSchedule) {
    std::string error;
    ASSERT_TRUE(ApplyOption(sim, "charge-time=7.5", error)) << error;
    EXPECT_EQ(sim.Report().ChargeTime, 7.5);
    ASSERT_TRUE(ApplyOption(sim, "charge-timeout=1", error)) << error;
    EXPECT_TRUE(sim.Report().ChargeTimedOut);
    ASSERT_TRUE(ApplyOption(sim, "discharge-schedule=20,40", error)) << error;
    EXPECT_EQ(sim.ScheduledDischargesLeft(), 2u);
    EXPECT_FALSE(ApplyOption(sim, "discharge-schedule=20,x", error));
    EXPECT_FALSE(ApplyOption(sim, "charge-time=soon", error));
    // "ESC" names the escape character in a fault.
    ASSERT_TRUE(ApplyOption(sim, "reply=ESC:!0003", error)) << error;
    EXPECT_EQ(peer->Ask("\x1b\r"), "!0003\r\n");
}

// Whole report lines for the next discharges, an empty one standing for the report set so far:
// a run that meets a short report after a good one.
TEST_F(ChargeTimeTest, QueuedReportLinesComeInTurnThenTheReport) {
    std::string error;
    ASSERT_TRUE(ApplyOption(sim, "energy=200", error)) << error;
    ASSERT_TRUE(ApplyOption(sim, "queue-reports=;1", error)) << error;
    EXPECT_EQ(PollReport(), "1,200.0,1812,36.4,4.12,6.85\r\n");
    EXPECT_EQ(PollReport(), "1\r\n");
    EXPECT_EQ(PollReport(), "1,200.0,1812,36.4,4.12,6.85\r\n");
}

// The built-in simulator answers each test in the form of its mode: the charge-time and battery
// tests get a charge time (so that a run of them measures one), the sync test a shock that was
// not synchronised until a sync time is given; the other tests keep the default report.
TEST(TestProfile, EachTestGetsTheReportOfItsMode) {
    struct Case {
        int Test;
        std::vector<std::string> Options;
        const char* Report;
    };
    const Case cases[] = {
        {100, {}, "1,150.2,1812,36.4,4.12,6.85"},
        {200, {}, "1,150.2,1812,36.4,4.12,6.85,0,0,5.3"},
        {200, {"charge-time=7.5"}, "1,150.2,1812,36.4,4.12,6.85,0,0,7.5"},
        {200, {"type=2"}, "2,150.2,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00,5.3"},
        {1500, {}, "1,150.2,1812,36.4,4.12,6.85,0,0,0005.30"},
        {1500, {"charge-timeout=1"}, "1,150.2,1812,36.4,4.12,6.85,0,0,XX.X"},
        {300, {}, "1,150.2,1812,36.4,4.12,6.85,X"},
        {300, {"sync-time=40"}, "1,150.2,1812,36.4,4.12,6.85,40"},
        {1600, {}, "1,150.2,1812,36.4,4.12,6.85"},
    };
    for (const auto& c : cases) {
        Simulator sim;
        std::string error;
        ASSERT_TRUE(ApplyOption(sim, "test=" + std::to_string(c.Test), error)) << error;
        for (const auto& option : c.Options) ASSERT_TRUE(ApplyOption(sim, option, error)) << error;
        EXPECT_EQ(FormatDischargeReport(sim.Report()), c.Report) << c.Test;
    }
    Simulator sim;
    std::string error;
    EXPECT_FALSE(ApplyOption(sim, "test=charge", error));
}

}  // namespace
