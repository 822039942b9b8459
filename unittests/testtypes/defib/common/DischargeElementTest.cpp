// The charge-time and battery-capacity elements as the host sees them without a run.
#include "host/CTestSetup.h"
#include "host/ITestElement.h"
#include "platform/com/ClassTable.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel {
namespace {

// A run context that fails when asked whether the element may run.
class FailingSetup : public tessig::CTestSetup {
public:
    bool CanPerform(const std::shared_ptr<tessig::ITestElement>&) override {
        throw com::Error(com::ErrorCode(0x8004A301u), "host", "The run context is gone");
    }
};

// A failed Perform shows the "Error #" box; the charge-time test shows the description in a box
// of its own first, the battery-capacity test does not.
TEST(DischargeElementPerform, AFailedPerformTellsTheOperator) {
    struct Case {
        const char* ProgId;
        int32_t TestID;
        size_t Boxes;
    };
    for (const Case& c : {Case{"TessigVandrelK40Test.CTestCharge", 200, 2},
                          Case{"TessigVandrelK40Test.CTestBatCap", 1500, 1}}) {
        ui::MessageBoxes::Instance().ClearRecord();
        auto element = com::CreateObjectAs<tessig::ITestElement>(c.ProgId);
        ASSERT_TRUE(element) << c.ProgId;
        element->Perform(std::make_shared<FailingSetup>());
        const auto& boxes = ui::MessageBoxes::Instance().Shown();
        ASSERT_EQ(boxes.size(), c.Boxes) << c.ProgId;
        EXPECT_EQ(boxes.back().Text.rfind("Error #", 0), 0u) << c.ProgId;
        EXPECT_NE(boxes.back().Text.find("The run context is gone"), std::string::npos) << c.ProgId;
        EXPECT_FALSE(element->Result()) << c.ProgId;
    }
    ui::MessageBoxes::Instance().ClearRecord();
}

}  // namespace
}  // namespace vandrel
