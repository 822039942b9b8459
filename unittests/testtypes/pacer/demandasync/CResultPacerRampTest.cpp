// The operator-judged results of the pacemaker tests: 1300/1400 ("PDM"/"PDA", a text verdict)
// and 800 ("PAIN", a yes/no verdict named after the response wave).
#include "testtypes/pacer/demandasync/CResultPacerRamp.h"

#include "host/CFilter.h"
#include "host/CReport.h"
#include "host/IServiceRecord.h"
#include "model/CMeasurement.h"
#include "support/HostFixture.h"
#include "support/StubTestElement.h"
#include "testtypes/TestTypeFixture.h"
#include "testtypes/pacer/demandasync/CConfigPacerRamp.h"
#include "testtypes/pacer/interactive/CConfigPacerInt.h"
#include "testtypes/pacer/interactive/CResultPacerInt.h"

namespace vandrel {
namespace {

// An owner whose filter keeps service records.
class Owner : public test::StubTestElement {
public:
    // UpdateStatus reads this filter's flags: with the needed bit set, a service record is made,
    // and after SetFlags(0) none is made.
    std::shared_ptr<tessig::IFilter> Filter() override { return filter; }
    std::shared_ptr<tessig::CFilter> filter = std::make_shared<tessig::CFilter>();
};

class PacerResultTest : public testing::TestTypeFixture {
protected:
    void SetUp() override {
        TestTypeFixture::SetUp();
        // The host environment is made after the base SetUp, and Errors() reads its recording
        // error service, which keeps raised and reported errors apart.
        mHost = std::make_unique<tessig::test::HostEnvironment>();  // its recording error service
    }
    tessig::CErrorService& Errors() { return mHost->Errors(); }
    std::unique_ptr<tessig::test::HostEnvironment> mHost;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();

    // The result's one measurement, keyed "PDA", comes from the default async configuration passed
    // to Initialize.
    std::shared_ptr<CResultPacerAsync> NewAsync() {
        auto result = std::make_shared<CResultPacerAsync>();
        result->Initialize(std::make_shared<CConfigPacerAsync>());
        return result;
    }
    // The verdict grid's mark.
    static void Mark(CResultFrame& result, const std::string& key, bool pass) {
        auto measurement = result.Measurements().Find(key);
        measurement->SetStatus(pass ? 1 : 2);
        measurement->SetValue(com::Variant(pass ? "Pass" : "Fail"));
    }
    std::string SavedXml(CResultFrame& result) {
        auto document = NewDocument();
        return XmlOf(document, result.Save(document));
    }
};

// Each result holds one measurement. Its description comes from the configuration, and the
// interactive one reads the arrhythmia type when Initialize runs.
TEST_F(PacerResultTest, FreshResultsHoldTheirOneMeasurement) {
    struct Case {
        std::shared_ptr<CResultFrame> result;
        const char* key;
        const char* description;
        int32_t type;
    };
    auto demand = std::make_shared<CResultPacerDem>();
    demand->Initialize(std::make_shared<CConfigPacerDem>());
    auto interactive = std::make_shared<CResultPacerInt>();
    auto config = std::make_shared<CConfigPacerInt>();
    config->SetArrType("Asystole");
    interactive->Initialize(config);
    Case cases[] = {{NewAsync(), "PDA", "Async Mode Operative", ervText},
                    {demand, "PDM", "Demand Mode Operative", ervText},
                    {interactive, "PAIN", "Asystole", ervYesNo}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.result->MeasurementCount(), 1) << c.key;
        auto byKey = c.result->Measurements().Find(c.key);
        ASSERT_TRUE(byKey) << c.key;
        // Measurement takes either the 1-based index or the key, and both name the same
        // measurement.
        EXPECT_EQ(c.result->Measurement(com::Variant(int32_t{1})), c.result->Measurement(com::Variant(c.key)));
        EXPECT_EQ(byKey->Description(), c.description);
        EXPECT_EQ(byKey->ValueType(), c.type);
        EXPECT_EQ(c.result->Status(), 0);
        EXPECT_FALSE(c.result->HasDialog());
        EXPECT_FALSE(c.result->ServiceRecord());
    }
    // A later change of the wave leaves the result made before as it was.
    config->SetArrType("Non-Capture");
    EXPECT_EQ(interactive->Measurements().Find("PAIN")->Description(), "Asystole");
}

// An unmarked result keeps status 0 and no record. A pass gives status 1, code "" and values
// "/Pass". A fail gives code "F" and values "/Fail". Marking it not applicable gives status 3,
// resets the measurement's status to 0, and gives code "NA" with empty values.
TEST_F(PacerResultTest, VerdictRuleAndServiceRecords) {
    auto result = NewAsync();
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->Status(), 0);
    EXPECT_FALSE(result->ServiceRecord());
    Mark(*result, "PDA", true);
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->Status(), 1);
    EXPECT_EQ(result->ServiceRecord()->Code(), "");
    EXPECT_EQ(result->ServiceRecord()->Values(), "/Pass");
    Mark(*result, "PDA", false);
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->ServiceRecord()->Code(), "F");
    EXPECT_EQ(result->ServiceRecord()->Values(), "/Fail");
    result->UpdateStatus(owner, true);
    EXPECT_EQ(result->Status(), 3);
    EXPECT_EQ(result->Measurements().Find("PDA")->Status(), 0);
    EXPECT_EQ(result->ServiceRecord()->Code(), "NA");
    EXPECT_EQ(result->ServiceRecord()->Values(), "");
    // Without the filter's bit the record made before stays.
    owner->filter->SetFlags(0);
    Mark(*result, "PDA", true);
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->ServiceRecord()->Code(), "NA");
}

// The yes/no result's record states the choice as "/False" or "/True", while a failed verdict
// still gives status 2 and code "F".
TEST_F(PacerResultTest, InteractiveServiceRecordSaysWhatTheOperatorChose) {
    auto result = std::make_shared<CResultPacerInt>();
    result->Initialize(std::make_shared<CConfigPacerInt>());
    Mark(*result, "PAIN", false);
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->Status(), 2);
    EXPECT_EQ(result->ServiceRecord()->Code(), "F");
    EXPECT_EQ(result->ServiceRecord()->Values(), "/False");
    Mark(*result, "PAIN", true);
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->ServiceRecord()->Values(), "/True");
    // The stored verdict is the operator's text.
    EXPECT_NE(SavedXml(*result).find(">Pass<"), std::string::npos) << SavedXml(*result);
}

// Saving, loading into a fresh result and saving again must give identical XML, together with the
// status, MTI id, comment and value.
TEST_F(PacerResultTest, SavedPassReadsBackWhole) {
    auto result = NewAsync();
    Mark(*result, "PDA", true);
    result->UpdateStatus(owner, false);
    result->SetComment("Paced fine");
    result->SetMTIID(4);
    std::string xml = SavedXml(*result);
    auto copy = NewAsync();
    copy->Load(Parse(xml), nullptr);
    EXPECT_EQ(SavedXml(*copy), xml);
    EXPECT_EQ(copy->Status(), 1);
    EXPECT_EQ(copy->MTIID(), 4);
    EXPECT_EQ(copy->Comment(), "Paced fine");
    EXPECT_EQ(copy->Measurements().Find("PDA")->Value(), com::Variant("Pass"));
}

// An unjudged result saves no Measurement and no Comment, and leaves the MTI attribute empty.
// After being marked not applicable, it still saves no Measurement.
TEST_F(PacerResultTest, UnjudgedOrNotApplicableResultsStoreNoMeasurement) {
    auto result = NewAsync();
    auto element = Parse(SavedXml(*result));
    EXPECT_FALSE(element->FindChild("Measurement", 0));
    EXPECT_FALSE(element->FindChild("Comment", 0));
    EXPECT_EQ(element->GetAttribute("MTI"), "");
    result->UpdateStatus(owner, true);
    EXPECT_FALSE(Parse(SavedXml(*result))->FindChild("Measurement", 0));
}

// An element named other than ResultItem throws, and the error it raises names this class as its
// source.
TEST_F(PacerResultTest, LoadRefusesOtherElementsAndStopsAtAnUnknownKey) {
    auto result = std::make_shared<CResultPacerInt>();
    result->Initialize(std::make_shared<CConfigPacerInt>());
    EXPECT_THROW(result->Load(Parse("<Result/>"), nullptr), com::Error);
    ASSERT_FALSE(Errors().Raised().empty());
    EXPECT_EQ(Errors().Raised().front().Source, "CResultPacerInt");
    // "PDA" is not the interactive result's key, so loading stops at it. The first comment is read
    // and the second is not, and the error is reported without being thrown.
    result->Load(Parse("<ResultItem><Comment>a</Comment><Measurement Key=\"PDA\"/><Comment>b</Comment></ResultItem>"),
                 nullptr);
    EXPECT_EQ(result->Comment(), "a");
    EXPECT_FALSE(Errors().Reported().empty());
}

// PrintTable runs once. Its text carries the column layout and a header row in italic bold RTF
// markup, and the table's one row is the description indented by six spaces.
TEST_F(PacerResultTest, ReportPrintsTheVerdictRowUnderTheVerdictHeader) {
    auto result = NewAsync();
    auto report = std::make_shared<tessig::CReport>();
    report->KeepCalls(true);
    report->SetMetric(10, 9360);
    Mark(*result, "PDA", true);
    result->UpdateStatus(owner, false);
    result->PrintReport(report, nullptr);
    auto calls = report->CallsOf("PrintTable");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("<+560|<2240|>+950|>+750|>+750|>+800|>+750|>+1450|<+!554|<+560;"), std::string::npos)
        << calls[0];
    EXPECT_NE(calls[0].find("|{\\i\\b Result:}|{\\i\\b }|{\\i\\b Value};"), std::string::npos) << calls[0];
    auto tables = report->Tables();
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].Rows.size(), 1u);
    EXPECT_EQ(tables[0].Rows[0][0], "      Async Mode Operative");
}

}  // namespace
}  // namespace vandrel
