// Registering the analyzer of a run in the host's analyzer list and finding it again.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "host/IMtiList.h"
#include "host/IMtiRecord.h"
#include "model/CMtiData2.h"
#include "model/MMiscUtils.h"

namespace vandrel {
namespace {

std::shared_ptr<CMtiData2> Mti(const std::string& type, const std::string& serial, const std::string& firmware = "1.02A") {
    auto mti = std::make_shared<CMtiData2>();
    mti->SetMtiType(type);
    mti->SetSerialNo(serial);
    mti->SetFWVersion(firmware);
    return mti;
}

void AddRecord(const std::shared_ptr<tessig::IMtiList>& list, const std::string& owner, int32_t id,
               const std::string& type, const std::string& serial) {
    auto record = tessig::CreateMtiRecord();
    record->Initialize(owner, id);
    record->SetData(type, serial, "1.00");
    list->Add(record);
}

class AnalyzerList : public test::ModelTest {
protected:
    std::shared_ptr<tessig::IMtiList> list = tessig::CreateMtiList();
};

TEST_F(AnalyzerList, NewAnalyzerGetsARecordAndTheSameOneItsId) {
    EXPECT_EQ(RegisterMti(list, Mti("VANDREL K40DP", "40012345")), 1);
    ASSERT_EQ(list->Count(), 1);
    auto record = list->Item(1);
    EXPECT_EQ(record->Owner(), "VandrelK40");
    EXPECT_EQ(record->ID(), 1);
    EXPECT_EQ(record->MtiType(), "VANDREL K40DP");
    EXPECT_EQ(record->SerialNo(), "40012345");
    EXPECT_EQ(record->FWVersion(), "1.02A");
    EXPECT_EQ(TestLibrary().LastMtiId, 1);
    EXPECT_EQ(TestLibrary().LastMtiType, "VANDREL K40DP");

    // Registered again (with newer firmware): the same id, nothing added, nothing updated.
    EXPECT_EQ(RegisterMti(list, Mti("VANDREL K40DP", "40012345", "1.03")), 1);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(1)->FWVersion(), "1.02A");
}

TEST_F(AnalyzerList, IdFollowsTheLargestIdOfTheSameType) {
    AddRecord(list, "VandrelK40", 1, "VANDREL K40DP", "A");
    AddRecord(list, "VandrelK40", 3, "VANDREL K40DP", "B");
    AddRecord(list, "VandrelK40", 7, "VANDREL K30D", "C");
    EXPECT_EQ(RegisterMti(list, Mti("VANDREL K40DP", "D")), 4);
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(TestLibrary().LastMtiId, 4);
    // Another type with no record of its own yet starts at 1, though other types use 1.
    EXPECT_EQ(RegisterMti(list, Mti("VANDREL K20", "E")), 1);
    // A known analyzer keeps its id; types and serial numbers compare exactly.
    EXPECT_EQ(RegisterMti(list, Mti("VANDREL K40DP", "B")), 3);
    EXPECT_EQ(RegisterMti(list, Mti("Vandrel K40DP", "B")), 1);
}

TEST_F(AnalyzerList, RecordWithoutSerialNumberNamesNoAnalyzer) {
    AddRecord(list, "VandrelK40", 1, "VANDREL K40DP", "40012345");
    TestLibrary().LastMtiId = 1;
    // An element marked N/A before any analyzer was read: nothing is added, no id given.
    EXPECT_EQ(RegisterMti(list, std::make_shared<CMtiData2>()), 0);
    EXPECT_EQ(RegisterMti(list, Mti("VANDREL K40DP", "")), 0);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(TestLibrary().LastMtiId, 1);
    EXPECT_EQ(RegisterMti(nullptr, Mti("VANDREL K40DP", "1")), 0);
    EXPECT_EQ(RegisterMti(list, nullptr), 0);
}

TEST_F(AnalyzerList, LookupByIdOrTheLastRegistered) {
    EXPECT_EQ(LookupMtiData(list, 0), nullptr);  // nothing registered in this process
    AddRecord(list, "OtherPlugIn", 2, "OTHER", "X");
    RegisterMti(list, Mti("VANDREL K40DP", "40012345"));
    RegisterMti(list, Mti("VANDREL K40DP", "40099999", "1.01"));

    auto second = LookupMtiData(list, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->SerialNo(), "40099999");  // the owner's record, not the other plug-in's id 2
    EXPECT_EQ(second->FWVersion(), "1.01");
    auto last = LookupMtiData(list, 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->SerialNo(), "40099999");
    auto first = LookupMtiData(list, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->MtiType(), "VANDREL K40DP");
    EXPECT_EQ(first->SerialNo(), "40012345");
    EXPECT_NE(first, LookupMtiData(list, 1));  // a new record each time

    EXPECT_EQ(LookupMtiData(list, 9), nullptr);
    EXPECT_EQ(LookupMtiData(list, -1), nullptr);
    EXPECT_EQ(LookupMtiData(nullptr, 1), nullptr);
}

TEST_F(AnalyzerList, FirmwareVersionOfTheProcess) {
    EXPECT_EQ(GetFirmwareVersion(), "");
    SetFirmwareVersion("1.02A");
    EXPECT_EQ(GetFirmwareVersion(), "1.02A");
    EXPECT_EQ(TestLibrary().FirmwareVersion, "1.02A");
}

}  // namespace
}  // namespace vandrel
