// The ECG test elements judged by the operator as the host sees them without a run: identity,
// clone, load, measurement list and the verdict entry that a new element closes.
#include "host/CTestSetup.h"
#include "host/IConfigData.h"
#include "host/ILimitData.h"
#include "host/ITestElement.h"
#include "host/IXmlDocument.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "testtypes/ecg/arrhythmia/CConfigArr.h"
#include "testtypes/ecg/arrhythmia/CResultArr.h"
#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/ecg/noise/CConfigNoise.h"
#include "testtypes/ecg/noise/CResultNoise.h"

namespace vandrel {
namespace {

// One parameter row: the prog id the element is created from, the test id it is initialized with,
// and the name used for printing and as the instance's suffix.
struct TypeCase {
    const char* ProgId;
    int32_t TestID;
    const char* Name;
};

// Google Test prints a failing parameter through this overload, so a failure reads as the type's
// name.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.Name; }

class CTestEcgVerdictTest : public testing::EcgFixture, public ::testing::WithParamInterface<TypeCase> {
protected:
    // Each call creates and initializes a new element, passing the case's test id in both id
    // arguments, so no state carries over between elements.
    std::shared_ptr<tessig::ITestElement> New() {
        auto element = com::CreateObjectAs<tessig::ITestElement>(GetParam().ProgId);
        element->Initialize("VandrelK40", GetParam().TestID, GetParam().TestID);
        return element;
    }
};

TEST_P(CTestEcgVerdictTest, ANewElementOrCloneClosesTheVerdictAndOffersNoMeasurements) {
    auto element = New();
    EXPECT_EQ(element->TestID(), GetParam().TestID);
    EXPECT_TRUE(element->GetMeasurementList().IsEmpty());
    EXPECT_TRUE(element->QuerySetParent(nullptr));
    EXPECT_FALSE(element->Result());
    // Set by hand so the check after Clone shows that Clone itself closed the verdict entry, not
    // that it started closed.
    TestLibrary().VerdictEntryEnabled = true;
    auto clone = element->Clone();
    ASSERT_TRUE(clone);
    EXPECT_FALSE(TestLibrary().VerdictEntryEnabled);
    // The clone's limits point back at the clone, and the original's stay with the original.
    EXPECT_EQ(clone->Limits()->Owner(), clone);
    EXPECT_FALSE(clone->Limits()->HasDialog());
    EXPECT_EQ(element->Limits()->Owner(), element);
}

TEST_P(CTestEcgVerdictTest, AStoredResultIsReadIntoAFreshResult) {
    auto element = New();
    auto setup = std::make_shared<tessig::CTestSetup>();
    setup->SetCanPerform(false);
    element->Perform(setup);  // refused: nothing shown, nothing made
    EXPECT_FALSE(element->Result());
    auto document = tessig::CreateXmlDocument();
    document->LoadXml("<ResultItem MTI=\"3\"><Comment>ok</Comment></ResultItem>");
    element->Load(document->DocumentElement(), nullptr);
    auto first = element->Result();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->MTIID(), 3);
    EXPECT_EQ(first->Comment(), "ok");
    // A second load makes a new result rather than refilling the first; its one measurement comes
    // with the result, since the stored item holds none.
    element->Load(document->DocumentElement(), nullptr);
    EXPECT_NE(element->Result(), first);
    EXPECT_EQ(element->Result()->MeasurementCount(), 1);
}

// Both tests run for each of the four types; the lambda names each instance by TypeCase::Name, so
// the names must stay distinct.
INSTANTIATE_TEST_SUITE_P(Types, CTestEcgVerdictTest,
                         ::testing::Values(TypeCase{"TessigVandrelK40Test.CTestArr", 500, "Arrhythmia"},
                                           TypeCase{"TessigVandrelK40Test.CTestNoise", 1200, "Noise"},
                                           TypeCase{"TessigVandrelK40Test.CTestPerf", 600, "PerformanceWave"},
                                           TypeCase{"TessigVandrelK40Test.CTestECGR", 700, "RWave"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vandrel
