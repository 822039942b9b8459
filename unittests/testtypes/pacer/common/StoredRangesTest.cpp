#include "testtypes/StoredRangeCases.h"

namespace vandrel::testing {
namespace {

class PacemakerStoredRangeTest : public StoredRangeTest {};

TEST_P(PacemakerStoredRangeTest, RefusedNamingTheSettingOrReadByItsRule) { Check(); }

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
        {"CConfigPacerDem", "DurStep", "7", "86401"},
    })),
    CaseName);

}  // namespace
}  // namespace vandrel::testing
