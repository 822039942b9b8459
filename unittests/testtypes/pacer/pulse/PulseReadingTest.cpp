// The live "PAREADY" reading: only a whole 30-character reading with its line end counts.
#include <gtest/gtest.h>

#include "testtypes/pacer/pulse/PulseReading.h"

namespace vandrel {
namespace {

TEST(PulseReadingTest, WholeReadingGivesTheFourValuesInTheirUnits) {
    std::string text = "0060.0,000.50,00125.0,0070.0\r\n";
    auto reading = ParsePulseReading(text);
    ASSERT_TRUE(reading);
    EXPECT_DOUBLE_EQ(reading->Rate, 60);
    EXPECT_DOUBLE_EQ(reading->Width, 0.5);
    EXPECT_DOUBLE_EQ(reading->Energy, 0.125);
    EXPECT_DOUBLE_EQ(reading->Amplitude, 70);
    EXPECT_EQ(text, "0060.0,000.50,00125.0,0070.0\r\n");
}

TEST(PulseReadingTest, TwoReadingsInOneReadGiveTheFirstAndTheCutIsWrittenBack) {
    std::string text = "0072.0,000.75,00200.0,0065.0\r\n0080.0,001.00,00300.0,0060.0\r\n";
    auto reading = ParsePulseReading(text);
    ASSERT_TRUE(reading);
    EXPECT_DOUBLE_EQ(reading->Rate, 72);
    EXPECT_EQ(text, "0072.0,000.75,00200.0,0065.0\r\n");
}

struct NotStoredCase {
    const char* Name;
    const char* Text;
};

class PulseReadingNotStoredTest : public ::testing::TestWithParam<NotStoredCase> {};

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
                      NotStoredCase{"AHalfLine", "0060.0,000.50,00125.0,0070"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PulseReadingTest, FieldThatStartsWithNoNumberReadsZero) {
    std::string text = "0060.0,-----,00125.0,0070.0x\r\n";
    ASSERT_EQ(text.size(), 30u);
    auto reading = ParsePulseReading(text);
    ASSERT_TRUE(reading);
    EXPECT_DOUBLE_EQ(reading->Width, 0);
    EXPECT_DOUBLE_EQ(reading->Rate, 60);
    EXPECT_DOUBLE_EQ(reading->Amplitude, 70);
}

}  // namespace
}  // namespace vandrel
