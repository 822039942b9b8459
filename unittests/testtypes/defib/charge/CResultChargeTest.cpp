/*
 * Tests the single-discharge charge result. StoreResult parses one comma-separated report whose
 * first field selects either seven monophasic or thirteen biphasic measurements, plus the TYPE
 * label. A field that holds no number is stored as not measured, and an unreadable energy also
 * raises a message box and fails the result. The charge time is field 8 in a monophasic report and
 * the last field in a biphasic one. Further cases compare the measurement tables of the
 * charge-time and battery-capacity types, and ResultReportTest installs a standard with a CHTI row
 * to print rows with and without limit columns for both result types.
 */
#include "testtypes/defib/charge/CResultCharge.h"

#include "host/CReport.h"
#include "host/ITestElement.h"
#include "model/CMeasurement.h"
#include "model/ModelFixture.h"
#include "platform/com/ClassTable.h"
#include "testtypes/TestTypeFixture.h"
#include "testtypes/defib/batcap/CResultBatCap.h"
#include "testtypes/defib/charge/CConfigCharge.h"

namespace vandrel {
namespace {

using Strings = std::vector<std::string>;

const Strings kMonophasicKeys{"TYPE", "CHTI", "ENGY", "PAVE", "PACT", "PULI", "PULH"};
const Strings kBiphasicKeys{"TYPE", "CHTI", "ENGY", "P1PV", "P1AV", "P1PC", "P1AC",
                            "P1PW", "P2PV", "P2AV", "P2PC", "P2AC", "P2PW"};

class CResultChargeTest : public testing::TestTypeFixture {
protected:
    // Initializing with a default config is what gives ENGY its preset of 300.
    void SetUp() override {
        TestTypeFixture::SetUp();
        result->Initialize(std::make_shared<CConfigCharge>());
    }
    Strings Keys() {
        Strings keys;
        for (const auto& m : result->Measurements()) keys.push_back(m->Key());
        return keys;
    }
    com::Variant Value(const char* key) { return result->Measurements().Find(key)->Value(); }
    std::string TypeText() { return result->Measurements().Find("TYPE")->DescriptionText(); }

    std::shared_ptr<CResultCharge> result = std::make_shared<CResultCharge>();
};

TEST_F(CResultChargeTest, MonophasicReportFillsTheSevenMeasurements) {
    // Fields in order are type, energy, PAVE, PACT, PULI, PULH, two zeros, then the charge time at
    // index 8.
    result->StoreResult("1,150.2,2105,41.3,4.51,6.02,0,0,5.3\r\n");
    EXPECT_EQ(Keys(), kMonophasicKeys);
    EXPECT_EQ(TypeText(), "Type = Monophasic");
    EXPECT_EQ(Value("TYPE").ToString(), "");
    EXPECT_DOUBLE_EQ(Value("ENGY").ToDouble(), 150.2);
    EXPECT_DOUBLE_EQ(Value("PAVE").ToDouble(), 2105);
    EXPECT_DOUBLE_EQ(Value("PACT").ToDouble(), 41.3);
    EXPECT_DOUBLE_EQ(Value("PULI").ToDouble(), 4.51);
    EXPECT_DOUBLE_EQ(Value("PULH").ToDouble(), 6.02);
    EXPECT_DOUBLE_EQ(Value("CHTI").ToDouble(), 5.3);
    EXPECT_DOUBLE_EQ(result->Measurements().Find("ENGY")->PresetValue().ToDouble(), 300.0);
    // A fully readable report shows no message box.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CResultChargeTest, TheChargeTimeFieldDependsOnThePulseType) {
    // Monophasic: field 8, absent in a report of eight fields. Biphasic: the last field.
    result->StoreResult("1,150.2,2105,41.3,4.51,6.02,0,0");
    // Eight fields end at index 7, so index 8 is missing and CHTI stays empty.
    EXPECT_TRUE(Value("CHTI").IsEmpty());
    result->StoreResult("2,150,1,2,3,4,5,6,7,8,9,10,11,12,13,14.5");
    EXPECT_DOUBLE_EQ(Value("CHTI").ToDouble(), 14.5);
    // P2PW comes from index 11 (here 10) whatever the length, while CHTI takes the last field
    // (14.5).
    EXPECT_DOUBLE_EQ(Value("P2PW").ToDouble(), 10);
}

TEST_F(CResultChargeTest, PulseTypeDecidesTheSetAndItsLabel) {
    struct Case {
        const char* Report;
        Strings Keys;
        const char* Type;
    };
    // "2" and "3" get named biphasic labels, and "2.5" still selects the biphasic set but keeps
    // the bare "Type". Empty, "0", "1.0" and "4" give the monophasic keys with the bare label.
    for (const Case& c : {Case{"2,150,1750,1480,35,29.6,6,1190,1010,23.8,20.2,4,12.25", kBiphasicKeys, "Type = Biphasic"},
                          Case{"3,150,1750,1480,35,29.6,6,1190,1010,23.8,20.2,4,12.25", kBiphasicKeys,
                               "Type = Pulsed Biphasic"},
                          Case{"2.5,150,1,2,3,4,5,6,7,8,9,10,11", kBiphasicKeys, "Type"},
                          Case{"", kMonophasicKeys, "Type"}, Case{"0,150,1,2,3,4,5,6,7", kMonophasicKeys, "Type"},
                          Case{"1.0,150,1,2,3,4,5,6,7", kMonophasicKeys, "Type"},
                          Case{"4,150,1,2,3,4,5,6,7", kMonophasicKeys, "Type"}}) {
        // Initialize(nullptr) resets the measurements between cases.
        result->Initialize(nullptr);
        result->StoreResult(c.Report);
        EXPECT_EQ(Keys(), c.Keys) << c.Report;
        EXPECT_EQ(TypeText(), c.Type) << c.Report;
    }
    // A report of no known type stores nothing at all.
    result->StoreResult("4,150,1,2,3,4,5,6,7");
    // Type 4 keeps the monophasic keys but stores no values in them.
    EXPECT_TRUE(Value("ENGY").IsEmpty());
    EXPECT_TRUE(Value("CHTI").IsEmpty());
}

TEST_F(CResultChargeTest, EnergyOutOfRangeIsToldAndStoresNoEnergy) {
    // The responder answers every box with OK and records it, so Boxes() can be counted.
    ui::MessageBoxes::Instance().SetResponder([](const ui::MessageBox&) { return ui::vbOK; });
    result->StoreResult("1,X,2105,41.3,4.51,6.02,0,0,5.3");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "The discharge energy was outside the range of the instrument.");
    // Fault: stored as a measured 0 J, which passed. Not measured, and failed whatever the limits.
    EXPECT_TRUE(result->Measurements().Find("ENGY")->NotMeasured());
    EXPECT_DOUBLE_EQ(Value("CHTI").ToDouble(), 5.3);
    // UpdateStatus needs the owning test element, created here by its class name.
    auto owner = com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestCharge");
    result->UpdateStatus(owner, nullptr, false);
    EXPECT_EQ(result->Measurements().Find("ENGY")->Status(), CResultFrame::kFailed);
    EXPECT_EQ(result->Status(), CResultFrame::kFailed);
    // Saved and loaded again, it fails again.
    auto document = NewDocument();
    auto loaded = std::make_shared<CResultCharge>();
    loaded->Initialize(std::make_shared<CConfigCharge>());
    // A load from the saved XML keeps ENGY not measured, so the status fails again.
    loaded->Load(Parse(XmlOf(document, result->Save(document))), nullptr);
    loaded->UpdateStatus(owner, nullptr, false);
    EXPECT_EQ(loaded->Status(), CResultFrame::kFailed);
    // A report of the type alone: the label and the box, nothing else.
    result->Initialize(nullptr);
    // A lone type field sets the label and raises a second box, but leaves CHTI empty.
    result->StoreResult("1");
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(TypeText(), "Type = Monophasic");
    EXPECT_TRUE(Value("CHTI").IsEmpty());
}

// Fault: a field that held no number was stored as a measured 0. It is not measured; a
// measured 0 stays one.
TEST_F(CResultChargeTest, AFieldWithNoNumberIsNotMeasured) {
    // PAVE and the charge time hold no number, while PACT between them still parses.
    result->StoreResult("1,150.2,abc,41.3,4.51,6.02,0,0,ab.cd\r\n");
    EXPECT_TRUE(result->Measurements().Find("CHTI")->NotMeasured());
    EXPECT_TRUE(result->Measurements().Find("PAVE")->NotMeasured());
    EXPECT_DOUBLE_EQ(Value("PACT").ToDouble(), 41.3);
    // A biphasic report with an empty last field has no charge time.
    result->StoreResult("2,150,1750,1480,35,29.6,6,1190,1010,23.8,20.2,4,\r\n");
    EXPECT_TRUE(result->Measurements().Find("CHTI")->NotMeasured());
    // A literal 0 is a measured value.
    result->StoreResult("1,150.2,2105,41.3,4.51,6.02,0,0,0\r\n");
    EXPECT_DOUBLE_EQ(Value("CHTI").ToDouble(), 0.0);
    EXPECT_FALSE(result->Measurements().Find("CHTI")->NotMeasured());
}

TEST_F(CResultChargeTest, AStoredBiphasicResultLoadsIntoAFreshResult) {
    result->StoreResult("2,150,1750,1480,35,29.6,6,1190,1010,23.8,20.2,4,12.25");
    result->SetStatus(CResultFrame::kPassed);
    auto loaded = std::make_shared<CResultCharge>();
    loaded->Initialize(std::make_shared<CConfigCharge>());
    ExpectSaveLoadSaveIdentical(*result, *loaded);
    // The biphasic report gives all thirteen keys, and P2PW is 4 from index 11.
    EXPECT_EQ(loaded->MeasurementCount(), 13);
    EXPECT_DOUBLE_EQ(loaded->Measurements().Find("P2PW")->Value().ToDouble(), 4);
}

// The two types' tables: the charge time is limited by a formula in the charge-time test and
// by a fixed bound in the battery-capacity test, and both show it with one decimal.
TEST_F(CResultChargeTest, TablesOfTheChargeTimeAndBatteryCapacityTypes) {
    const MeasurementTable* charge = FindMeasurementTable(200);
    const MeasurementTable* battery = FindMeasurementTable(1500);
    // Both tables are looked up by number and must be the two classes' own tables.
    ASSERT_TRUE(charge && battery);
    EXPECT_EQ(charge, &CResultCharge::Table());
    EXPECT_EQ(battery, &CResultBatCap::Table());
    Strings limited;
    for (const auto& def : *charge)
        if (def.Limit != MeasurementDef::NoLimit) limited.push_back(def.Key);
    // Sixteen rows carry a limit, CHTI is the first of them, and the row at index 1 has a formula
    // limit.
    EXPECT_EQ(limited.size(), 16u);
    EXPECT_EQ(limited.front(), "CHTI");
    EXPECT_EQ((*charge)[1].Limit, MeasurementDef::FormulaLimit);
    for (const auto& def : *battery)
        if (std::string(def.Key) == "CHTI") {
            // The battery table's CHTI row uses a fixed bound instead.
            EXPECT_EQ(def.Limit, MeasurementDef::FixedLimit);
        }

    auto element = com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestCharge");
    ASSERT_TRUE(element);
    auto list = element->GetMeasurementList().ToArray();
    Strings listed;
    for (const auto& row : list) listed.push_back(row.ToArray()[0].ToString());
    // Each row's first element is a key. The test element offers the monophasic keys without TYPE.
    EXPECT_EQ(listed, (Strings{"CHTI", "ENGY", "PAVE", "PACT", "PULI", "PULH"}));

    EXPECT_EQ(result->Measurements().Find("CHTI")->ValueFormat(), "0.0");
    CResultBatCap battery_result;
    battery_result.StoreResult({"1,150,1,2,3,4,0,0,12"}, 1);
    // A battery charge time gets the same one-decimal format.
    EXPECT_EQ(battery_result.Measurements().Find("CHTI1")->ValueFormat(), "0.0");
}

class ResultReportTest : public CResultChargeTest {
protected:
    // Clears the standard that Report() installs, so later tests do not see it.
    void TearDown() override {
        TestLibrary().ReportStandards.clear();
        CResultChargeTest::TearDown();
    }
    std::shared_ptr<tessig::CReport> Report(bool limitColumns) {
        auto report = std::make_shared<tessig::CReport>();
        report->SetOptions(limitColumns ? tessig::IReport::roLimits : 0);
        report->SetMode(0);
        // The single standard bounds CHTI at 15 high and 1 low, and those numbers appear in the
        // limit columns.
        TestLibrary().ReportStandards = {test::MakeStandard("IEC", "IEC 60601-2-4", {{"CHTI", 15.0f, 1.0f}})};
        return report;
    }
};

TEST_F(ResultReportTest, ChargeTimeRowsWithAndWithoutLimitColumns) {
    result->StoreResult("1,150.2,2105,41.3,4.51,6.02,0,0,12");
    auto plain = Report(false);
    std::string layout, header;
    result->ReportHeader(plain, layout, header);
    EXPECT_EQ(header, "|{\\i\\b Result:}|{\\i\\b Preset Value}|{\\i\\b Value}|{\\i\\b Unit};");
    std::string rows = result->ReportRows(plain);
    // The charge time has no preset, so its preset cell is empty, while energy shows its 300.0
    // preset.
    EXPECT_NE(rows.find("|      Charge Time||12.0|s;"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|      Energy|300.0|150.2|J;"), std::string::npos) << rows;

    auto limited = Report(true);
    result->ReportHeader(limited, layout, header);
    EXPECT_EQ(header, "|{\\i\\b Result:}|{\\i\\b Preset Value}|{\\i\\b Value}|{\\i\\b Unit}|{\\i\\b High limit}"
                      "|{\\i\\b Low limit}|{\\i\\b Standard};");
    rows = result->ReportRows(limited);
    // With limit columns, the row gains the high limit, the low limit and the standard's name.
    EXPECT_NE(rows.find("|      Charge Time||12.0|s|15|1|IEC 60601-2-4;"), std::string::npos) << rows;
}

TEST_F(ResultReportTest, BatteryCapacityRowsWithAndWithoutLimitColumns) {
    auto battery = std::make_shared<CResultBatCap>();
    // The "0" second report stands for a discharge that never came.
    battery->StoreResult({"1,150,1,2,3,4,0,0,6", "0"}, 2);
    auto plain = Report(false);
    std::string layout, header;
    battery->ReportHeader(plain, layout, header);
    EXPECT_EQ(header, "|{\\i\\b Result:}|{\\i\\b }|{\\i\\b Value}|{\\i\\b Unit};");
    // The discharge that never came has no charge time to print (not 0 s).
    EXPECT_EQ(battery->ReportRows(plain),
              "|      Type = Monophasic|||;|      Charge Time1||6.0|s;|      Charge Time2|||s;");

    auto limited = Report(true);
    battery->ReportHeader(limited, layout, header);
    EXPECT_EQ(header, "|{\\i\\b Result:}|{\\i\\b }|{\\i\\b Value}|{\\i\\b Unit}|{\\i\\b High limit}"
                      "|{\\i\\b Low limit}|{\\i\\b Standard};");
    // Every discharge's charge time is limited by the one "CHTI" row.
    std::string rows = battery->ReportRows(limited);
    // The single CHTI row of the standard applies to both numbered charge times.
    EXPECT_NE(rows.find("|      Charge Time1||6.0|s|15|1|IEC 60601-2-4;"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|      Charge Time2|||s|15|1|IEC 60601-2-4;"), std::string::npos) << rows;
}

}  // namespace
}  // namespace vandrel
