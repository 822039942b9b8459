// The wire format without a line: command splitting, sample and error texts, the command table.
#include <gtest/gtest.h>

#include <clocale>
#include <set>

#include "analyzer-sim/Analyzer.h"
#include "analyzer-sim/Protocol.h"

using namespace analyzer_sim;

namespace {

// Each case feeds its writes to a fresh splitter and collects (text, line end) pairs. For example
// "EXIT\r" then "\n" gives one pair ("EXIT", "\r\n"), not a second, blank command.
TEST(CommandSplitterTest, LineEndsAndEscape) {
    struct Case {
        const char* Name;
        std::vector<std::string> Writes;
        std::vector<std::pair<std::string, std::string>> Commands;  // text, line end
    } cases[] = {
        {"CR", {"REMOTE\r"}, {{"REMOTE", "\r"}}},
        {"LF", {"IDENT\n"}, {{"IDENT", "\n"}}},
        {"CR LF", {"EXIT\r\n"}, {{"EXIT", "\r\n"}}},
        {"CR LF over two writes", {"EXIT\r", "\n"}, {{"EXIT", "\r\n"}}},
        {"two in one write", {"SN\rIDENT\n"}, {{"SN", "\r"}, {"IDENT", "\n"}}},
        {"LF LF is a blank line", {"SN\n\n"}, {{"SN", "\n"}, {"", "\n"}}},
        {"CR CR is a blank line", {"SN\r\r"}, {{"SN", "\r"}, {"", "\r"}}},
        {"escape alone", {"\x1b"}, {{"\x1b", ""}}},
        {"escape with CR", {"\x1b\r"}, {{"\x1b", "\r"}}},
        {"escape with CR LF", {"\x1b\r\n", "SN\r"}, {{"\x1b", "\r\n"}, {"SN", "\r"}}},
        {"escape drops the typed part", {"DRE\x1bSN\r"}, {{"\x1b", ""}, {"SN", "\r"}}},
        {"pieces", {"DEF", "LOAD=050", "\r"}, {{"DEFLOAD=050", "\r"}}},
        {"no line end yet", {"MODE=DEFIB"}, {}},
    };
    for (const auto& c : cases) {
        CommandSplitter splitter;
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& w : c.Writes)
            for (const auto& e : splitter.Feed(w)) {
                // An event marked CompletesPrevious carries only the line end that finishes the
                // last command, so it is appended to the last pair. The empty check keeps such an
                // event from touching an empty vector.
                if (!e.CompletesPrevious) got.emplace_back(e.Text, e.LineEnd);
                else if (!got.empty()) got.back().second += e.LineEnd;
            }
        EXPECT_EQ(got, c.Commands) << c.Name;
    }
}

TEST(CommandSplitterTest, OverlongLineIsCut) {
    CommandSplitter splitter;
    // A 10000-character line followed by CR still yields exactly one event, its text cut to
    // kMaxLine characters rather than split into several commands.
    auto events = splitter.Feed(std::string(10000, 'A') + "\r");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Text.size(), CommandSplitter::kMaxLine);
}

TEST(CommandSplitterTest, LineFeedAfterCarriageReturnCompletesThePreviousCommandEvenInALaterWrite) {
    CommandSplitter splitter;
    auto first = splitter.Feed("EXIT\r");
    ASSERT_EQ(first.size(), 1u);
    // The LF alone in a later write must be reported as completing EXIT rather than as a blank
    // command, and must leave nothing pending.
    auto second = splitter.Feed("\n");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(second[0].CompletesPrevious);
    EXPECT_EQ(splitter.Pending(), "");
}

// Only the first '=' splits name from value, so "A=B=C" keeps "B=C" as its value; a command
// without '=' reports HasValue false.
TEST(SplitCommandTest, NameAndValue) {
    auto parts = SplitCommand("DEFLOAD=050");
    EXPECT_EQ(parts.Name, "DEFLOAD");
    EXPECT_EQ(parts.Value, "050");
    EXPECT_TRUE(parts.HasValue);
    parts = SplitCommand("DASYSTOLE");
    EXPECT_EQ(parts.Name, "DASYSTOLE");
    EXPECT_FALSE(parts.HasValue);
    parts = SplitCommand("A=B=C");
    EXPECT_EQ(parts.Name, "A");
    EXPECT_EQ(parts.Value, "B=C");
}

// Two integer digits are zero-padded ("01.50") and -0.001 shows as "00.00". Values from 999.999 up
// show as "999.00", and long negatives drop a decimal to stay at six characters: -123.45 gives
// "-123.5", -5000 gives "-999.0".
TEST(FormatTest, SamplesAreFiveOrSixCharacters) {
    struct Case {
        double Value;
        const char* Text;
    } cases[] = {
        {0, "00.00"},      {-0.001, "00.00"}, {1.5, "01.50"},     {12.5, "12.50"},    {13.7, "13.70"},
        {100.25, "100.25"}, {-2.25, "-2.25"}, {-12.5, "-12.50"},  {-123.45, "-123.5"}, {999.999, "999.00"},
        {5000, "999.00"},  {-5000, "-999.0"},
    };
    for (const auto& c : cases) {
        std::string text = FormatSample(c.Value);
        EXPECT_TRUE(text.size() == 5 || text.size() == 6) << c.Value << " -> " << text;
        EXPECT_EQ(text, c.Text) << c.Value;
    }
}

// The code is zero-padded to four digits after "!"; a negative code shows as "!0000".
TEST(FormatTest, ErrorReplyHasTheCodeInItsLastFourCharacters) {
    EXPECT_EQ(ErrorReply(3), "!0003");
    EXPECT_EQ(ErrorReply(20), "!0020");
    EXPECT_EQ(ErrorReply(1234), "!1234");
    EXPECT_EQ(ErrorReply(-1), "!0000");
}

TEST(FormatTest, NumbersIgnoreTheLocale) {
    // The expected texts use '.' under a comma-decimal locale, so the formatters must not follow
    // the C library's locale. The locale is set back to "C" afterwards so later tests in the
    // process are unaffected.
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // where installed, a comma locale; harmless elsewhere
    EXPECT_EQ(FormatFixed(150.25, 1), "150.2");
    EXPECT_EQ(FormatSample(1.5), "01.50");
    std::setlocale(LC_ALL, "C");
}

TEST(FormatTest, FirmwareDecidesTheSampleRateByCharacterCodes) {
    // An empty version counts as old firmware (250). The switch to 50 lies between "1.02" and
    // "1.02A", which fits a comparison of character codes where "1.02A" sorts after "1.02".
    EXPECT_EQ(SamplesPerMillisecond(""), 250);
    EXPECT_EQ(SamplesPerMillisecond("1.01"), 250);
    EXPECT_EQ(SamplesPerMillisecond("1.02"), 250);
    EXPECT_EQ(SamplesPerMillisecond("1.02A"), 50);
    EXPECT_EQ(SamplesPerMillisecond("1.03"), 50);
    EXPECT_EQ(SamplesPerMillisecond("2.00"), 50);
}

// Each name must appear once, Find must return the address of that very table entry, every entry
// needs a handler, and an unknown name gives nullptr.
TEST(CommandTableTest, EveryCommandOnceAndFoundByName) {
    std::set<std::string> names;
    for (const auto& spec : Analyzer::Commands()) {
        EXPECT_TRUE(names.insert(spec.Name).second) << spec.Name;
        EXPECT_EQ(Analyzer::Find(spec.Name), &spec);
        EXPECT_NE(spec.Handle, nullptr);
    }
    EXPECT_EQ(Analyzer::Find("NOSUCH"), nullptr);
}

// A command without a value records an empty text. DEFLOAD=20 is refused because the load needs
// three digits, so "200" stays.
TEST(AnalyzerTest, SettingCommandsKeepTheirLastValue) {
    Analyzer analyzer;
    analyzer.Handle("DEFLOAD=050");
    analyzer.Handle("DEFLOAD=200");
    analyzer.Handle("DASYSTOLE");
    EXPECT_EQ(analyzer.Setting("DEFLOAD"), "200");
    EXPECT_EQ(analyzer.Setting("DASYSTOLE"), "");
    analyzer.Handle("DEFLOAD=20");  // refused: keeps the last accepted value
    EXPECT_EQ(analyzer.Setting("DEFLOAD"), "200");
}

TEST(AnalyzerTest, PollBeforeTheDischargeAsksForAnAutomaticOne) {
    Analyzer analyzer;
    // With these arguments, the first DREADY only reports the analyzer as awaiting a discharge,
    // and the second carries an automatic discharge of 40 ms.
    analyzer.SetAutoDischarge(2, 40);
    Reply first = analyzer.Handle("DREADY");
    EXPECT_TRUE(first.AwaitsDischarge);
    EXPECT_FALSE(first.AutoDischargeMs);
    Reply second = analyzer.Handle("DREADY");
    ASSERT_TRUE(second.AutoDischargeMs);
    EXPECT_EQ(*second.AutoDischargeMs, 40);
    auto report = analyzer.Discharge();
    ASSERT_TRUE(report);
    // The first piece is the default report line, the same text FormatDischargeReport gives for a
    // default report, followed by CR LF.
    EXPECT_EQ(report->Pieces.at(0).Bytes, "1,150.2,1812,36.4,4.12,6.85\r\n");
    EXPECT_FALSE(analyzer.Discharge());  // nobody waits: kept for the next poll
}

}  // namespace
