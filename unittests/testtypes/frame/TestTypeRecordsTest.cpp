// The records of the test types: each type's classes, measurement table and icon come from its
// one record, so a record whose name does not lead to its own classes, or a second type of the
// same id, name or icon, shows here.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <typeinfo>

#include "host/IConfigData.h"
#include "host/ITestElement.h"
#include "model/MeasurementTable.h"
#include "platform/com/ClassTable.h"
#include "testtypes/TestTypeFixture.h"
#include "testtypes/frame/CResultFrame.h"
#include "testtypes/frame/TestTypes.h"
#include "support/TestTypeIds.h"

namespace vandrel {

// A case reads as its type's class, not as an address.
void PrintTo(const TestTypeRecord* type, std::ostream* os) { *os << type->Name; }

namespace {

class TestTypeRecordTest : public testing::TestTypeFixture,
                           public ::testing::WithParamInterface<const TestTypeRecord*> {};

TEST_P(TestTypeRecordTest, MakesTheElementConfigurationAndResultOfItsType) {
    const TestTypeRecord& type = *GetParam();
    auto element = com::CreateObjectAs<tessig::ITestElement>(TestTypeRecord::ProgId(type.ElementClass()));
    EXPECT_EQ(element->TestID(), type.TestID);
    // The element's own configuration is the class the record names.
    auto configuration = com::CreateObjectAs<tessig::IConfigData>(TestTypeRecord::ProgId(type.ConfigurationClass()));
    ASSERT_TRUE(element->Configuration());
    // typeid of plain references: the objects are read before, not inside, typeid.
    const tessig::IConfigData& named = *configuration;
    const tessig::IConfigData& own = *element->Configuration();
    EXPECT_EQ(typeid(own), typeid(named));
    auto result = com::CreateObjectAs<CResultFrame>(TestTypeRecord::ProgId(type.ResultClass()));
    EXPECT_TRUE(result);
    // A clone is made by the type's factory: the same class, the same id.
    auto clone = element->Clone();
    ASSERT_TRUE(clone);
    const tessig::ITestElement& cloned = *clone;
    const tessig::ITestElement& original = *element;
    EXPECT_EQ(typeid(cloned), typeid(original));
    EXPECT_EQ(clone->TestID(), type.TestID);
    const tessig::IConfigData& clonedConfiguration = *clone->Configuration();
    EXPECT_EQ(typeid(clonedConfiguration), typeid(named));
    EXPECT_TRUE(com::IsRegistered(TestTypeRecord::ProgId(type.EditorClass()))) << type.EditorClass();
}

TEST_P(TestTypeRecordTest, RegistersItsMeasurementTableUnderItsId) {
    const TestTypeRecord& type = *GetParam();
    const MeasurementTable* expected = type.Measurements ? &type.Measurements() : nullptr;
    EXPECT_EQ(FindMeasurementTable(type.TestID), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryType, TestTypeRecordTest, ::testing::ValuesIn(TestTypeRecords()),
                         [](const ::testing::TestParamInfo<const TestTypeRecord*>& info) {
                             return std::string(info.param->Name);
                         });

// How many types there are is the shipped catalogue's to say (a template per record).
TEST(TestTypeRecords, TypesWithTheirOwnIdsNamesAndIcons) {
    std::set<int32_t> ids;
    std::set<std::string> names, icons;
    for (const TestTypeRecord* type : TestTypeRecords()) {
        SCOPED_TRACE(type->Name);
        EXPECT_TRUE(ids.insert(type->TestID).second);
        EXPECT_TRUE(names.insert(type->Name).second);
        EXPECT_EQ(std::string(type->Icon).size(), 3u);
        EXPECT_TRUE(icons.insert(type->Icon).second) << type->Icon;
        EXPECT_EQ(FindTestType(type->TestID), type);
    }
    EXPECT_FALSE(ids.empty());
    EXPECT_EQ(FindTestType(test::UnknownTestId()), nullptr);
}

}  // namespace
}  // namespace vandrel
