#include "testtypes/defib/common/DischargeReport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vandrel {
namespace {

TEST(DischargeReport, EmptyReplyHasNoFields) {
    for (const char* reply : {"", "\r\n", "\n"}) {
        auto report = ParseDischargeReport(reply);
        EXPECT_EQ(report.Kind, PulseKind::Empty) << reply;
        EXPECT_TRUE(report.Fields.empty()) << reply;
    }
}

TEST(DischargeReport, MonophasicFieldsAndValues) {
    auto report = ParseDischargeReport("1,150.2,1812,36.4,4.12,6.85\r\n");
    EXPECT_EQ(report.Kind, PulseKind::Monophasic);
    ASSERT_EQ(report.Fields.size(), 6u);
    EXPECT_EQ(report.Measured(1), std::optional<double>(150.2));
    EXPECT_EQ(report.Measured(5), std::optional<double>(6.85));  // the line end does not spoil the last number
    EXPECT_FALSE(report.Has(6));
    EXPECT_EQ(report.Measured(6), std::nullopt);
}

TEST(DischargeReport, TypeIsComparedAsText) {
    struct Case {
        const char* reply;
        PulseKind kind;
        int32_t code;
    } cases[] = {
        {"2,1,2", PulseKind::Biphasic, 2},   {"3,1,2", PulseKind::Biphasic, 3},
        // Between "2" and "3" as text, but a whole pulse type of neither.
        {"25,1,2", PulseKind::Biphasic, 0},  {"2.5,1,2", PulseKind::Biphasic, 0},
        {"0,1,2", PulseKind::Unknown, 0},    {"4,1", PulseKind::Unknown, 0},
        {",1,2", PulseKind::Unknown, 0},     {"4\r\n", PulseKind::Unknown, 0},
        // The pulse type alone, with its line end (fault: read as the unknown type "1\r\n").
        {"1\r\n", PulseKind::Monophasic, 1}, {"2\r\n", PulseKind::Biphasic, 2},
        {"garbage", PulseKind::Unknown, 0},  {"1,2", PulseKind::Monophasic, 1},
    };
    for (const auto& c : cases) {
        auto report = ParseDischargeReport(c.reply);
        EXPECT_EQ(report.Kind, c.kind) << c.reply;
        EXPECT_EQ(report.TypeCode, c.code) << c.reply;
    }
}

TEST(DischargeReport, EmptyFieldsBetweenCommasCount) {
    auto report = ParseDischargeReport("1,,1812,");
    ASSERT_EQ(report.Fields.size(), 4u);
    EXPECT_EQ(report.Fields[1], "");
    EXPECT_EQ(report.Fields[3], "");
}

TEST(DischargeReport, CapitalXMarksOutOfRange) {
    auto report = ParseDischargeReport("1,XXX.X,1812,12x");
    EXPECT_TRUE(report.OutOfRange(1));
    EXPECT_FALSE(report.OutOfRange(2));
    EXPECT_FALSE(report.OutOfRange(3));  // only the capital letter
    EXPECT_FALSE(report.OutOfRange(9));
    EXPECT_EQ(report.Measured(1), std::nullopt);
}

// A field measured a value only when its text is a finite number and carries no out-of-range
// mark: a garbled field is not measured, never a measured 0.
TEST(DischargeReport, MeasuredOnlyWhatIsAFiniteNumber) {
    auto report = ParseDischargeReport("1,150.2,X,ab.cd,,-.5, 7 ,0,7x,1e999,-1e999,inf,nan,2.5E2\r\n");
    struct {
        size_t Field;
        std::optional<double> Value;
    } cases[] = {{1, 150.2},         {2, std::nullopt} /* out of range */, {3, std::nullopt}, {4, std::nullopt},
                 {5, -0.5},          {6, 7.0} /* blanks around it */,      {7, 0.0} /* a measured 0 stays one */,
                 {8, std::nullopt},  {9, std::nullopt},                    {10, std::nullopt},
                 {11, std::nullopt}, {12, std::nullopt},                   {13, 250.0},
                 {14, std::nullopt} /* a field the report lacks */};
    for (const auto& c : cases) EXPECT_EQ(report.Measured(c.Field), c.Value) << "field " << c.Field;
    // 400 digits overflow a double: not measured, never infinite or 0.
    auto huge = ParseDischargeReport("1," + std::string(400, '9'));
    EXPECT_EQ(huge.Measured(1), std::nullopt);
    // A field of a fixed width holds its number within that width.
    auto report7 = ParseDischargeReport("1,0005.30,00005.30");
    EXPECT_EQ(report7.Measured(1, 7), std::optional<double>(5.3));
    EXPECT_EQ(report7.Measured(2, 7), std::nullopt);
}

// The charge time stands in field 8 of a monophasic report and last in a biphasic one after
// the ten phase values; a shorter report does not carry it.
TEST(DischargeReport, ChargeTimeFieldOnlyInAReportThatCarriesIt) {
    struct {
        const char* Reply;
        std::optional<size_t> Field;
    } cases[] = {{"1,150.2,1812,36.4,4.12,6.85", std::nullopt},
                 {"1,150.2,1812,36.4,4.12,6.85,0,0", std::nullopt},
                 {"1,150.2,1812,36.4,4.12,6.85,0,0,5.3", 8},
                 {"1,150.2,1812,36.4,4.12,6.85,0,0,5.3,9", 8},
                 {"2,150,1750,1480,35,29.6,6,1190,1010,23.8,20.2,4", std::nullopt},
                 {"2,150,1750,1480,35,29.6,6,1190,1010,23.8,20.2,4,12.25", 12},
                 {"3,150,1,2,3,4,5,6,7,8,9,10,11,12,13,14.5", 15},
                 {"4,150,1,2,3,4,5,6,7,8,9,10,11,12", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ParseDischargeReport(c.Reply).ChargeTimeField(), c.Field) << c.Reply;
}

}  // namespace
}  // namespace vandrel
