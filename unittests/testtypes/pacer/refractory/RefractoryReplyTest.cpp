// The "PARAUTO" reply: paced after the first "=", sensed after the second.
#include <gtest/gtest.h>

#include "testtypes/pacer/refractory/RefractoryReply.h"

namespace vandrel {
namespace {

struct RefractoryCase {
    const char* Name;
    const char* Reply;
    double Paced;
    double Sensed;
};

class RefractoryReplyTest : public ::testing::TestWithParam<RefractoryCase> {};

TEST_P(RefractoryReplyTest, Periods) {
    RefractoryPeriods periods = ParseRefractoryReply(GetParam().Reply);
    EXPECT_DOUBLE_EQ(periods.Paced, GetParam().Paced);
    EXPECT_DOUBLE_EQ(periods.Sensed, GetParam().Sensed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefractoryReplyTest,
    ::testing::Values(RefractoryCase{"TwoLines", "P=180\r\nS=250\r\n", 180, 250},
                      RefractoryCase{"Empty", "", 0, 0},
                      RefractoryCase{"SingleEqualsSensedFromTheStart", "P=180\r\n", 180, 0},
                      RefractoryCase{"SingleEqualsAfterANumber", "42 P=180", 180, 42},
                      RefractoryCase{"NoEqualsStartsWithANumber", "75\r\n", 75, 75},
                      RefractoryCase{"SecondEqualsIsTheLastCharacter", "P=180 S=", 180, 0},
                      RefractoryCase{"OnlyTheFirstTwoCount", "P=180 S=250 X=999", 180, 250},
                      RefractoryCase{"Fractions", "P=180.5,S=249.5", 180.5, 249.5}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vandrel
