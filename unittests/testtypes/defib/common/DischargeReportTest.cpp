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
        {"25,1,2", PulseKind::Biphasic, 25},  // between "2" and "3" as text
        {"0,1,2", PulseKind::Unknown, 0},    {"4,1", PulseKind::Unknown, 4},
        {",1,2", PulseKind::Unknown, 0},     {"1\r\n", PulseKind::Unknown, 1},
        {"garbage", PulseKind::Unknown, 0},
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

}  // namespace
}  // namespace vandrel
