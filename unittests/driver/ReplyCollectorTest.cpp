// The reply-collection rules, judged line by line: the same reply whole, split over reads at
// every possible place, and merged into one read must give the same result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/ReplyCollector.h"

namespace vandrel {
namespace {

struct RuleCase {
    const char* name;
    const char* command;         // as written to the port
    std::vector<std::string> lines;  // what the analyzer sends, in order
    bool complete;
    const char* reply;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Feeds the lines in the given pieces and returns the collector.
ReplyCollector Collect(const char* command, const std::vector<std::string>& pieces) {
    ReplyCollector collector(command);
    for (const auto& piece : pieces) {
        if (collector.Complete()) break;  // the link stops reading once the reply is complete
        collector.Feed(piece);
    }
    return collector;
}

const std::vector<RuleCase> kCases = {
    {"DreadyStarAloneWaitsForTheReport", "DREADY\r", {"*\r\n"}, false, ""},
    {"DreadyKeepsOnlyTheReport", "DREADY\r", {"*\r\n", "1,200.5,2000,40,5.0,0\r\n"}, true, "1,200.5,2000,40,5.0,0\r\n"},
    {"DreadyErrorAfterStar", "DREADY\r", {"*!0020\r\n"}, true, "*!0020\r\n"},
    {"DreadyBareError", "DREADY\r", {"!0003\r\n"}, true, "!0003\r\n"},
    {"ParautoNeedsTheSLine", "PARAUTO,1\r", {"P=250\r\n"}, false, "P=250\r\n"},
    {"ParautoKeepsBothLinesInOrder", "PARAUTO,1\r", {"*\r\n", "P=250\r\n", "S=300\r\n"}, true, "P=250\r\nS=300\r\n"},
    {"ParautoError", "PARAUTO\r", {"!0002\r\n"}, true, "!0002\r\n"},
    {"PasautoNeedsTheALine", "PASAUTO\r", {"*\r\n", "A=2.5\r\n"}, true, "A=2.5\r\n"},
    {"PasautoError", "PASAUTO\r", {"!0001\r\n"}, true, "!0001\r\n"},
    {"PareadyTheLastReadingWins", "PAREADY\r", {"*\r\n", "70.1\r\n"}, true, "70.1\r\n"},
    {"PareadyErrorAfterStar", "PAREADY\r", {"*!0004\r\n"}, true, "*!0004\r\n"},
    {"IdentTakesAnyLine", "IDENT\r", {"VANDREL K40DP,1.02A\r\n"}, true, "VANDREL K40DP,1.02A\r\n"},
    {"OtherAcceptedByStar", "REMOTE\r", {"*\r\n"}, true, "*\r\n"},
    {"OtherKeepsLinesBeforeTheStar", "DWAVEDATA\r", {"1.0,2.0,3.0\r\n", "*\r\n"}, true, "1.0,2.0,3.0\r\n*\r\n"},
    {"OtherWithoutStarIsNotComplete", "DWAVEDATA\r", {"1.0,2.0,3.0\r\n"}, false, "1.0,2.0,3.0\r\n"},
    {"OtherError", "MODE,1\r", {"!0012\r\n"}, true, "!0012\r\n"},
    {"GarbageLineIsKeptButDoesNotComplete", "REMOTE\r", {"\x01\x7f\xff\r\n"}, false, "\x01\x7f\xff\r\n"},
    // The escape's answer is its "*" (or "!"): a reading the analyzer sent before it stopped is
    // no part of it, and alone is no answer.
    {"EscapeAnsweredByStar", "\x1b\r", {"*\r\n"}, true, "*\r\n"},
    {"EscapePassesOverReadingsBeforeItsStar", "\x1b\r",
     {"0061.0,000.50,00125.0,0070.0\r\n", "0060.0,000.50,00125.0,0070.0\r\n", "*\r\n"}, true, "*\r\n"},
    {"EscapeReadingAloneIsNoAnswer", "\x1b\r", {"0060.0,000.50,00125.0,0070.0\r\n"}, false, ""},
    {"EscapeRefused", "\x1b\r", {"0060.0,000.50,00125.0,0070.0\r\n", "!0003\r\n"}, true, "!0003\r\n"},
};

class ReplyRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ReplyRuleTest, WholeLinesInReadsOfTheirOwn) {
    const auto& c = GetParam();
    auto collector = Collect(c.command, c.lines);
    EXPECT_EQ(collector.Complete(), c.complete);
    EXPECT_EQ(collector.Reply(), c.reply);
}

TEST_P(ReplyRuleTest, MergedIntoOneRead) {
    const auto& c = GetParam();
    std::string all;
    for (const auto& line : c.lines) all += line;
    auto collector = Collect(c.command, {all});
    EXPECT_EQ(collector.Complete(), c.complete);
    EXPECT_EQ(collector.Reply(), c.reply);
}

TEST_P(ReplyRuleTest, SplitAtEveryPlace) {
    const auto& c = GetParam();
    std::string all;
    for (const auto& line : c.lines) all += line;
    for (size_t cut = 1; cut < all.size(); ++cut) {
        auto collector = Collect(c.command, {all.substr(0, cut), all.substr(cut)});
        EXPECT_EQ(collector.Complete(), c.complete) << "cut at " << cut;
        EXPECT_EQ(collector.Reply(), c.reply) << "cut at " << cut;
    }
}

TEST_P(ReplyRuleTest, OneCharacterPerRead) {
    const auto& c = GetParam();
    std::vector<std::string> pieces;
    for (const auto& line : c.lines)
        for (char ch : line) pieces.emplace_back(1, ch);
    auto collector = Collect(c.command, pieces);
    EXPECT_EQ(collector.Complete(), c.complete);
    EXPECT_EQ(collector.Reply(), c.reply);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReplyRuleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplyCollectorTest, DreadyStarMergedWithTheReportKeepsTheReport) {
    ReplyCollector collector("DREADY\r");
    collector.Feed("*\r\n1,150,1800,35,4.0,0\r\n");
    EXPECT_TRUE(collector.Complete());
    EXPECT_EQ(collector.Reply(), "1,150,1800,35,4.0,0\r\n");
}

TEST(ReplyCollectorTest, PareadyLineSplitOverTwoReadsIsKeptWhole) {
    ReplyCollector collector("PAREADY\r");
    collector.Feed("*\r\n70.");
    EXPECT_FALSE(collector.Complete());
    collector.Feed("1\r\n");
    EXPECT_EQ(collector.Reply(), "70.1\r\n");
}

TEST(ReplyCollectorTest, PareadySeveralReadingsInOneReadGiveTheLast) {
    ReplyCollector collector("PAREADY\r");
    collector.Feed("70.1\r\n70.3\r\n70.2\r\n");
    EXPECT_EQ(collector.Reply(), "70.2\r\n");
}

TEST(ReplyCollectorTest, PieceWithoutLineEndWaitsUntilFinish) {
    ReplyCollector collector("REMOTE\r");
    collector.Feed("*");
    EXPECT_FALSE(collector.Complete());
    EXPECT_EQ(collector.Reply(), "");
    collector.Finish();
    EXPECT_TRUE(collector.Complete());
    EXPECT_EQ(collector.Reply(), "*");
}

// What the analyzer might send without ever making a reply: each stream runs past the longest
// reply and is judged garbled there, whatever the rule.
struct EndlessCase {
    const char* name;
    const char* command;
    std::string unit;  // repeated without end
};

void PrintTo(const EndlessCase& c, std::ostream* os) { *os << c.name; }

const EndlessCase kEndless[] = {
    {"DreadyBytesWithoutLineEnd", "DREADY\r", "x"},
    {"DreadyStarThenBytesWithoutLineEnd", "DREADY\r", "*x"},
    {"DreadyAcknowledgementsOnly", "DREADY\r", "*\r\n"},
    {"ParautoPLinesOnly", "PARAUTO\r", "P=300\r\n"},
    {"PasautoOtherLines", "PASAUTO\r", "P=1\r\n"},
    {"PareadyAcknowledgementsOnly", "PAREADY\r", "*\r\n"},
    {"RemoteLinesWithoutStar", "REMOTE\r", "# info\r\n"},
    {"RemoteBytesWithoutLineEnd", "REMOTE\r", "x"},
};

class EndlessReplyTest : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessReplyTest, IsGarbledPastTheLongestReply) {
    const auto& c = GetParam();
    std::string chunk;
    while (chunk.size() < 4096) chunk += c.unit;
    ReplyCollector collector(c.command);
    size_t fed = 0;
    while (fed < 4 * kLongestReply && !collector.Garbled()) {
        collector.Feed(chunk);
        fed += chunk.size();
    }
    EXPECT_TRUE(collector.Garbled());
    EXPECT_FALSE(collector.Complete());
    EXPECT_GE(fed, kLongestReply);
    EXPECT_LE(collector.Reply().size(), kLongestReply);
    EXPECT_TRUE(collector.Pending().empty());
    // Nothing more is taken in.
    collector.Feed("S=1\r\n*\r\n");
    EXPECT_FALSE(collector.Complete());
    EXPECT_FALSE(collector.AwaitsQuiet());
}

INSTANTIATE_TEST_SUITE_P(Streams, EndlessReplyTest, ::testing::ValuesIn(kEndless),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplyCollectorTest, ReplyCompleteWithinTheLongestReplyIsNotGarbled) {
    // A long sample list and its "*" in one read, with more after it than the limit allows.
    std::string list(kLongestReply - 100, '1');
    list += "\r\n*\r\n";
    ReplyCollector collector("DWAVEDATA\r");
    collector.Feed(list + std::string(2 * kLongestReply, 'x'));
    EXPECT_TRUE(collector.Complete());
    EXPECT_FALSE(collector.Garbled());
    EXPECT_EQ(collector.Reply(), list);
}

// Whether an ordinary reply may end by staying quiet: only once it holds whole lines and
// nothing that completes it. The sample list and the escape's answer never do: the analyzer
// always ends them with "*", and a quiet line cannot be told from a cut one.
struct QuietCase {
    const char* name;
    const char* command;
    const char* input;
    bool awaitsQuiet;
};

void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

const QuietCase kQuiet[] = {
    {"SampleListLine", "DWAVEDATA\r", "012.50,013.00,\r\n", false},
    {"SampleListWithoutItsLineEnd", "DWAVEDATA\r", "012.50,013.00,", false},
    {"SampleListWithOnlyCarriageReturn", "DWAVEDATA\r", "012.50,013.00,\r", false},
    {"NothingYet", "DWAVEDATA\r", "", false},
    {"AcceptedAlready", "REMOTE\r", "*\r\n", false},
    {"ErrorAlready", "REMOTE\r", "!0003\r\n", false},
    {"DischargeAcknowledgement", "DREADY\r", "*\r\n", false},
    {"RefractoryFirstLine", "PARAUTO\r", "P=300\r\n", false},
    {"GarbageLine", "REMOTE\r", "\x01\x7f\r\n", true},
    {"EscapeAfterAReading", "\x1b\r", "0060.0,000.50,00125.0,0070.0\r\n", false},
};

class QuietEndTest : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietEndTest, EndsOnlyAWholeOrdinaryReply) {
    const auto& c = GetParam();
    ReplyCollector collector(c.command);
    collector.Feed(c.input);
    bool wasComplete = collector.Complete();
    std::string before = collector.Reply();
    EXPECT_EQ(collector.AwaitsQuiet(), c.awaitsQuiet);
    collector.EndQuietly();
    EXPECT_EQ(collector.Complete(), wasComplete || c.awaitsQuiet);
    EXPECT_EQ(collector.Reply(), before);  // ending changes nothing of the reply
}

INSTANTIATE_TEST_SUITE_P(Cases, QuietEndTest, ::testing::ValuesIn(kQuiet),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplyCollectorTest, RulesFollowTheCommand) {
    EXPECT_EQ(RuleForCommand("DREADY\r"), ReplyRule::DischargeReady);
    EXPECT_EQ(RuleForCommand("DREADYX\r"), ReplyRule::Other);  // "DREADY" is an exact command
    EXPECT_EQ(RuleForCommand("PARAUTO,2\r"), ReplyRule::PacerRefractory);
    EXPECT_EQ(RuleForCommand("PASAUTO\r"), ReplyRule::PacerSensitivity);
    EXPECT_EQ(RuleForCommand("PAREADY\r"), ReplyRule::PacerReading);
    EXPECT_EQ(RuleForCommand("IDENT\r"), ReplyRule::Identity);
    EXPECT_EQ(RuleForCommand("ident\r"), ReplyRule::Other);  // case-sensitive
    EXPECT_EQ(RuleForCommand("DWAVEDATA\r"), ReplyRule::SampleList);
    EXPECT_EQ(RuleForCommand("\x1b\r"), ReplyRule::Escape);
    EXPECT_TRUE(RenewsReplyTime(ReplyRule::SampleList));
    EXPECT_FALSE(RenewsReplyTime(ReplyRule::Other));
    EXPECT_TRUE(IsOpenEnded(ReplyRule::DischargeReady));
    EXPECT_TRUE(IsOpenEnded(ReplyRule::PacerReading));
    EXPECT_FALSE(IsOpenEnded(ReplyRule::Identity));
    EXPECT_FALSE(IsOpenEnded(ReplyRule::Other));
}

// When the reply time runs out, a sample list takes no half line (unlike an ordinary reply, which
// takes it as its last line); one that had begun without coming to its "*" is unfinished (part
// of a curve), while one that never began is an empty reply.
struct FinishCase {
    const char* name;
    const char* command;
    const char* input;
    bool complete;
    const char* reply;
    bool unfinished;
};

void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

const FinishCase kFinish[] = {
    {"SampleListNothingCame", "DWAVEDATA\r", "", false, "", false},
    {"SampleListWithoutItsStar", "DWAVEDATA\r", "1.0,2.0,\r\n3.0,4.0,\r\n", false, "1.0,2.0,\r\n3.0,4.0,\r\n", true},
    {"SampleListStoppedMidLine", "DWAVEDATA\r", "1.0,2.0,\r\n3.0,4", false, "1.0,2.0,\r\n", true},
    {"SampleListHalfALineWithItsStar", "DWAVEDATA\r", "1.0,2.0,\r\n3.0,*", false, "1.0,2.0,\r\n", true},
    {"SampleListWhole", "DWAVEDATA\r", "1.0,2.0,\r\n*\r\n", true, "1.0,2.0,\r\n*\r\n", false},
    {"SampleListRefused", "DWAVEDATA\r", "!0020\r\n", true, "!0020\r\n", false},
};

class FinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishTest, ReplyTimeRunOut) {
    const auto& c = GetParam();
    ReplyCollector collector(c.command);
    collector.Feed(c.input);
    collector.Finish();
    EXPECT_EQ(collector.Complete(), c.complete);
    EXPECT_EQ(collector.Reply(), c.reply);
    EXPECT_EQ(collector.Unfinished(), c.unfinished);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishTest, ::testing::ValuesIn(kFinish),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vandrel
