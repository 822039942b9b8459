#include "testtypes/StoredRangeCases.h"

namespace vandrel::testing {
namespace {

class EcgStoredRangeTest : public StoredRangeTest {};

TEST_P(EcgStoredRangeTest, RefusedNamingTheSettingOrReadByItsRule) { Check(); }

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

}  // namespace
}  // namespace vandrel::testing
