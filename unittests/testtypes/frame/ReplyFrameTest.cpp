#include "testtypes/frame/ReplyFrame.h"

#include <gtest/gtest.h>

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

// A field holds a number exactly where com::Val would read one from it; otherwise nothing was
// measured (no 0 stands in for it).
TEST(ReplyFrame, ReplyNumberIsTheLeadingNumberOrNone) {
    struct {
        const char* Field;
        std::optional<double> Number;
    } cases[] = {{"1.25\r\n", 1.25}, {" -3", -3},      {"+.5", 0.5},       {"0", 0},           {"12ab", 12},
                 {"1 2", 12},         {"2e3x", 2000},  {"", std::nullopt}, {"abc", std::nullopt},
                 {"X", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"..5", std::nullopt},
                 {"-x1", std::nullopt}, {"\r\n", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ReplyNumber(c.Field), c.Number) << c.Field;
}

}  // namespace
}  // namespace vandrel
