/*
 * Checks how com's Variant and its helpers turn text and numbers into each other. It covers Val
 * reading a leading number, half-even rounding (which ToLong also uses), booleans from words and
 * numbers, the error number for text that is no number, number text that ignores the C locale, and
 * IgnoreErrors. Only the locale test changes process state, and it puts LC_NUMERIC back before it
 * returns.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "platform/com/ErrorNumbers.h"
#include "platform/com/Variant.h"
#include "support/CaseNames.h"

using com::Variant;

struct ValCase {
    const char* text;
    double value;
};

// Lets gtest print a case as its quoted text, so a failing case names its input.
void PrintTo(const ValCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ValTest : public testing::TestWithParam<ValCase> {};

TEST_P(ValTest, ReadsTheLeadingNumber) { EXPECT_DOUBLE_EQ(com::Val(GetParam().text), GetParam().value); }

// "1 2 3" gives 123 because Val drops inner spaces. "1.5.7" stops at the second point and "7E"
// stops at an exponent with no digits. "0,5" gives 0 because a comma is no decimal point, and text
// with no leading number gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, ValTest,
                         testing::Values(ValCase{"12.5", 12.5}, ValCase{"  42abc", 42}, ValCase{"-3.25 V", -3.25},
                                         ValCase{"1 2 3", 123}, ValCase{"abc", 0}, ValCase{"", 0},
                                         ValCase{"1.5.7", 1.5}, ValCase{"2E3x", 2000}, ValCase{"7E", 7},
                                         ValCase{".5", 0.5}, ValCase{"X360", 0}, ValCase{"0,5", 0}),
                         [](const auto& info) { return TextCaseName(info.param.text); });

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(com::RoundHalfEven(0.5), 0);
    EXPECT_EQ(com::RoundHalfEven(1.5), 2);
    EXPECT_EQ(com::RoundHalfEven(2.5), 2);
    EXPECT_EQ(com::RoundHalfEven(-2.5), -2);
    EXPECT_EQ(com::RoundHalfEven(2.6), 3);
    // ToLong rounds the same way: 2.5 gives 2, and the text "3.5" gives 4.
    EXPECT_EQ(Variant(2.5).ToLong(), 2);
    EXPECT_EQ(Variant("3.5").ToLong(), 4);
}

TEST(VariantConversion, BooleansFromTextAndNumbers) {
    EXPECT_TRUE(Variant("True").ToBool());
    EXPECT_TRUE(Variant("tRUE").ToBool());
    EXPECT_FALSE(Variant("False").ToBool());
    EXPECT_TRUE(Variant("1").ToBool());
    // Any nonzero number is true, -1 included.
    EXPECT_TRUE(Variant("-1").ToBool());
    EXPECT_FALSE(Variant("0").ToBool());
    EXPECT_TRUE(Variant(int32_t(5)).ToBool());
    // Text that is neither a boolean word nor a number throws.
    EXPECT_THROW(Variant("maybe").ToBool(), com::Error);
    EXPECT_EQ(Variant(true).ToString(), "True");
}

TEST(VariantConversion, NonNumericTextIsATypeMismatch) {
    // A try/catch rather than EXPECT_THROW, so the error number can be checked. FAIL marks the
    // case where nothing was thrown.
    try {
        Variant("NO SYNC").ToDouble();
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.Number(), com::errors::eeTypeMismatch);
    }
}

TEST(VariantConversion, NumbersIgnoreTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    // If the German locale is missing, the test falls back to "C" and still runs, though it then
    // cannot show a comma locale being ignored.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(Variant(12.5).ToString(), "12.5");
    EXPECT_DOUBLE_EQ(Variant("12.5").ToDouble(), 12.5);
    EXPECT_EQ(com::NumberText(0.1), "0.1");
    // EXPECT failures do not return early, so this restore always runs and later tests see the old
    // locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ErrorHelper, IgnoreErrorsSwallowsOnlyComErrors) {
    // IgnoreErrors returns false when it swallowed a com::Error and true when the body returned
    // normally. Any other exception passes through.
    EXPECT_FALSE(com::IgnoreErrors([] { throw com::Error(1, "s", "d"); }));
    EXPECT_TRUE(com::IgnoreErrors([] {}));
    EXPECT_THROW(com::IgnoreErrors([] { throw std::logic_error("bug"); }), std::logic_error);
}
