// The normal-sinus test element as the host sees it without a run.
#include "testtypes/ecg/nsw/CTestNSW.h"

#include "host/ILimitData.h"
#include "host/ITestElement.h"
#include "platform/com/ClassTable.h"
#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/frame/CTestElementFrame.h"

namespace vandrel {
namespace {

class CTestNSWTest : public testing::EcgFixture {};

TEST_F(CTestNSWTest, ItListsItsRateAndShowsItsOwnView) {
    auto element = com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestNSW");
    element->Initialize("VandrelK40", 400, 400);
    com::VariantArray rows = element->GetMeasurementList().ToArray();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ToArray(), (com::VariantArray{com::Variant("ECGM"), com::Variant("ECG Monitor")}));
    EXPECT_EQ(std::dynamic_pointer_cast<CTestElementFrame>(element)->ResultViewProgId(),
              "TessigVandrelK40Test.XNSWTestResult");
    EXPECT_TRUE(com::IsRegistered("TessigVandrelK40Test.XNSWTestResult"));
    EXPECT_TRUE(com::IsRegistered("TessigVandrelK40Test.CResultNSW"));
}

// The limits of a test made from the template can be edited; the template's own cannot.
TEST_F(CTestNSWTest, AClonesLimitsHaveTheirDialog) {
    auto element = com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestNSW");
    element->Initialize("VandrelK40", 400, 400);
    EXPECT_FALSE(element->Limits()->HasDialog());
    auto clone = element->Clone();
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->Limits()->HasDialog());
    EXPECT_EQ(clone->Limits()->Owner(), clone);
    EXPECT_EQ(clone->TestID(), 400);
}

}  // namespace
}  // namespace vandrel
