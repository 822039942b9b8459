/*
 * Runs the shared stored-range check over the ECG configurations' settings. Each row names a
 * configuration class and a setting; HostileCases rows add two neighbouring stored texts such as
 * 999 and 1000, and NoNumberCases rows take text without a number. CConfigArr rows also carry an
 * ArrType child stored alongside the setting. Check() reads everything from the case, so covering
 * another setting means adding a row.
 */
#include "testtypes/StoredRangeCases.h"

namespace vandrel::testing {
namespace {

// An empty subclass gives the ECG cases their own suite name.
class EcgStoredRangeTest : public StoredRangeTest {};

// One body for every row; the case decides what Check loads and expects.
TEST_P(EcgStoredRangeTest, RefusedNamingTheSettingOrReadByItsRule) { Check(); }

// CaseName names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    EcgSettings, EcgStoredRangeTest,
    ::testing::ValuesIn(HostileCases({
        {"CConfigNSW", "Rate", "999", "1000"},
        {"CConfigNSW", "Duration", "86400", "86401"},
        {"CConfigNSW", "ECGAmplitude", "99.99", "100"},
        {"CConfigNoise", "LineFreq", "999", "1000"},
        {"CConfigNoise", "NoiseAmp", "999.9", "1000"},
        {"CConfigECGR", "Width", "22", "23"},
        {"CConfigECGR", "ECGAmplitude", "19", "20"},
        {"CConfigECGR", "AutoIncrement", "2", "3"},
        {"CConfigArr", "Rate", "999", "1000", "<ArrType>129</ArrType>"},
        {"CConfigArr", "AtrAmplitude", "999", "1000", "<ArrType>150</ArrType>"},
        {"CConfigArr", "VentWidth", "999.9", "1000", "<ArrType>152</ArrType>"},
        {"CConfigPerf", "Duration", "86400", "86401"},
    })),
    CaseName);

// Every numeric setting of the family, given text that holds no number.
INSTANTIATE_TEST_SUITE_P(
    EcgSettingsWithoutANumber, EcgStoredRangeTest,
    ::testing::ValuesIn(NoNumberCases({
        {"CConfigNSW", "Duration"},
        {"CConfigNSW", "Rate"},
        {"CConfigNSW", "ECGAmplitude"},
        {"CConfigNoise", "NoiseAmp"},
        {"CConfigNoise", "LineFreq"},
        {"CConfigECGR", "Duration"},
        {"CConfigECGR", "Width"},
        {"CConfigECGR", "Rate"},
        {"CConfigECGR", "ECGAmplitude"},
        {"CConfigECGR", "AutoIncrement"},
        {"CConfigArr", "Duration"},
        {"CConfigArr", "ECGAmplitude"},
        {"CConfigArr", "ArrType"},
        {"CConfigArr", "Rate", "<ArrType>129</ArrType>"},
        {"CConfigArr", "AtrAmplitude", "<ArrType>150</ArrType>"},
        {"CConfigArr", "AtrWidth", "<ArrType>150</ArrType>"},
        {"CConfigArr", "VentAmplitude", "<ArrType>152</ArrType>"},
        {"CConfigArr", "VentWidth", "<ArrType>152</ArrType>"},
        {"CConfigPerf", "Duration"},
        {"CConfigPerf", "ECGAmplitude"},
        {"CConfigPerf", "WaveType"},
    })),
    CaseName);

// The polarity settings go through NoNumberCases with true as its second argument, in a suite of
// their own.
INSTANTIATE_TEST_SUITE_P(EcgFlagsWithoutANumber, EcgStoredRangeTest,
                         ::testing::ValuesIn(NoNumberCases({{"CConfigArr", "AtrPolarity", "<ArrType>150</ArrType>"},
                                                            {"CConfigArr", "VentPolarity", "<ArrType>152</ArrType>"}},
                                                           true)),
                         CaseName);

}  // namespace
}  // namespace vandrel::testing
