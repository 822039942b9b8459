// The live "PAREADY" reading: only a whole 30-character reading with its line end counts.
#include <gtest/gtest.h>

#include "testtypes/pacer/pulse/PulseReading.h"

namespace vandrel {
namespace {

// The reading here is 30 characters: comma-split fields of 6, 6, 7 and 6 characters, then CR LF.
// 00125.0 comes out as an energy of 0.125 while the other fields keep their value, and one whole
// reading leaves the text unchanged.
TEST(PulseReadingTest, WholeReadingGivesTheFourValuesInTheirUnits) {
    std::string text = "0060.0,000.50,00125.0,0070.0\r\n";
    auto reading = ParsePulseReading(text);
    ASSERT_TRUE(reading);
    EXPECT_DOUBLE_EQ(reading->Rate.value(), 60);
    EXPECT_DOUBLE_EQ(reading->Width.value(), 0.5);
    EXPECT_DOUBLE_EQ(reading->Energy.value(), 0.125);
    EXPECT_DOUBLE_EQ(reading->Amplitude.value(), 70);
    EXPECT_EQ(text, "0060.0,000.50,00125.0,0070.0\r\n");
}

// With two readings in one read, the first is parsed and the string is cut back to just that
// reading, CR LF included.
TEST(PulseReadingTest, TwoReadingsInOneReadGiveTheFirstAndTheCutIsWrittenBack) {
    std::string text = "0072.0,000.75,00200.0,0065.0\r\n0080.0,001.00,00300.0,0060.0\r\n";
    auto reading = ParsePulseReading(text);
    ASSERT_TRUE(reading);
    EXPECT_DOUBLE_EQ(reading->Rate.value(), 72);
    EXPECT_EQ(text, "0072.0,000.75,00200.0,0065.0\r\n");
}

struct NotStoredCase {
    const char* Name;
    const char* Text;
};

// Lets gtest name a case by its Name in test output instead of dumping the struct's bytes.
void PrintTo(const NotStoredCase& c, std::ostream* os) { *os << c.Name; }

class PulseReadingNotStoredTest : public ::testing::TestWithParam<NotStoredCase> {};

// Each input must give no reading: empty text, lengths other than 30 (29, 23, 32), three fields, a
// line without its end, an acceptance '*', an error line, or 30 characters where no field holds a
// number.
TEST_P(PulseReadingNotStoredTest, GivesNoReading) {
    std::string text = GetParam().Text;
    EXPECT_FALSE(ParsePulseReading(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PulseReadingNotStoredTest,
    ::testing::Values(NotStoredCase{"Empty", ""},
                      NotStoredCase{"TwentyNineCharacters", "060.0,000.50,00125.0,0070.0\r\n"},
                      NotStoredCase{"WithoutLeadingZeros", "60.0,0.50,125.0,70.0\r\n"},
                      NotStoredCase{"CarriageReturnAfterCharacter30", "00060.00,000.50,00125.0,0070.0\r\n"},
                      NotStoredCase{"ThreeFields", "00000060.0,000000.50,00125.0\r\n"},
                      NotStoredCase{"AnAcceptance", "*\r\n"},
                      NotStoredCase{"AHalfLine", "0060.0,000.50,00125.0,0070"},
                      NotStoredCase{"NoFieldHoldsANumber", "XXXXXX,XXXXXX,XXXXXXX,XXXXXX\r\n"},
                      NotStoredCase{"AnErrorLine", "!0003\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Fields are split at commas, not by fixed width: a 5-character field plus a trailing space in the
// last field keep the line at 30. A bad field leaves only its own value empty, so a reading
// survives while at least one field holds a number.
TEST(PulseReadingTest, FieldThatIsNoNumberIsNotMeasured) {
    std::string text = "0060.0,-----,00125.0,0070.0 \r\n";
    ASSERT_EQ(text.size(), 30u);
    auto reading = ParsePulseReading(text);
    ASSERT_TRUE(reading);
    EXPECT_FALSE(reading->Width);
    EXPECT_DOUBLE_EQ(reading->Rate.value(), 60);
    EXPECT_DOUBLE_EQ(reading->Energy.value(), 0.125);
    EXPECT_DOUBLE_EQ(reading->Amplitude.value(), 70);
}

// Each field is a finite number or not measured: an overflow, "inf" or "nan" is never a 0.
TEST(PulseReadingTest, NumbersBeyondADoubleAndWordsAreNotMeasured) {
    // Each case has one bad field. An overflow either way, inf, nan, letters for digits, or
    // letters after the digits each leave only that field empty, though a trailing space is
    // allowed.
    struct {
        const char* Text;
        bool Rate, Width, Energy, Amplitude;
    } cases[] = {{"1e999 ,000.50,00125.0,0070.0\r\n", false, true, true, true},
                 {"0060.0,-1e999,00125.0,0070.0\r\n", true, false, true, true},
                 {"0060.0,000.50,inf    ,0070.0\r\n", true, true, false, true},
                 {"0060.0,000.50,00125.0,nan   \r\n", true, true, true, false},
                 {"0060.0,xxx.xx,00125.0,0070.0\r\n", true, false, true, true},
                 {"0060.0,000.50,00125.0,70.0ab\r\n", true, true, true, false}};
    for (const auto& c : cases) {
        std::string text = c.Text;
        ASSERT_EQ(text.size(), 30u) << c.Text;
        auto reading = ParsePulseReading(text);
        ASSERT_TRUE(reading) << c.Text;
        EXPECT_EQ(reading->Rate.has_value(), c.Rate) << c.Text;
        EXPECT_EQ(reading->Width.has_value(), c.Width) << c.Text;
        EXPECT_EQ(reading->Energy.has_value(), c.Energy) << c.Text;
        EXPECT_EQ(reading->Amplitude.has_value(), c.Amplitude) << c.Text;
    }
}

// Delivered is the text as read; Kept is what must remain once error lines are passed over.
struct ErrorLinesCase {
    const char* Name;
    const char* Delivered;
    const char* Kept;
};

void PrintTo(const ErrorLinesCase& c, std::ostream* os) { *os << c.Name; }

class PassOverErrorLinesTest : public ::testing::TestWithParam<ErrorLinesCase> {};

// PassOverErrorLines removes lines starting with '!' together with their CR LF, and also a cut-off
// '!' line at the end. Other lines stay even when they are not a whole reading, as 0060.0,0 shows,
// and a '!' inside a line is kept.
TEST_P(PassOverErrorLinesTest, KeepsTheReadings) {
    std::string text = GetParam().Delivered;
    PassOverErrorLines(text);
    EXPECT_EQ(text, GetParam().Kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassOverErrorLinesTest,
    ::testing::Values(ErrorLinesCase{"ErrorLineAlone", "!0003\r\n", ""},
                      ErrorLinesCase{"ErrorLineBeforeAReading", "!0003\r\n0072.0,000.75,00200.0,0065.0\r\n",
                                     "0072.0,000.75,00200.0,0065.0\r\n"},
                      ErrorLinesCase{"ErrorLineAfterAReading", "0072.0,000.75,00200.0,0065.0\r\n!0003\r\n",
                                     "0072.0,000.75,00200.0,0065.0\r\n"},
                      ErrorLinesCase{"TwoErrorLinesAndAPartOne", "!0003\r\n!0007\r\n0060.0,0\r\n!00",
                                     "0060.0,0\r\n"},
                      ErrorLinesCase{"AReadingAlone", "0060.0,000.50,00125.0,0070.0\r\n",
                                     "0060.0,000.50,00125.0,0070.0\r\n"},
                      ErrorLinesCase{"AMarkInsideALineStays", "0060.0,!\r\n", "0060.0,!\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vandrel
