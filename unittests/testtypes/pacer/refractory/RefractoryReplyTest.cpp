// The "PARAUTO" reply: the paced period after its "P=", the sensed one after its "S="; a period
// the reply holds no finite number for, or has no label for, is not measured (never a measured
// 0, nor another label's value).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "testtypes/pacer/refractory/RefractoryReply.h"

namespace vandrel {
namespace {

constexpr double kNone = NAN;  // not measured

struct RefractoryCase {
    const char* Name;
    const char* Reply;
    double Paced;
    double Sensed;
};

void ExpectPeriod(const std::optional<double>& period, double expected, const char* which) {
    if (std::isnan(expected)) {
        EXPECT_FALSE(period) << which << " " << period.value_or(0);
    } else {
        ASSERT_TRUE(period) << which;
        EXPECT_DOUBLE_EQ(*period, expected) << which;
    }
}

void PrintTo(const RefractoryCase& c, std::ostream* os) { *os << c.Name; }

class RefractoryReplyTest : public ::testing::TestWithParam<RefractoryCase> {};

TEST_P(RefractoryReplyTest, Periods) {
    RefractoryPeriods periods = ParseRefractoryReply(GetParam().Reply);
    ExpectPeriod(periods.Paced, GetParam().Paced, "paced");
    ExpectPeriod(periods.Sensed, GetParam().Sensed, "sensed");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefractoryReplyTest,
    ::testing::Values(RefractoryCase{"TwoLines", "P=180\r\nS=250\r\n", 180, 250},
                      RefractoryCase{"Empty", "", kNone, kNone},
                      // A reply without the "S=" label carries no sensed period, one without
                      // any label neither: no other field's number stands in for them.
                      RefractoryCase{"SingleEqualsNoSensed", "P=180\r\n", 180, kNone},
                      RefractoryCase{"SingleEqualsAfterANumber", "42 P=180", 180, kNone},
                      RefractoryCase{"NoEqualsStartsWithANumber", "75\r\n", kNone, kNone},
                      RefractoryCase{"SecondEqualsIsTheLastCharacter", "P=180 S=", 180, kNone},
                      RefractoryCase{"AnotherLabelIsNoPeriod", "P=180 S=250 X=999", 180, 250},
                      // Each period by its own label: the sensed value alone is no paced period.
                      RefractoryCase{"SensedAlone", "S=250\r\n", kNone, 250},
                      RefractoryCase{"SensedAfterAnUnknownLabel", "X=180\r\nS=250\r\n", kNone, 250},
                      RefractoryCase{"SemicolonsBetween", "X=180;S=250", kNone, 250},
                      RefractoryCase{"SensedFirst", "S=250\r\nP=180\r\n", 180, 250},
                      RefractoryCase{"SensedFirstSemicolon", "S=250;P=180", 180, 250},
                      RefractoryCase{"PacedAlone", "P=180", 180, kNone},
                      // A label is the whole name before "=": "XP=" and "SS=" are other fields.
                      RefractoryCase{"LabelInsideALongerName", "XP=180\r\nSS=250\r\n", kNone, kNone},
                      RefractoryCase{"LowerCaseIsAnotherLabel", "p=180\r\ns=250\r\n", kNone, kNone},
                      RefractoryCase{"TheFirstOfARepeatedLabel", "P=180\r\nP=190\r\nS=250\r\n", 180, 250},
                      RefractoryCase{"Fractions", "P=180.5,S=249.5", 180.5, 249.5},
                      RefractoryCase{"LettersForBoth", "P=abc\r\nS=xyz\r\n", kNone, kNone},
                      RefractoryCase{"LettersForTheSensed", "P=180\r\nS=xyz\r\n", 180, kNone},
                      RefractoryCase{"LettersAfterTheNumber", "P=180ms\r\nS=250\r\n", kNone, 250},
                      RefractoryCase{"AZeroIsMeasured", "P=0\r\nS=0\r\n", 0, 0},
                      RefractoryCase{"APointAlone", "P=.\r\nS=-\r\n", kNone, kNone},
                      RefractoryCase{"BeyondADouble", "P=1e999\r\nS=-1e999\r\n", kNone, kNone},
                      RefractoryCase{"InfAndNan", "P=inf\r\nS=nan\r\n", kNone, kNone}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vandrel
