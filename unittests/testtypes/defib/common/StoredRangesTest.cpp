/*
 * Runs the shared StoredRangeTest check over the stored settings of the five defibrillator
 * configuration classes. Each case names a class and a setting. It may also carry extra sibling
 * children that make the load read that setting at all. HostileCases takes a pair of texts on
 * either side of the setting's bound, for example 86400 and 86401 discharges per minute.
 * NoNumberCases supplies texts that hold no number. Check() does all the work for each parameter,
 * and CaseName names it. The last suite repeats the no-number check for the flag settings. Those
 * take the trailing true because flags also read words such as "True".
 */
#include "testtypes/StoredRangeCases.h"

namespace vandrel::testing {
namespace {

// Waves under which the wave-specific settings (amplitude, rate, PV type) are read when loaded.
constexpr const char* kMonoVTach = "<ECGType>Mono VTach</ECGType>";
constexpr const char* kPolyVTach = "<ECGType>Poly VTach</ECGType>";
// ExternalLoad is read only when the load flag ends up set, so its cases carry this child.
constexpr const char* kExternal = "<LoadCheckValue>1</LoadCheckValue>";

class DefibrillatorStoredRangeTest : public StoredRangeTest {};

TEST_P(DefibrillatorStoredRangeTest, RefusedNamingTheSettingOrReadByItsRule) { Check(); }

INSTANTIATE_TEST_SUITE_P(
    DefibrillatorSettings, DefibrillatorStoredRangeTest,
    ::testing::ValuesIn(HostileCases({
        {"CConfigBatCap", "DiscPerMin", "86400", "86401"},
        {"CConfigBatCap", "TotalDisc", "1440", "1441", "<DiscPerMin>1</DiscPerMin>"},
        {"CConfigBatCap", "ExternalLoad", "999", "1000", kExternal},
        {"CConfigDefib", "PulseCount", "86400", "86401"},
        {"CConfigDefib", "Minutes", "1440", "1441"},
        {"CConfigDefib", "ExternalLoad", "999", "999.5", kExternal},
        {"CConfigEnergy", "Amplitude", "99.99", "100", kMonoVTach},
        {"CConfigEnergy", "Rate", "999", "999.5", kMonoVTach},
        {"CConfigEnergy", "PVType", "999", "1000", kPolyVTach},
        {"CConfigCharge", "ExternalLoad", "999", "1000", kExternal},
        {"CConfigSync", "Rate", "999", "1000", "<ECGType>Normal Sinus</ECGType>"},
    })),
    CaseName);

// Every numeric setting of the family, given text that holds no number.
INSTANTIATE_TEST_SUITE_P(
    DefibrillatorSettingsWithoutANumber, DefibrillatorStoredRangeTest,
    ::testing::ValuesIn(NoNumberCases({
        {"CConfigEnergy", "PresetEnergy"},
        {"CConfigEnergy", "Amplitude", kMonoVTach},
        {"CConfigEnergy", "Rate", kMonoVTach},
        {"CConfigEnergy", "PVType", kPolyVTach},
        {"CConfigEnergy", "ExternalLoad", kExternal},
        {"CConfigCharge", "PresetEnergy"},
        {"CConfigCharge", "Amplitude", kMonoVTach},
        {"CConfigCharge", "Rate", kMonoVTach},
        {"CConfigCharge", "ExternalLoad", kExternal},
        {"CConfigSync", "PresetEnergy"},
        {"CConfigSync", "Rate", "<ECGType>Normal Sinus</ECGType>"},
        {"CConfigBatCap", "PresetEnergy"},
        {"CConfigBatCap", "DiscPerMin"},
        {"CConfigBatCap", "TotalDisc", "<DiscPerMin>1</DiscPerMin>"},
        {"CConfigBatCap", "ExternalLoad", kExternal},
        {"CConfigDefib", "PresetEnergy"},
        {"CConfigDefib", "PulseCount"},
        {"CConfigDefib", "Minutes"},
        {"CConfigDefib", "ExternalLoad", kExternal},
    })),
    CaseName);

// Flags are read by ReadStoredFlag, which accepts "True" and "False" as well as numbers, so they
// form their own suite.
INSTANTIATE_TEST_SUITE_P(DefibrillatorFlagsWithoutANumber, DefibrillatorStoredRangeTest,
                         ::testing::ValuesIn(NoNumberCases({{"CConfigEnergy", "LoadCheckValue"},
                                                            {"CConfigEnergy", "AutoAdvance"},
                                                            {"CConfigCharge", "AutoAdvance"},
                                                            {"CConfigSync", "AutoAdvance"},
                                                            {"CConfigBatCap", "LoadCheckValue"},
                                                            {"CConfigDefib", "LoadCheckValue"}},
                                                           true)),
                         CaseName);

}  // namespace
}  // namespace vandrel::testing
