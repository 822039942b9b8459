// The "key=value" options shared by the program and the command-line host.
#include <gtest/gtest.h>

#include "analyzer-sim/Options.h"
#include "analyzer-sim/Protocol.h"
#include "analyzer-sim/Simulator.h"

using namespace analyzer_sim;

namespace {

// Every option here must apply without an error, and the checks below show where each lands:
// "type=2" becomes PulseType::Biphasic, "p2pc=-21.5" becomes the second phase's peak current, and
// "discharge-polls=-1" is kept as a negative count rather than refused.
TEST(OptionsTest, ValuesReachTheSimulator) {
    Simulator sim;
    std::string error;
    for (const char* option : {"model=K30D", "serial=30-777", "firmware=1.01", "type=2", "energy=199.5", "p1pw=5.5",
                               "p2pc=-21.5", "voltage=2000", "energy-out-of-range=1", "discharge-polls=-1",
                               "discharge-delay=250", "sensitivity=0.75", "reading-interval=40"}) {
        EXPECT_TRUE(ApplyOption(sim, option, error)) << option << ": " << error;
    }
    EXPECT_EQ(sim.Model(), AnalyzerModel::K30D);
    EXPECT_EQ(sim.SerialNumber(), "30-777");
    EXPECT_EQ(sim.FirmwareVersion(), "1.01");
    // Report() is read once after all options, so the checks see the combined effect of the whole
    // list.
    DischargeReport report = sim.Report();
    EXPECT_EQ(report.Type, PulseType::Biphasic);
    EXPECT_DOUBLE_EQ(report.Energy, 199.5);
    EXPECT_DOUBLE_EQ(report.Phase1.PulseWidth, 5.5);
    EXPECT_DOUBLE_EQ(report.Phase2.PeakCurrent, -21.5);
    EXPECT_DOUBLE_EQ(report.PeakVoltage, 2000);
    EXPECT_TRUE(report.EnergyOutOfRange);
    EXPECT_EQ(sim.AutoDischargePolls(), -1);
    EXPECT_EQ(sim.AutoDischargeDelayMs(), 250);
    EXPECT_EQ(sim.Pacer().Sensitivity, "0.75");
    EXPECT_EQ(sim.Pacer().StreamIntervalMs, 40);
}

// A field of the report in a form no well-behaved analyzer sends, for runs that check what a
// garbled or overflowing value does.
TEST(OptionsTest, AFieldTakesAnyText) {
    Simulator sim;
    std::string error;
    // "field=N:text" puts raw text at position N of the formatted report, counted from zero with
    // the type at 0; the expected line shows field 1 replacing the second value and field 7
    // extending the line past its six values, leaving position 6 empty.
    ASSERT_TRUE(ApplyOption(sim, "field=1:1e999", error)) << error;
    ASSERT_TRUE(ApplyOption(sim, "field=7:inf", error)) << error;
    EXPECT_EQ(FormatDischargeReport(sim.Report()), "1,1e999,1812,36.4,4.12,6.85,,inf");
    // The position must be a number and the colon must be present, or the option is refused.
    EXPECT_FALSE(ApplyOption(sim, "field=x:1", error));
    EXPECT_FALSE(ApplyOption(sim, "field=1", error));
}

TEST(OptionsTest, BadOptionsSayWhyAndChangeNothing) {
    // Each option is wrong in one way: an unknown model, a type out of range or not a number, an
    // empty or comma-decimal energy, a unit suffix, an unknown key, no '=', or a missing or bad
    // count after a colon.
    const char* bad[] = {"model=K50",      "type=0",          "type=x",      "energy=",      "energy=1,5",
                         "voltage=12V",    "nosuch=1",        "noequals",    "error=REMOTE", "error=REMOTE:x",
                         "delay=SN:",      "discharge-delay=-5", "energy-out-of-range=maybe", "reading-interval=-1",
                         "wave-lines=0",   "wave-lines=x",    "wave-lines=10:-1", "close=DWAVEDATA:x", "close=DWAVEDATA:-1"};
    for (const char* option : bad) {
        // A fresh Simulator for each option keeps one refused option from hiding a change made by
        // another; the checks compare against its defaults, K40DP and a discharge delay of 100.
        Simulator sim;
        DischargeReport before = sim.Report();
        std::string error;
        EXPECT_FALSE(ApplyOption(sim, option, error)) << option;
        EXPECT_FALSE(error.empty()) << option;
        EXPECT_EQ(sim.Model(), AnalyzerModel::K40DP) << option;
        EXPECT_DOUBLE_EQ(sim.Report().Energy, before.Energy) << option;
        EXPECT_EQ(sim.AutoDischargeDelayMs(), 100) << option;
    }
}

TEST(OptionsTest, ModelNames) {
    AnalyzerModel model;
    EXPECT_TRUE(ParseModel("K40DP", model));
    EXPECT_EQ(model, AnalyzerModel::K40DP);
    EXPECT_TRUE(ParseModel("K30D", model));
    EXPECT_EQ(model, AnalyzerModel::K30D);
    // Model names are matched case-sensitively, and an empty name is refused.
    EXPECT_FALSE(ParseModel("k30d", model));
    EXPECT_FALSE(ParseModel("", model));
}

TEST(OptionsTest, HelpNamesEveryKey) {
    std::string help = OptionHelp();
    // Each key is searched as two spaces, the key and a space, so "energy" is not found merely
    // inside "energy-out-of-range".
    for (const char* key : {"model", "energy", "p2pw", "discharge-polls", "silent", "error", "close", "merge"})
        EXPECT_NE(help.find(std::string("  ") + key + " "), std::string::npos) << key;
}

}  // namespace
