/*
 * Tests CUtility's number formatting and path helper. CommaLocale installs a global C++ locale
 * with "," decimals and "." thousands grouping, and also sets a C library numeric locale where the
 * machine has one, then restores both. NumberToText must still write "." decimals in the shortest
 * text that reads back to the same float or double. AddPathSeparator appends a separator unless
 * the path already ends in "/" or "\".
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include <sstream>

#include "host/CUtility.h"
#include "host/Services.h"

namespace tessig {
namespace {

// A numeric punctuation with "," for decimals and "." for thousands, as a German user has.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // std::locale::global returns the previous global locale, which TearDown puts back.
        mOld = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
        // Where the machine has a comma locale, the C library uses it too.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) break;
    }
    void TearDown() override {
        std::locale::global(mOld);
        // Sets the C numeric locale to "C", not to whatever was in effect before SetUp.
        std::setlocale(LC_NUMERIC, "C");
    }

private:
    std::locale mOld;
};

struct NumberCase {
    com::Variant value;
    const char* text;
};

TEST_F(CommaLocale, NumberToTextWritesPointDecimalsInTheShortestForm) {
    std::ostringstream probe;
    probe << 1.5;
    // Without this check a locale that failed to install would let every case below pass without
    // proving anything.
    ASSERT_EQ(probe.str(), "1,5") << "the comma locale is not in effect";

    const NumberCase cases[] = {
        {com::Variant(12.1f), "12.1"},
        {com::Variant(0.1f), "0.1"},
        {com::Variant(1.0f / 3.0f), "0.33333334"},
        {com::Variant(0.1), "0.1"},
        {com::Variant(98.7), "98.7"},
        {com::Variant(1.0 / 3.0), "0.3333333333333333"},
        {com::Variant(-2.5), "-2.5"},
        {com::Variant(100.0f), "100"},
        {com::Variant(1234567.0), "1234567"},
        {com::Variant(-0.0), "0"},
        {com::Variant(1e-7), "1e-07"},
        {com::Variant(2e20), "2e+20"},
        {com::Variant(int32_t(1500)), "1500"},
        {com::Variant(int32_t(-7)), "-7"},
        {com::Variant(int16_t(42)), "42"},
        {com::Variant(), ""},
        {com::Variant("12.5"), "12.5"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(Utility()->NumberToText(c.value), c.text) << c.text;
}

TEST_F(CommaLocale, EveryTextReadsBackToTheSameNumber) {
    // A fixed seed repeats the same 2000 values on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-5, 5);
    for (int i = 0; i < 2000; ++i) {
        // The exponent spans -15 to 15 and the sign alternates: even i is positive, odd i
        // negative.
        double value = std::pow(10.0, spread(random) * 3) * (i % 2 ? -1 : 1);
        std::string doubleText = Utility()->NumberToText(com::Variant(value));
        EXPECT_EQ(com::Val(doubleText), value) << doubleText;
        float single = static_cast<float>(value);
        std::string singleText = Utility()->NumberToText(com::Variant(single));
        // The float is compared after reading back as double and narrowing again, so a float text
        // needs only enough digits for the float.
        EXPECT_EQ(static_cast<float>(com::Val(singleText)), single) << singleText;
        EXPECT_EQ(doubleText.find(','), std::string::npos);
    }
}

TEST(Utility, AddPathSeparatorAddsOneSeparator) {
    CUtility utility;
    EXPECT_EQ(utility.AddPathSeparator("/opt/tessig"), "/opt/tessig/");
    EXPECT_EQ(utility.AddPathSeparator("/opt/tessig/"), "/opt/tessig/");
    EXPECT_EQ(utility.AddPathSeparator("C:\\Tessig\\"), "C:\\Tessig\\");
    // An empty path becomes the root separator "/".
    EXPECT_EQ(utility.AddPathSeparator(""), "/");
}

}  // namespace
}  // namespace tessig
