// Nothing passes without a measurement, as a technician meets it: runs on the built-in simulator
// whose discharge report lacks a value or holds one beyond a double end failed, with the value
// not measured and the service record's code "F"; the simulator's charge-time and battery runs
// measure a charge time.
#include <fstream>
#include <string>

#include "TessigRunFixture.h"

namespace {

using namespace tessig_run_test;

// A battery run of two discharges in one window.
constexpr const char* kTwoDischargeBattery =
    "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>200</PresetEnergy><DiscPerMin>2</DiscPerMin>"
    "<TotalDisc>2</TotalDisc><LoadCheckValue>0</LoadCheckValue></PlugInData>";

// Fault: a six-field report (no charge-time field) left the charge time not measured and the
// run passed ("no limits enabled"), exit 0.
TEST_F(TessigRun, AChargeTimeRunWhoseReportLacksTheChargeFieldFails) {
    auto run = Run("perform --test 200 --simulator --sim-option reply=DREADY:1,150.2,1812,36.4,4.12,6.85 "
                   "--out six.xml");
    EXPECT_NE(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
    EXPECT_NE(RowOf(run.Out, "CHTI").find("not measured"), std::string::npos) << run.Out;
    std::string stored = ReadFile(dir / "six.xml");
    EXPECT_NE(stored.find("Code=\"F\""), std::string::npos) << stored;
}

// Fault: an energy of 1e999 was stored as a measured 0 J and passed an enabled High 400.
TEST_F(TessigRun, AnEnergyBeyondADoubleDoesNotPassAnEnabledLimit) {
    std::ofstream(dir / "config.xml") << kEnergyLimit;
    for (const char* value : {"1e999", "-1e999", "inf", "nan"}) {
        SCOPED_TRACE(value);
        auto run = Run(std::string("perform --test 100 --simulator --config config.xml --sim-option field=1:") +
                       value + " --sim-option wave-trailer=* --out e.xml");
        EXPECT_NE(run.Exit, 0) << run.Out << run.Err;
        EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
        EXPECT_NE(RowOf(run.Out, "ENGY").find("not measured"), std::string::npos) << run.Out;
        std::string stored = ReadFile(dir / "e.xml");
        EXPECT_EQ(stored.find("Kind=\"Double\">0<"), std::string::npos) << stored;
        EXPECT_NE(stored.find("Code=\"F\""), std::string::npos) << stored;
    }
}

// Fault: the report of the pulse type alone ("1") ended the energy and sync-time runs as a
// communication error, with nothing saved: its line end was read as part of the pulse type. Each
// test reads it as the monophasic pulse it names, with every value of the report not measured
// (the charge-time and sync-time tests tell the missing energy as one out of range): failed,
// saved.
TEST_F(TessigRun, AReportOfThePulseTypeAloneFailsWithItsValuesNotMeasured) {
    struct Case {
        const char* Test;
        const char* Missing;  // the test's own measurement, which the report lacks as well
        bool EnergyTold;
    } cases[] = {{"100", "PULH", false}, {"200", "CHTI", true}, {"300", "SYNC", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Test);
        auto run = Run(std::string("perform --test ") + c.Test +
                       " --simulator --sim-option queue-reports=1 --sim-option wave-trailer=* --out one.xml");
        EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
        EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
        EXPECT_EQ(run.Out.find("The discharge energy was outside the range of the instrument.") != std::string::npos,
                  c.EnergyTold)
            << run.Out;
        EXPECT_EQ(run.Out.find("communication error"), std::string::npos) << run.Out;
        EXPECT_NE(RowOf(run.Out, "TYPE").find("Type = Monophasic"), std::string::npos) << run.Out;
        EXPECT_NE(RowOf(run.Out, "ENGY").find("not measured"), std::string::npos) << run.Out;
        if (std::string(c.Missing) != "SYNC") {
            EXPECT_NE(RowOf(run.Out, c.Missing).find("not measured"), std::string::npos) << run.Out;
        } else {
            EXPECT_NE(RowOf(run.Out, c.Missing).find("NO SYNC"), std::string::npos) << run.Out;
        }
        std::string stored = ReadFile(dir / "one.xml");
        EXPECT_NE(stored.find("<ResultItem"), std::string::npos) << stored;
        EXPECT_NE(stored.find("Code=\"F\""), std::string::npos) << stored;
    }
}

// Fault: in a battery run, a discharge reported as the pulse type alone ended the run as a
// communication error, and the discharges of the window before it were lost with it.
TEST_F(TessigRun, ABatteryRunKeepsItsDischargesWhenOneReportsThePulseTypeAlone) {
    std::ofstream(dir / "battery.xml") << kTwoDischargeBattery;
    auto run = Run("perform --test 1500 --simulator --config battery.xml --sim-option discharge-schedule=50,50 "
                   "--sim-option 'queue-reports=;1' --out battery-out.xml");
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("communication error"), std::string::npos) << run.Out;
    EXPECT_NE(RowOf(run.Out, "CHTI1").find("5.3 s    passed"), std::string::npos) << run.Out;
    EXPECT_NE(RowOf(run.Out, "CHTI2").find("not measured"), std::string::npos) << run.Out;
    std::string stored = ReadFile(dir / "battery-out.xml");
    EXPECT_NE(stored.find("Key=\"CHTI1\""), std::string::npos) << stored;
    EXPECT_NE(stored.find(">5.3</Value>"), std::string::npos) << stored;
}

// The built-in simulator answers the charge-time and battery tests with a charge time, in the
// form each reads: field 8 for 200, the last seven characters for 1500.
TEST_F(TessigRun, TheSimulatorsChargeTimeAndBatteryRunsMeasureAChargeTime) {
    auto charge = Run("perform --test 200 --simulator --out charge.xml");
    ASSERT_EQ(charge.Exit, 0) << charge.Out << charge.Err;
    EXPECT_NE(RowOf(charge.Out, "CHTI").find("5.3 s    passed"), std::string::npos) << charge.Out;
    std::ofstream(dir / "battery.xml") << kTwoDischargeBattery;
    auto battery = Run("perform --test 1500 --simulator --config battery.xml --sim-option discharge-schedule=50,50 "
                       "--out battery-out.xml");
    ASSERT_EQ(battery.Exit, 0) << battery.Out << battery.Err;
    EXPECT_NE(battery.Out.find("Charge Time2"), std::string::npos) << battery.Out;
    EXPECT_EQ(battery.Out.find("not measured"), std::string::npos) << battery.Out;
    EXPECT_NE(battery.Out.find("5.3 s"), std::string::npos) << battery.Out;
}

}  // namespace
