// Every editor, family by family: each input driven to its extremes writes only what the
// configuration's own load takes (the whole runs of the extreme configurations are in
// unittests/e2e/EditorExtremesRunTest).
#include "support/EditorExtremes.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel::testing {
namespace {

class EditorExtremesTest : public TestTypeFixture, public ::testing::WithParamInterface<const TestTypeRecord*> {};

TEST_P(EditorExtremesTest, EveryInputAtItsExtremesWritesWhatTheLoadTakes) {
    for (bool high : {false, true}) {
        EditorExtremes extremes(*GetParam());
        extremes.DriveEveryInput(high);
        EXPECT_TRUE(extremes.SavedAndLoaded(high ? "every input at its high end" : "every input at its low end"));
    }
}

INSTANTIATE_TEST_SUITE_P(Defibrillator, EditorExtremesTest, ::testing::ValuesIn(FamilyRecords(TestFamily::Defib)),
                         RecordName);
INSTANTIATE_TEST_SUITE_P(Pacemaker, EditorExtremesTest, ::testing::ValuesIn(FamilyRecords(TestFamily::Pacer)),
                         RecordName);
INSTANTIATE_TEST_SUITE_P(Ecg, EditorExtremesTest, ::testing::ValuesIn(FamilyRecords(TestFamily::Ecg)), RecordName);

}  // namespace
}  // namespace vandrel::testing
