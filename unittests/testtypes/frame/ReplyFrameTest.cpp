#include "testtypes/frame/ReplyFrame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vandrel {
namespace {

TEST(ReplyFrame, CommandIsNameAloneOrNameEqualsValue) {
    EXPECT_EQ(FrameCommand("REMOTE"), "REMOTE");
    EXPECT_EQ(FrameCommand("DEFLOAD", "050"), "DEFLOAD=050");
}

TEST(ReplyFrame, OnlyAStarInFrontAccepts) {
    EXPECT_TRUE(IsAcceptedReply("*\r\n"));
    EXPECT_TRUE(IsAcceptedReply("*"));
    EXPECT_FALSE(IsAcceptedReply(""));
    EXPECT_FALSE(IsAcceptedReply(" *\r\n"));
    EXPECT_FALSE(IsAcceptedReply("!0003\r\n"));
    EXPECT_TRUE(IsErrorReply("!0003\r\n"));
    EXPECT_FALSE(IsErrorReply("*!"));
}

struct CodeCase {
    const char* reply;
    int32_t code;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.reply)); }

class ErrorCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ErrorCodeTest, CodeIsReadFromTheLastFourCharactersOfTheLine) {
    EXPECT_EQ(ErrorReplyCode(GetParam().reply), GetParam().code) << GetParam().reply;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ErrorCodeTest,
    ::testing::Values(
        // The line end must not count among the four characters: "!0003\r\n" is code 3, not 0.
        CodeCase{"!0003\r\n", 3}, CodeCase{"!0020\r\n", 20}, CodeCase{"!ERR 0009\r\n", 9},
        CodeCase{"!0003", 3}, CodeCase{"!0003\n", 3}, CodeCase{"!0003\r", 3},
        CodeCase{"!  12\r\n", 12},   // blanks skipped
        CodeCase{"!E\r\n", 0},       // nothing readable
        CodeCase{"!\r\n", 0}, CodeCase{"", 0},
        CodeCase{"!12ab\r\n", 12}));  // reading stops at the first non-number

// A field holds a measured value only when its text, apart from the blanks and the line end
// around it, is a finite decimal number; otherwise nothing was measured (no 0 stands in for it).
TEST(ReplyFrame, ReplyNumberIsAFiniteNumberOrNone) {
    struct {
        const char* Field;
        std::optional<double> Number;
    } cases[] = {{"1.25\r\n", 1.25},      {" -3", -3},               {"+.5", 0.5},
                 {"0", 0},                {"5.", 5},                 {"2.5E3", 2500},
                 {"1e-3", 0.001},         {"", std::nullopt},        {"abc", std::nullopt},
                 {"X", std::nullopt},     {"-", std::nullopt},       {".", std::nullopt},
                 {"..5", std::nullopt},   {"-x1", std::nullopt},     {"\r\n", std::nullopt},
                 {"12ab", std::nullopt},  {"1 2", std::nullopt},     {"2e3x", std::nullopt},
                 {"2e", std::nullopt},    {"1e999", std::nullopt},   {"-1e999", std::nullopt},
                 {"1e-999", std::nullopt}, {"inf", std::nullopt},    {"-inf", std::nullopt},
                 {"nan", std::nullopt},   {"infinity", std::nullopt}, {"0x1A", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ReplyNumber(c.Field), c.Number) << c.Field;
    // 400 digits: beyond a double, not an infinite value; 400 decimals after the point are a number.
    EXPECT_EQ(ReplyNumber(std::string(400, '9')), std::nullopt);
    EXPECT_EQ(ReplyNumber("-" + std::string(400, '9')), std::nullopt);
    EXPECT_EQ(ReplyNumber("0." + std::string(400, '5')), std::optional<double>(0.5555555555555556));
}

TEST(ReplyFrame, AFieldOfAFixedWidthHoldsItsNumberWithinIt) {
    EXPECT_EQ(ReplyNumber("0005.30", 7), std::optional<double>(5.3));
    EXPECT_EQ(ReplyNumber("   5.3\r\n", 7), std::optional<double>(5.3));  // the line end is no part of it
    EXPECT_EQ(ReplyNumber("00005.30", 7), std::nullopt);
    EXPECT_EQ(ReplyNumber("00005.30", 0), std::optional<double>(5.3));
}

TEST(ReplyFrame, ReplyValueRunsToTheNextBlankCommaSemicolonEqualsOrLineEnd) {
    struct {
        const char* Text;
        std::optional<double> Number;
    } cases[] = {{"1.25\r\n", 1.25}, {"180 S=250", 180},      {"180.5,S=249.5", 180.5}, {"1.5=2", 1.5},
                 {"  42", 42},       {"180\r\nS=250", 180}, {"12ab", std::nullopt},   {"", std::nullopt},
                 {"\r\n", std::nullopt}, {"1e999", std::nullopt}, {"abc", std::nullopt}, {"250;P=180", 250}};
    for (const auto& c : cases) EXPECT_EQ(ReplyValue(c.Text), c.Number) << c.Text;
}

}  // namespace
}  // namespace vandrel
