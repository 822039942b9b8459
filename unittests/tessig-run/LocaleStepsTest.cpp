// The guide's instruction steps name their numbers as the user reads numbers, in every test
// type alike: under a German locale with a decimal comma, as the reports do (the R-wave step,
// with what reaches the analyzer, is in EcgRWavePerfTessigRunTest).
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <string>

#include "TessigRunFixture.h"

namespace tessig_run_test {
namespace {

struct StepCase {
    const char* Name;
    int TestId;
    const char* Settings;
    const char* Step;  // the step as the guide shows it
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.Name; }

class LocaleSteps : public TessigRun, public testing::WithParamInterface<StepCase> {};

// The guide is drawn into a file as plain lines; the keyboard's input ends at once, which
// aborts the guide before anything is started.
TEST_P(LocaleSteps, ShowTheirNumbersWithTheDecimalComma) {
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!german) GTEST_SKIP() << "no German locale on this machine";
    const StepCase& c = GetParam();
    std::ofstream(dir / "config.xml") << "<PlugInData PlugIn=\"VandrelK40\">" << c.Settings << "</PlugInData>";
    Outcome run = Run("perform --test " + std::to_string(c.TestId) + " --simulator --config config.xml --interactive",
                      "LC_ALL=de_DE.UTF-8", 60s);
    EXPECT_FALSE(run.TimedOut);
    EXPECT_NE(run.Out.find(c.Step), std::string::npos) << run.Out << run.Err;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfStep, LocaleSteps,
    testing::Values(
        StepCase{"EnergyPreset", 100, "<PresetEnergy>2.5</PresetEnergy>", "2. Set defibrillator energy level to 2,5J."},
        // The energy is a single-precision number: written with its own digits, not a double's.
        StepCase{"ChargePresetOfManyDoubleDigits", 200, "<PresetEnergy>2.3</PresetEnergy>",
                 "2. Set defibrillator energy level to 2,3J."},
        StepCase{"ExternalLoad", 300, "<LoadCheckValue>1</LoadCheckValue><ExternalLoad>75</ExternalLoad>",
                 "2. Set external load to 75 Ohms."},
        StepCase{"BatteryPreset", 1500, "<PresetEnergy>2.5</PresetEnergy>", "2. Set defibrillator to 2,5J."},
        StepCase{"PulseRepetitionPreset", 1600, "<PresetEnergy>2.5</PresetEnergy>", "2. Set defibrillator to 2,5 J."},
        StepCase{"PulseRate", 900, "<Rate>72.5</Rate>", "1. Set pacemaker rate to 72,5PPM."},
        StepCase{"DemandAmplitude", 1300, "<Amplitude>2.5</Amplitude>", "3. Set pacemaker amplitude to 2,5mA."}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace tessig_run_test
