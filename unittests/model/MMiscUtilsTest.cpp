/*
 * Checks that ToPeriodDecimal rewrites a decimal written with a comma or a point into point form.
 * The cases show that it keeps leading zeros and signs, and that it appends a point to a whole
 * number.
 */
#include "model/MMiscUtils.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

struct PeriodCase {
    const char* text;
    bool twoDigits;
    const char* result;
};

TEST(ToPeriodDecimal, ReplacesTheDecimalSeparatorByAPoint) {
    const PeriodCase cases[] = {
        {"1,25", false, "1.25"},  {"1.25", false, "1.25"},  {"05,0", true, "05.0"},
        {"12", false, "12."},     {"0,00", false, "0.00"},  {"-0,50", false, "-0.50"},
        {"-3,75", false, "-3.75"}, {"120,5", true, "120.5"}, {"12.0", true, "12.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToPeriodDecimal(c.text, c.twoDigits), c.result) << c.text;
}

// Neither input throws. "abc" comes back with its first character replaced by a point, and empty
// text comes back as a lone point.
TEST(ToPeriodDecimal, TextThatIsNoNumberHasNoWholePart) {
    EXPECT_EQ(ToPeriodDecimal("abc", false), ".bc");
    EXPECT_EQ(ToPeriodDecimal("", false), ".");
}

}  // namespace
}  // namespace vandrel
