// The normal-sinus result: the typed heart rate as "ECGM", the status that follows the view's
// verdict, its stored form and its report table.
#include "testtypes/ecg/nsw/CResultNSW.h"

#include "host/CFilter.h"
#include "host/CReport.h"
#include "host/ILimit.h"
#include "host/IStandard.h"
#include "host/Services.h"
#include "model/CLimitData.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "support/StubTestElement.h"
#include "testtypes/ecg/common/EcgFixture.h"

namespace vandrel {
namespace {

using testing::EcgFixture;

class FilteredElement : public test::StubTestElement {
public:
    std::shared_ptr<tessig::IFilter> Filter() override { return filter; }
    std::shared_ptr<tessig::CFilter> filter = std::make_shared<tessig::CFilter>();
};

class CResultNSWTest : public EcgFixture {
protected:
    void SetUp() override {
        EcgFixture::SetUp();
        result->Initialize(nullptr);
    }
    std::shared_ptr<CMeasurement> Rate() {
        return std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant("ECGM")));
    }
    // The view's verdict click: the measurement holds the pass flag until the rate is stored.
    void Verdict(bool pass) {
        Rate()->SetValue(com::Variant(pass));
        Rate()->SetStatus(pass ? 1 : 2);
    }
    // A standard with the test type's limit rows; for 400 "ECGM" with the bounds given.
    static std::shared_ptr<tessig::IStandard> Standard(int32_t testID, float high, float low) {
        auto standard = tessig::CreateStandard();
        standard->Initialize("IEC", "IEC 60601-2-27", 1);
        std::make_shared<CLimitData>()->CreateTestLimits(standard, testID);
        for (const auto& limit : standard->Limits()) {
            limit->SetBoundEnabled(0, true);
            limit->SetBoundValue(0, high);
            limit->SetBoundEnabled(1, true);
            limit->SetBoundValue(1, low);
        }
        return standard;
    }
    std::shared_ptr<CResultNSW> result = std::make_shared<CResultNSW>();
    std::shared_ptr<FilteredElement> owner = std::make_shared<FilteredElement>();
};

TEST_F(CResultNSWTest, OneRateMeasurementThatTakesTheTypedRate) {
    ASSERT_EQ(result->MeasurementCount(), 1);
    auto rate = Rate();
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->Description(), "ECG Monitor");
    EXPECT_EQ(rate->Unit(), "BPM");
    EXPECT_EQ(rate->ValueType(), ervNumber);
    EXPECT_EQ(rate->ValueFormat(), "0");
    EXPECT_TRUE(rate->Value().IsEmpty());

    Verdict(true);
    result->StoreResult(72);
    EXPECT_EQ(rate->Value(), com::Variant(72.0));  // the rate replaces the pass flag
    EXPECT_EQ(rate->Status(), 1);
    result->StoreResult(0);
    EXPECT_EQ(rate->Value(), com::Variant(std::string()));  // no rate typed

    auto bare = std::make_shared<CResultNSW>();  // made without its measurement
    bare->StoreResult(72);
    bare->UpdateStatus(owner, false);
    EXPECT_EQ(bare->Status(), 0);
}

TEST_F(CResultNSWTest, TheStatusFollowsTheVerdictOrIsNotApplicable) {
    result->StoreResult(80);
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->Status(), 0);  // a rate without a verdict is not tested
    Verdict(false);
    result->StoreResult(80);
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->Status(), 2);
    Verdict(true);
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->Status(), 1);
    result->UpdateStatus(owner, true);
    EXPECT_EQ(result->Status(), 3);
    EXPECT_EQ(Rate()->Status(), 0);
    EXPECT_TRUE(Rate()->Value().IsEmpty());
}

// A withdrawn verdict leaves nothing of it behind, not even the service record of the rate it
// was given on, also once the element has judged the result again: what is stored is not tested.
TEST_F(CResultNSWTest, AWithdrawnVerdictLeavesNoValueNoStatusAndNoServiceRecord) {
    auto filtered = std::make_shared<FilteredElement>();
    filtered->filter->SetFlags(1);
    Verdict(true);
    result->StoreResult(72);
    result->UpdateStatus(filtered, false);
    ASSERT_EQ(result->Status(), 1);
    ASSERT_TRUE(result->ServiceRecord());
    result->ClearVerdict();
    result->UpdateStatus(filtered, false);  // the element judges it when the guide closes
    EXPECT_EQ(result->Status(), 0);
    EXPECT_EQ(Rate()->Status(), 0);
    EXPECT_TRUE(Rate()->Value().IsEmpty());
    EXPECT_FALSE(result->ServiceRecord());
    auto stored = result->Save(NewDocument());
    EXPECT_FALSE(stored->FindChild("Measurement", 0));
    EXPECT_FALSE(stored->FindChild("ServiceRecord", 0));
}

// Saved, loaded into a fresh result and saved again, a result reads the same; a verdict given
// without a typed rate (an empty value) loads as the verdict it was.
TEST_F(CResultNSWTest, StoredResultsLoadAsTheyWereSaved) {
    for (int32_t rate : {72, 0}) {
        auto stored = std::make_shared<CResultNSW>();
        stored->Initialize(nullptr);
        auto measurement = std::dynamic_pointer_cast<CMeasurement>(stored->Measurement(com::Variant("ECGM")));
        measurement->SetStatus(1);
        stored->StoreResult(rate);
        stored->UpdateStatus(owner, false);
        stored->SetMTIID(4);
        auto loaded = std::make_shared<CResultNSW>();
        loaded->Initialize(nullptr);
        SCOPED_TRACE(rate);
        ExpectSaveLoadSaveIdentical(*stored, *loaded);
        EXPECT_EQ(loaded->Status(), 1) << rate;
        EXPECT_EQ(loaded->MTIID(), 4);
    }
    EXPECT_TRUE(Errors().Reported().empty());
}

TEST_F(CResultNSWTest, TheReportTableWithAndWithoutLimitColumns) {
    Verdict(true);
    result->StoreResult(72);
    result->UpdateStatus(owner, false);
    struct Case {
        bool Limits;
        int32_t Mode;
        std::vector<std::string> Header;
        std::vector<std::vector<std::string>> Rows;
    } cases[] = {
        {false, 0, {"Result:", "", "Value", "Unit"}, {{"      ECG Monitor", "", "72", "BPM"}}},
        {true, 2, {"Result:", "", "Value", "Unit"}, {{"      ECG Monitor", "", "72", "BPM"}}},
        {true,
         0,
         {"Result:", "", "Value", "Unit", "High limit", "Low limit", "Standard"},
         {{"      ECG Monitor", "", "72", "BPM", "100", "60", "IEC 60601-2-27"}}},
    };
    TestLibrary().ReportStandards = {Standard(400, 100, 60)};
    for (const auto& c : cases) {
        auto report = std::make_shared<tessig::CReport>();
        report->SetOptions(c.Limits ? tessig::IReport::roLimits : 0);
        report->SetMode(c.Mode);
        result->PrintReport(report, nullptr);
        ASSERT_EQ(report->Tables().size(), 1u);
        EXPECT_EQ(report->Tables()[0].Header, c.Header) << c.Limits << c.Mode;
        EXPECT_EQ(report->Tables()[0].Rows, c.Rows) << c.Limits << c.Mode;
    }
    // A printed standard without a limit for "ECGM": the rate still prints its row.
    TestLibrary().ReportStandards = {Standard(100, 300, 100)};
    auto report = std::make_shared<tessig::CReport>();
    report->SetOptions(tessig::IReport::roLimits);
    result->PrintReport(report, nullptr);
    ASSERT_EQ(report->Tables().size(), 1u);
    EXPECT_EQ(report->Tables()[0].Rows, (std::vector<std::vector<std::string>>{{"      ECG Monitor", "", "72", "BPM"}}));
}

}  // namespace
}  // namespace vandrel
