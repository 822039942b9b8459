/*
 * Tests the battery-capacity result, which holds one charge-time measurement per discharge, keyed
 * CHTI1, CHTI2 and so on. These come either from the configured discharge count or from the
 * discharge reports passed to StoreResult. Type entries keyed TYPE-M-n or TYPE-B-n go in front of
 * the first discharge and wherever the pulse type changes. A first report of "0" leaves a plain
 * TYPE entry and not-measured times instead. Further cases cover reading the charge time from the
 * report's last field, a save/load/save round trip into a result first filled by Initialize, the
 * one-decimal format surviving that load, and the report header.
 */
#include "testtypes/defib/batcap/CResultBatCap.h"

#include "host/CReport.h"
#include "host/IErrorService.h"
#include "model/CMeasurement.h"
#include "platform/com/ErrorNumbers.h"
#include "testtypes/defib/batcap/CConfigBatCap.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel {
namespace {

// Each test starts from a fresh, uninitialized result held in the shared member, and the two
// helpers read it back by position or by key.
class CResultBatCapTest : public testing::TestTypeFixture {
protected:
    std::shared_ptr<CResultBatCap> result = std::make_shared<CResultBatCap>();

    // Walks positions 1 to MeasurementCount inclusive, so Measurement(Variant(int)) is addressed
    // from 1, and the keys come out in stored order.
    std::vector<std::string> Keys(const std::shared_ptr<CResultBatCap>& r) {
        std::vector<std::string> keys;
        for (int32_t i = 1; i <= r->MeasurementCount(); ++i) keys.push_back(r->Measurement(com::Variant(i))->Key());
        return keys;
    }
    // Gives -1 when no measurement has the key, so a missing entry fails the exact-value checks
    // instead of dereferencing null.
    double ValueOf(const std::string& key) {
        auto measurement = result->Measurement(com::Variant(key));
        return measurement ? measurement->Value().ToDouble() : -1;
    }
};

// In both lines the first field is the pulse type, 1 or 2, and the last field is the charge time:
// 5.3 s for kMono and 12.25 s for kBi.
const char* kMono = "1,150.2,1812,36.4,4.12,6.85,0,0,5.3\r\n";
const char* kBi = "2,150.2,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00,12.25\r\n";

TEST_F(CResultBatCapTest, InitializeMakesOneChargeTimePerConfiguredDischarge) {
    auto config = std::make_shared<CConfigBatCap>();
    config->SetTotalDisc(3);
    result->Initialize(config);
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"TYPE", "CHTI1", "CHTI2", "CHTI3"}));
    EXPECT_EQ(result->Measurement(com::Variant("CHTI1"))->Description(), "Charge Time1");
    EXPECT_EQ(result->Measurement(com::Variant("CHTI1"))->Unit(), "s");
}

TEST_F(CResultBatCapTest, TypeEntriesMarkWhereThePulseTypeChanges) {
    // The runs begin at the discharges with zero-based indexes 0 (mono), 3 (bi) and 5 (mono), so
    // the type keys carry the index where each run starts. The trailing "0" report still makes
    // CHTI7, but as not measured.
    result->StoreResult({kMono, kMono, kMono, kBi, kBi, kMono, "0"}, 7);
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"TYPE-M-0", "CHTI1", "CHTI2", "CHTI3", "TYPE-B-3", "CHTI4",
                                                      "CHTI5", "TYPE-M-5", "CHTI6", "CHTI7"}));
    EXPECT_EQ(result->Measurement(com::Variant("TYPE-B-3"))->Description(), "Type = Biphasic");
    EXPECT_DOUBLE_EQ(ValueOf("CHTI1"), 5.3);
    EXPECT_DOUBLE_EQ(ValueOf("CHTI4"), 12.25);
    EXPECT_TRUE(result->Measurements().Find("CHTI7")->NotMeasured());
}

TEST_F(CResultBatCapTest, ChargeTimeIsTheLastFieldWhateverItsWidth) {
    // The field is read whole: "5.3" after a comma is no shorter number.
    for (auto [report, seconds] : {std::pair{"1,150.2,1812,36.4,4.12,6.85,0,0,5.3\r\n", 5.3},
                                   std::pair{"1,150.2,1812,36.4,4.12,6.85,0,0,005.3", 5.3},
                                   std::pair{"1,150.2,1812,36.4,4.12,6.85,0,0,15.25\r\n", 15.25},
                                   std::pair{"7", 7.0}}) {
        // The whole text after the last comma is the number, and with no comma at all, as in "7",
        // the whole string is. A trailing CR LF and leading zeros do not change the value.
        EXPECT_DOUBLE_EQ(ReportChargeTime(report), seconds) << report;
    }
    // Non-numeric text counts as a timeout only in the last field. The same text in the energy
    // field leaves the charge time readable.
    EXPECT_TRUE(ChargeTimedOut("1,150.2,1812,36.4,4.12,6.85,0,0,XX.X\r\n"));
    EXPECT_FALSE(ChargeTimedOut("1,XXX.X,1812,36.4,4.12,6.85,0,0,5.3\r\n"));
}

// Fault: a discharge that never came was stored as a charge time of 0 s, which passed under
// limits that do not bound it from below (and under the default standard, which has none).
TEST_F(CResultBatCapTest, NoDischargeDetectedGivesPlainTypeAndNotMeasuredTimes) {
    // All three reports are "0", so no discharge came: only the plain TYPE entry and three
    // not-measured times.
    result->StoreResult({"0", "0", "0"}, 3);
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"TYPE", "CHTI1", "CHTI2", "CHTI3"}));
    EXPECT_TRUE(result->Measurements().Find("CHTI3")->NotMeasured());
    // A report after a first missing discharge adds no type entry.
    result->StoreResult({"0", kBi}, 2);
    // The second StoreResult replaces the first set rather than adding to it, so only two times
    // remain. Because the first report is "0", the biphasic second one still gets no TYPE-B entry.
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"TYPE", "CHTI1", "CHTI2"}));
    EXPECT_DOUBLE_EQ(ValueOf("CHTI2"), 12.25);
}

TEST_F(CResultBatCapTest, AnUnknownPulseTypeStillGivesItsChargeTime) {
    // A pulse type of 9 is neither of the known ones, so no type entry is made at all, yet the
    // last field still fills CHTI1.
    result->StoreResult({"9,1,2,3.5"}, 1);
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"CHTI1"}));
    EXPECT_DOUBLE_EQ(ValueOf("CHTI1"), 3.5);
}

TEST_F(CResultBatCapTest, StoredResultLoadsIntoAFreshResultAndSavesTheSame) {
    result->StoreResult({kMono, kBi}, 2);
    result->SetStatus(CResultFrame::kPassed);
    result->SetMTIID(4);
    auto loaded = std::make_shared<CResultBatCap>();
    loaded->Initialize(std::make_shared<CConfigBatCap>());  // 15 empty charge times, replaced by the load
    // The load must replace the fifteen initialized times with the stored TYPE-M-0, CHTI1,
    // TYPE-B-1 and CHTI2, and carry the MTIID along.
    ExpectSaveLoadSaveIdentical(*result, *loaded);
    EXPECT_EQ(Keys(loaded), Keys(result));
    EXPECT_EQ(loaded->MTIID(), 4);
}

// Fault: the charge times made on load had no display format: "7.9 s" at the bench, "7.85 s"
// once the document was loaded again.
TEST_F(CResultBatCapTest, LoadedChargeTimesPrintAsAtTheBench) {
    result->StoreResult({"1,150.2,1812,36.4,4.12,6.85,0,0,7.85\r\n", kBi}, 2);
    result->SetStatus(CResultFrame::kPassed);
    auto loaded = std::make_shared<CResultBatCap>();
    loaded->Initialize(std::make_shared<CConfigBatCap>());
    ExpectSaveLoadSaveIdentical(*result, *loaded);
    auto report = std::make_shared<tessig::CReport>();
    std::string bench = result->ReportRows(report);
    // Under the "0.0" format, 7.85 prints as 7.9, and the loaded result's rows must match the
    // bench rows character for character.
    EXPECT_NE(bench.find("|7.9|"), std::string::npos) << bench;
    EXPECT_EQ(loaded->ReportRows(report), bench);
    for (const char* key : {"CHTI1", "CHTI2"}) {
        auto measurement = std::dynamic_pointer_cast<CMeasurement>(loaded->Measurement(com::Variant(key)));
        ASSERT_TRUE(measurement) << key;
        EXPECT_EQ(measurement->ValueFormat(), "0.0") << key;
    }
    // Type entries carry no value, so their format stays empty.
    EXPECT_EQ(std::dynamic_pointer_cast<CMeasurement>(loaded->Measurement(com::Variant("TYPE-M-0")))->ValueFormat(), "");
}

TEST_F(CResultBatCapTest, NotTestedOrNotApplicableStoresNoMeasurement) {
    result->StoreResult({kMono}, 1);
    // A report was stored, yet for either status the saved XML holds no Measurement element.
    for (int32_t status : {CResultFrame::kNotTested, CResultFrame::kNotApplicable}) {
        result->SetStatus(status);
        auto document = NewDocument();
        EXPECT_EQ(XmlOf(document, result->Save(document)).find("<Measurement"), std::string::npos) << status;
    }
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

TEST_F(CResultBatCapTest, ReportHeaderLeavesThePresetColumnUntitled) {
    auto report = std::make_shared<tessig::CReport>();
    std::string layout, header;
    result->ReportHeader(report, layout, header);
    // The second header cell is empty: the battery result titles no preset column, where the
    // charge result shows Preset Value.
    EXPECT_EQ(header, "|{\\i\\b Result:}|{\\i\\b }|{\\i\\b Value}|{\\i\\b Unit};");
    EXPECT_EQ(layout.substr(0, 11), "<+560|<2240");
}

}  // namespace
}  // namespace vandrel
