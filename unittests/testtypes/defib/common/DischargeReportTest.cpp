#include "testtypes/defib/common/DischargeReport.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

TEST(DischargeReport, EmptyReplyHasNoFields) {
    auto report = ParseDischargeReport("");
    EXPECT_EQ(report.Kind, PulseKind::Empty);
    EXPECT_TRUE(report.Fields.empty());
}

TEST(DischargeReport, MonophasicFieldsAndValues) {
    auto report = ParseDischargeReport("1,150.2,1812,36.4,4.12,6.85\r\n");
    EXPECT_EQ(report.Kind, PulseKind::Monophasic);
    ASSERT_EQ(report.Fields.size(), 6u);
    EXPECT_DOUBLE_EQ(report.Value(1), 150.2);
    EXPECT_DOUBLE_EQ(report.Value(5), 6.85);  // the line end does not spoil the last number
    EXPECT_FALSE(report.Has(6));
    EXPECT_DOUBLE_EQ(report.Value(6), 0.0);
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
        {",1,2", PulseKind::Unknown, 0},     {"1\r\n", PulseKind::Unknown, 1},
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
    EXPECT_DOUBLE_EQ(report.Value(1), 0.0);
}

// A field measured a value only when it begins with a number and carries no out-of-range mark:
// a garbled field is not measured, never a measured 0.
TEST(DischargeReport, MeasuredOnlyWhatBeginsWithANumber) {
    auto report = ParseDischargeReport("1,150.2,X,ab.cd,,-.5, 7x,0\r\n");
    EXPECT_EQ(report.Measured(1), std::optional<double>(150.2));
    EXPECT_EQ(report.Measured(2), std::nullopt);  // out of range
    EXPECT_EQ(report.Measured(3), std::nullopt);  // no number
    EXPECT_EQ(report.Measured(4), std::nullopt);  // empty
    EXPECT_EQ(report.Measured(5), std::optional<double>(-0.5));
    EXPECT_EQ(report.Measured(6), std::optional<double>(7.0));
    EXPECT_EQ(report.Measured(7), std::optional<double>(0.0));  // a measured 0 stays one
    EXPECT_EQ(report.Measured(8), std::nullopt);  // a field the report lacks
}

}  // namespace
}  // namespace vandrel
