// The "PASAUTO" reply: the threshold after the first "="; a reply that holds no finite number there
// holds no threshold (not measured, never a measured 0).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "testtypes/pacer/sensitivity/SensitivityReply.h"

namespace vandrel {
namespace {

// NaN marks a reply that must give no threshold, since no measured value can equal it.
constexpr double kNone = NAN;  // not measured

struct SensitivityCase {
    const char* Name;
    const char* Reply;
    // Holds the expected threshold, or kNone when none may be read.
    double Threshold;
};

void PrintTo(const SensitivityCase& c, std::ostream* os) { *os << c.Name; }

class SensitivityReplyTest : public ::testing::TestWithParam<SensitivityCase> {};

// For the NaN mark the optional must be empty, and any value wrongly found is printed; otherwise
// it must hold the expected number.
TEST_P(SensitivityReplyTest, Threshold) {
    auto threshold = ParseSensitivityReply(GetParam().Reply);
    if (std::isnan(GetParam().Threshold)) {
        EXPECT_FALSE(threshold) << threshold.value_or(0);
        return;
    }
    ASSERT_TRUE(threshold);
    EXPECT_DOUBLE_EQ(*threshold, GetParam().Threshold);
}

// Four hundred sevens overflow a double, so the run is not measured rather than read as infinity.
TEST(SensitivityReplyDigits, FourHundredDigitsAreNotMeasured) {
    EXPECT_FALSE(ParseSensitivityReply("A=" + std::string(400, '7') + "\r\n"));
}

// The number is read after the first '=' and trailing text such as =2 is ignored, so A=1.5=2 gives
// 1.5. Without an '=' it is read from the start, so 0.8 mV gives 0.8 but mV gives none.
INSTANTIATE_TEST_SUITE_P(Cases, SensitivityReplyTest,
                         ::testing::Values(SensitivityCase{"Reading", "A=1.25\r\n", 1.25},
                                           SensitivityCase{"Half", "A=0.5", 0.5},
                                           SensitivityCase{"AZeroIsMeasured", "A=0.00", 0},
                                           SensitivityCase{"EqualsAlone", "A=", kNone},
                                           SensitivityCase{"NoEqualsNumber", "0.8 mV", 0.8},
                                           SensitivityCase{"NoEqualsLetter", "mV", kNone},
                                           SensitivityCase{"Letters", "A=abc\r\n", kNone},
                                           SensitivityCase{"LettersInTheNumber", "A=x.yz\r\n", kNone},
                                           SensitivityCase{"TwoEquals", "A=1.5=2", 1.5},
                                           SensitivityCase{"BeyondADouble", "A=1e999\r\n", kNone},
                                           SensitivityCase{"BelowADouble", "A=-1e999\r\n", kNone},
                                           SensitivityCase{"Inf", "A=inf\r\n", kNone},
                                           SensitivityCase{"Nan", "A=nan\r\n", kNone},
                                           SensitivityCase{"Empty", "", kNone}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vandrel
