// The energy test element as the host sees it (no run): its identity, configuration, clone and
// measurement list.
#include "testtypes/defib/energy/CTestEnergy.h"

#include "testtypes/TestTypeFixture.h"
#include "host/CTestSetup.h"
#include "host/IConfigData.h"
#include "host/ILimitData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElement.h"
#include "model/CLimitData.h"
#include "platform/com/ClassTable.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/defib/energy/CResultEnergy.h"

namespace vandrel {
namespace {

using testing::EnergyFixture;

// Each test gets a newly created energy element through the class table.
class CTestEnergyTest : public EnergyFixture {
protected:
    std::shared_ptr<tessig::ITestElement> element =
        com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestEnergy");
};

// A fresh element has a configuration and limits that point back to it as owner, but no result
// until it runs.
TEST_F(CTestEnergyTest, FreshElementHasConfigurationAndLimitsButNoResult) {
    EXPECT_EQ(element->PlugInID(), "VandrelK40");
    EXPECT_EQ(element->TestID(), 100);
    EXPECT_FALSE(element->Result());
    EXPECT_TRUE(std::dynamic_pointer_cast<CConfigEnergy>(element->Configuration()));
    ASSERT_TRUE(element->Limits());
    EXPECT_EQ(element->Limits()->Owner(), element);
    // QuerySetParent accepts a null parent.
    EXPECT_TRUE(element->QuerySetParent(nullptr));
}

// Each row is an array of key and description. The list has the five pulse rows only, with no TYPE
// row, running from ENGY to PULH.
TEST_F(CTestEnergyTest, MeasurementListHasTheFiveMonophasicRows) {
    auto list = element->GetMeasurementList().ToArray();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].ToArray()[0].ToString(), "ENGY");
    EXPECT_EQ(list[0].ToArray()[1].ToString(), "Energy");
    EXPECT_EQ(list[4].ToArray()[0].ToString(), "PULH");
    EXPECT_EQ(list[4].ToArray()[1].ToString(), "Pulse Width 10%");
}

TEST_F(CTestEnergyTest, CloneSharesNothingAndOwnsItsLimits) {
    // The element is initialized and given one standard and a 200 J preset before cloning, so the
    // clone has both to copy.
    element->Initialize("VandrelK40", 100, 100);
    auto standard = element->Limits()->CreateStandard("IEC", "IEC 60601-2-4");
    ASSERT_TRUE(standard);
    std::dynamic_pointer_cast<CConfigEnergy>(element->Configuration())->SetPresetEnergy(200);
    auto clone = element->Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->ID(), 100);
    ASSERT_TRUE(clone->Limits());
    // The clone owns separate limits whose owner is the clone itself, with its own copy of the
    // standard.
    EXPECT_EQ(clone->Limits()->Owner(), clone);
    ASSERT_TRUE(clone->Limits()->Standards());
    EXPECT_EQ(clone->Limits()->Standards()->Count(), 1);
    EXPECT_NE(clone->Limits(), element->Limits());
    auto config = std::dynamic_pointer_cast<CConfigEnergy>(clone->Configuration());
    ASSERT_TRUE(config);
    EXPECT_FLOAT_EQ(config->PresetEnergy(), 200.0f);
    // Changing the clone's preset to 50 leaves the original at 200, so the configuration was
    // copied rather than shared.
    config->SetPresetEnergy(50);
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<CConfigEnergy>(element->Configuration())->PresetEnergy(), 200.0f);
}

// Loading, a foreign element and a refused Perform are the frame's: unittests/testtypes/frame.

}  // namespace
}  // namespace vandrel
