// The "PASAUTO" reply: the threshold after the first "=".
#include <gtest/gtest.h>

#include "testtypes/pacer/sensitivity/SensitivityReply.h"

namespace vandrel {
namespace {

struct SensitivityCase {
    const char* Name;
    const char* Reply;
    double Threshold;
};

class SensitivityReplyTest : public ::testing::TestWithParam<SensitivityCase> {};

TEST_P(SensitivityReplyTest, Threshold) {
    auto threshold = ParseSensitivityReply(GetParam().Reply);
    ASSERT_TRUE(threshold);
    EXPECT_DOUBLE_EQ(*threshold, GetParam().Threshold);
}

INSTANTIATE_TEST_SUITE_P(Cases, SensitivityReplyTest,
                         ::testing::Values(SensitivityCase{"Reading", "A=1.25\r\n", 1.25},
                                           SensitivityCase{"Half", "A=0.5", 0.5},
                                           SensitivityCase{"EqualsAlone", "A=", 0},
                                           SensitivityCase{"NoEqualsNumber", "0.8 mV", 0.8},
                                           SensitivityCase{"NoEqualsLetter", "mV", 0},
                                           SensitivityCase{"TwoEquals", "A=1.5=2", 1.5}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SensitivityReplyTest, EmptyReplyHoldsNoThreshold) { EXPECT_FALSE(ParseSensitivityReply("")); }

}  // namespace
}  // namespace vandrel
