/*
 * Checks the number text routines. FormatNumber applies a mask of 0, # and comma characters and
 * rounds halves away from zero. FormatVariant does the same for every kind of variant, and
 * SingleText writes a float with at most seven significant digits. The locale tests switch
 * LC_NUMERIC to German, format, restore the saved locale and only then compare: the plain forms
 * keep a point, and the Local forms show a comma.
 */
#include "model/ValueFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace vandrel {
namespace {

// One mask case: the value, the mask and the expected text.
struct NumberCase {
    double value;
    const char* mask;
    const char* text;
};

TEST(ValueFormat, NumbersFollowTheMask) {
    // 6.5 and 7.5 both round up, and -0.25 becomes "-0.3". "00.0" pads 5 to "05.0" but never cuts
    // 123.4. "0.0#" adds a second decimal only when it is not zero. -0.01 shows "0.0" with no
    // sign, and an empty mask gives the shortest form.
    const NumberCase cases[] = {
        {98.7, "0.0", "98.7"},       {100, "0.0", "100.0"},       {0.25, "0.0", "0.3"},
        {-0.25, "0.0", "-0.3"},      {12.345, "0.00", "12.35"},   {5, "00.0", "05.0"},
        {123.4, "00.0", "123.4"},    {7.5, "0", "8"},             {6.5, "0", "7"},
        {0.4, "0", "0"},             {1.2, "0.0#", "1.2"},        {1.234, "0.0#", "1.23"},
        {1.0, "0.0#", "1.0"},        {0.999, "0.00", "1.00"},     {99.96, "0.0", "100.0"},
        {1234567, "#,##0", "1,234,567"}, {0.5, "#.##", ".5"},     {-0.01, "0.0", "0.0"},
        {2.5, "", "2.5"},            {100, "", "100"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

TEST(ValueFormat, DigitsDoNotDependOnACommaLocale) {
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Skips when the German locale is missing. The saved locale name is restored later.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this machine";
    // All formatting happens while the comma locale is set, and the checks run only after the
    // locale is restored.
    std::string half = FormatNumber(0.5, "0.00"), big = FormatNumber(1234.5678, "0.0");
    std::string bound = SingleText(172.5f), huge = SingleText(12345678.0f);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(half, "0.50");
    EXPECT_EQ(big, "1234.6");
    EXPECT_EQ(bound, "172.5");
    // 12345678 needs eight digits, more than the seven SingleText allows, so it is written with an
    // exponent.
    EXPECT_EQ(huge, "1.234568E+07");
}

// What the user reads follows the locale; only numbers of this library's own forms change.
TEST(ValueFormat, NumbersShownToTheUserFollowTheLocale) {
    struct Case {
        const char* in;
        const char* out;
    };
    // LocalDecimal swaps separators only in texts that are wholly a number in the library's own
    // forms, so "1,2", "12.5 J" and "." stay as they are.
    const Case cases[] = {{"1.25", "1,25"},         {"-0.5", "-0,5"},   {"1,234.5", "1.234,5"},
                          {"1.5E-07", "1,5E-07"},   {"100", "100"},     {"NO SYNC", "NO SYNC"},
                          {"1,2", "1,2"},           {"Pass", "Pass"},   {"", ""},
                          {"12.5 J", "12.5 J"},     {".", "."}};
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Checked before the switch, while the C locale is still in force.
    EXPECT_EQ(LocalDecimal("1.25"), "1.25");  // the C locale keeps the point
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this machine";
    std::vector<std::string> shown;
    for (const Case& c : cases) shown.push_back(LocalDecimal(c.in));
    std::string amplitude = FormatLocal(1.0, "0.00"), single = LocalSingleText(172.5f);
    std::string variant = FormatLocalVariant(com::Variant(98.75f), "0.0");
    std::setlocale(LC_NUMERIC, saved.c_str());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cases[i].out) << cases[i].in;
    EXPECT_EQ(amplitude, "1,00");
    EXPECT_EQ(single, "172,5");
    EXPECT_EQ(variant, "98,8");
}

TEST(ValueFormat, SingleValuesRoundFromTheirOwnDigits) {
    // 98.75f and 0.15f are not exact in binary; the shown value rounds from their seven digits.
    EXPECT_EQ(FormatVariant(com::Variant(98.75f), "0.0"), "98.8");
    EXPECT_EQ(FormatVariant(com::Variant(0.15f), "0.0"), "0.2");
    EXPECT_EQ(FormatVariant(com::Variant(98.7f), ""), "98.7");
}

TEST(ValueFormat, VariantsOfEveryKind) {
    // Empty and null give "". A numeric text is read and then masked, any other text passes
    // through, an integer takes the mask's decimals, and an empty mask gives the shortest form.
    EXPECT_EQ(FormatVariant(com::Variant(), "0.0"), "");
    EXPECT_EQ(FormatVariant(com::Variant(com::Null{}), "0.0"), "");
    EXPECT_EQ(FormatVariant(com::Variant("NO SYNC"), "0"), "NO SYNC");
    EXPECT_EQ(FormatVariant(com::Variant("12.5"), "0.00"), "12.50");
    EXPECT_EQ(FormatVariant(com::Variant(int32_t{42}), "0.0"), "42.0");
    EXPECT_EQ(FormatVariant(com::Variant(42.0), ""), "42");
}

TEST(ValueFormat, SingleTextHasAtMostSevenDigits) {
    // 110.00001f rounds to 110 within seven digits, and the trailing zeros and point are dropped.
    EXPECT_EQ(SingleText(110.0f), "110");
    EXPECT_EQ(SingleText(110.00001f), "110");
    EXPECT_EQ(SingleText(90.5f), "90.5");
    EXPECT_EQ(SingleText(0.0f), "0");
    EXPECT_EQ(SingleText(-2.25f), "-2.25");
}

}  // namespace
}  // namespace vandrel
