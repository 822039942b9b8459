// The rows a measurement gives the result table of a printed report.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "ModelFixture.h"
#include "host/CReport.h"
#include "model/CMeasurement.h"

namespace vandrel {
namespace {

using test::LimitSpec;

class MeasurementReport : public test::ModelTest {
protected:
    // Each test starts from an energy measurement and a report that prints limits in mode 0. The
    // measurement has preset 100, value 98.7 and a one-decimal format, and each test changes only
    // what it checks.
    void SetUp() override {
        test::ModelTest::SetUp();
        report = std::make_shared<tessig::CReport>();
        report->SetOptions(tessig::IReport::roLimits);
        report->SetMode(0);
        energy = std::make_shared<CMeasurement>();
        energy->Initialize("ENGY", "20120::Energy", "J", ervMeasured);
        energy->SetValueFormat("0.0");
        energy->SetPresetValue(100.0f);
        energy->SetValue(98.7f);
    }
    // GetReportRow takes the printed standards from the test library, not from the report object,
    // so this alone decides which standards a row can list.
    void Report(const std::vector<std::shared_ptr<tessig::IStandard>>& standards) {
        TestLibrary().ReportStandards = standards;
    }

    std::shared_ptr<tessig::CReport> report;
    std::shared_ptr<CMeasurement> energy;
};

TEST_F(MeasurementReport, FullRowThenAContinuationRowPerFurtherStandard) {
    Report({test::MakeStandard("A", "IEC 60601-2-4", {{"ENGY", 110.0f, 90.0f}}),
            test::MakeStandard("P", "Pulse only", {{"PAVE", 5000.0f, {}}}),
            test::MakeStandard("B", "House rule", {{"ENGY", 105.0f, 95.0f}})});
    // The part of the description before "::" is left out. The first standard limiting ENGY gets
    // the full row. Each further standard limiting ENGY adds a row holding only its limit cells
    // and name. P, which limits only PAVE, adds nothing.
    EXPECT_EQ(energy->GetReportRow(report),
              "|      Energy|100.0|98.7|J|110|90|IEC 60601-2-4;"
              "|||||105|95|House rule;");
}

TEST_F(MeasurementReport, LimitCellsOfTheContributingStandards) {
    struct Case {
        const char* name;
        std::vector<LimitSpec> limits;
        std::string row;
    };
    // Limit cells drop needless zeros (110, 90) but keep fractions (85.5, 110.25), independent of
    // the value's "0.0" format. A bound of exactly 0 prints as an empty cell, like a disabled one.
    const Case cases[] = {
        {"strictest of two limits", {{"ENGY", 120.0f, 80.0f}, {"ENGY", 110.0f, 85.5f}},
         "|      Energy|100.0|98.7|J|110|85.5|S;"},
        {"formula computed from the preset", {{"ENGY", 10.0f, -10.0f, "X+(X*Y%)"}},
         "|      Energy|100.0|98.7|J|110|90|S;"},
        {"only a high bound", {{"ENGY", 110.0f, {}}}, "|      Energy|100.0|98.7|J|110||S;"},
        {"bounds disabled: the standard still has a row", {{"ENGY", {}, {}}}, "|      Energy|100.0|98.7|J|||S;"},
        {"a bound of exactly 0 is an empty cell", {{"ENGY", 110.0f, 0.0f}}, "|      Energy|100.0|98.7|J|110||S;"},
        {"a bound with a fraction", {{"ENGY", 110.25f, {}}},
         "|      Energy|100.0|98.7|J|110.25||S;"},
    };
    for (const auto& c : cases) {
        Report({test::MakeStandard("S", "S", c.limits)});
        EXPECT_EQ(energy->GetReportRow(report), c.row) << c.name;
    }
}

TEST_F(MeasurementReport, DischargeKeyUsesTheLimitOfItsBaseKey) {
    Report({test::MakeStandard("S", "S", {{"ENGY", 110.0f, 90.0f}})});
    // A key with trailing digits takes its limits from the base key, so ENGY12 prints ENGY's 110
    // and 90.
    energy->SetKey("ENGY12");
    EXPECT_EQ(energy->GetReportRow(report), "|      Energy|100.0|98.7|J|110|90|S;");
}

// Three separate conditions each remove the limit columns: no limit option, mode 2, or an empty
// standards list.
TEST_F(MeasurementReport, ShortRowWithoutLimitColumns) {
    const std::string shortRow = "|      Energy|100.0|98.7|J;";
    auto standard = test::MakeStandard("A", "A", {{"ENGY", 110.0f, 90.0f}});

    Report({standard});
    report->SetOptions(0);
    EXPECT_EQ(energy->GetReportRow(report), shortRow) << "no limit option";

    report->SetOptions(tessig::IReport::roLimits);
    report->SetMode(2);
    EXPECT_EQ(energy->GetReportRow(report), shortRow) << "mode 2";

    report->SetMode(0);
    Report({});
    EXPECT_EQ(energy->GetReportRow(report), shortRow) << "no standards reported";
}

// A measurement that none of the printed standards limits (an operator's verdict, a value the
// standard leaves free) is still printed, with the short row.
TEST_F(MeasurementReport, AMeasurementNoReportedStandardLimitsGivesTheShortRow) {
    Report({test::MakeStandard("P", "P", {{"PAVE", 5000.0f, {}}})});
    EXPECT_EQ(energy->GetReportRow(report), "|      Energy|100.0|98.7|J;");
}

// TYPE gives the short row even though standard A limits TYPE. Its preset and unit cells stay
// empty.
TEST_F(MeasurementReport, TypeMeasurementAlwaysGivesTheShortRow) {
    CMeasurement type;
    type.Initialize("TYPE", "20150::Pulse Type", "", ervText);
    type.SetValue("Biphasic");
    Report({test::MakeStandard("A", "A", {{"TYPE", 1.0f, {}}, {"ENGY", 110.0f, {}}})});
    EXPECT_EQ(type.GetReportRow(report), "|      Pulse Type||Biphasic|;");
}

// The status is set directly, without judging. With the failed-only option, passed and not judged
// measurements print nothing, and a failed one prints its full row.
TEST_F(MeasurementReport, FailedOnlyReportsLeaveOutPassedMeasurements) {
    Report({test::MakeStandard("A", "A", {{"ENGY", 110.0f, 90.0f}})});
    report->SetOptions(tessig::IReport::roLimits | tessig::IReport::roFailedOnly);
    energy->SetStatus(emsPassed);
    EXPECT_EQ(energy->GetReportRow(report), "");
    energy->SetStatus(emsNotJudged);
    EXPECT_EQ(energy->GetReportRow(report), "");
    energy->SetStatus(emsFailed);
    EXPECT_EQ(energy->GetReportRow(report), "|      Energy|100.0|98.7|J|110|90|A;");
}

// Under a decimal comma the row's numbers (value, preset, limits) read as the configuration
// rows beside them do; a text value stays as the analyzer gave it.
TEST_F(MeasurementReport, NumbersFollowTheUsersLocale) {
    // The numeric locale is saved first and restored right after the calls, before any check, so
    // later tests run under the locale they started with.
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this machine";
    Report({test::MakeStandard("A", "IEC 60601-2-4", {{"ENGY", 110.5f, 90.0f}})});
    std::string row = energy->GetReportRow(report);
    std::string limit = energy->GetLimitValue(TestLibrary().ReportStandards[0], 0, effText | effUnit).ToString();
    std::string value = energy->GetResultValue(effText | effUnit).ToString();
    energy->SetValue(com::Variant(std::string("NO SYNC")));
    std::string noSync = energy->GetResultValue(effText).ToString();
    std::setlocale(LC_NUMERIC, saved.c_str());
    // The comma appears in the preset, the value and the fractional bound 110.5, while the whole
    // bound 90 has no fraction to show it.
    EXPECT_EQ(row, "|      Energy|100,0|98,7|J|110,5|90|IEC 60601-2-4;");
    EXPECT_EQ(limit, "110,5 J");
    EXPECT_EQ(value, "98,7 J");
    EXPECT_EQ(noSync, "NO SYNC");
}

}  // namespace
}  // namespace vandrel
