/*
 * Runs the shared stored-range check over the pacemaker configuration settings. Each case names a
 * configuration class and a setting and stores a text into it; Check then expects either a refusal
 * naming the setting or the value read by the setting's rule. The cases come from boundary pairs
 * through HostileCases, texts without a number through NoNumberCases, one flag through the same
 * helper, and hand-written ramp-step cases. In those, an empty expected text marks a refusal, as
 * for a step of 0 or 0.4 seconds or a move of 2147483648.
 */
#include "testtypes/StoredRangeCases.h"

namespace vandrel::testing {
namespace {

// An empty subclass, so these instantiations run under a suite of their own.
class PacemakerStoredRangeTest : public StoredRangeTest {};

// All the checking lives in StoredRangeTest's Check.
TEST_P(PacemakerStoredRangeTest, RefusedNamingTheSettingOrReadByItsRule) { Check(); }

// Each entry gives a class, a setting and two texts, in most entries a value and one just beyond
// it, such as 9999 and 10000. A fifth text holds XML stored beside the setting, such as a Demand
// type for the rate, or a start rate and step for the end rate.
INSTANTIATE_TEST_SUITE_P(
    PacemakerSettings, PacemakerStoredRangeTest,
    ::testing::ValuesIn(HostileCases({
        {"CConfigPacerPar", "Load", "9999", "10000"},
        {"CConfigPacerRef", "Load", "9999", "9999.5"},
        {"CConfigPacerSen", "WaveWidth", "999", "1000"},
        {"CConfigPacerInt", "Threshold", "999", "1000"},
        {"CConfigPacerInt", "Duration", "86400", "86401"},
        {"CConfigPacerInt", "Rate", "999", "1000", "<ArrType>Demand</ArrType>"},
        {"CConfigPacerInt", "Amplitude", "99.99", "100"},
        {"CConfigPacerDem", "Load", "9999", "10000"},
        {"CConfigPacerDem", "EndRate", "999", "1000", "<StartRate>999</StartRate><DurStep>1</DurStep>"},
        {"CConfigPacerDem", "DurStep", "7", "86401", "", true},
    })),
    CaseName);

// Every numeric setting of the family, given text that holds no number.
INSTANTIATE_TEST_SUITE_P(
    PacemakerSettingsWithoutANumber, PacemakerStoredRangeTest,
    ::testing::ValuesIn(NoNumberCases({
        {"CConfigPacerPar", "Load"},
        {"CConfigPacerPar", "Rate"},
        {"CConfigPacerPar", "Amplitude"},
        {"CConfigPacerRef", "Load"},
        {"CConfigPacerRef", "Rate"},
        {"CConfigPacerRef", "Amplitude"},
        {"CConfigPacerSen", "Load"},
        {"CConfigPacerSen", "Rate"},
        {"CConfigPacerSen", "Amplitude"},
        {"CConfigPacerSen", "WaveWidth"},
        {"CConfigPacerInt", "Duration"},
        {"CConfigPacerInt", "Amplitude"},
        {"CConfigPacerInt", "Threshold"},
        {"CConfigPacerInt", "Rate", "<ArrType>Demand</ArrType>"},
        {"CConfigPacerAsync", "Load"},
        {"CConfigPacerAsync", "Rate"},
        {"CConfigPacerAsync", "Amplitude"},
        {"CConfigPacerAsync", "StartRate"},
        {"CConfigPacerAsync", "EndRate"},
        {"CConfigPacerAsync", "DurStep"},
        {"CConfigPacerAsync", "AutoIncDec"},
        {"CConfigPacerDem", "Load"},
        {"CConfigPacerDem", "Rate"},
        {"CConfigPacerDem", "Amplitude"},
        {"CConfigPacerDem", "StartRate"},
        {"CConfigPacerDem", "EndRate"},
        {"CConfigPacerDem", "DurStep"},
        {"CConfigPacerDem", "AutoIncDec"},
    })),
    CaseName);

// Polarity goes through NoNumberCases with its second argument true, apart from the numeric
// settings.
INSTANTIATE_TEST_SUITE_P(PacemakerFlagsWithoutANumber, PacemakerStoredRangeTest,
                         ::testing::ValuesIn(NoNumberCases({{"CConfigPacerSen", "Polarity"}}, true)), CaseName);

// The ramp's step lasts a second at least (a step of no time never ends), and its move may be
// as large as the field holds: a move past the end rate ends the ramp after its first rate.
INSTANTIATE_TEST_SUITE_P(
    RampSteps, PacemakerStoredRangeTest,
    ::testing::Values(StoredRangeCase{{"CConfigPacerDem", "DurStep"}, "0", "", "DemandStepOfNoTime"},
                      StoredRangeCase{{"CConfigPacerAsync", "DurStep"}, "0.4", "", "AsyncStepRoundingToNoTime"},
                      StoredRangeCase{{"CConfigPacerDem", "DurStep"}, "1", "1", "DemandStepOfOneSecond"},
                      StoredRangeCase{{"CConfigPacerDem", "AutoIncDec"}, "0", "", "DemandMoveOfNothing"},
                      StoredRangeCase{{"CConfigPacerDem", "AutoIncDec"}, "1000", "1000", "DemandMoveOfAThousand"},
                      StoredRangeCase{{"CConfigPacerAsync", "AutoIncDec"}, "2147483647", "2147483647",
                                      "AsyncLargestMove"},
                      StoredRangeCase{{"CConfigPacerAsync", "AutoIncDec"}, "2147483648", "", "AsyncMoveBeyondTheField"},
                      StoredRangeCase{{"CConfigPacerAsync", "Load"}, "75 ohms", "75", "AsyncLoadWithItsUnit"}),
    CaseName);

}  // namespace
}  // namespace vandrel::testing
