// The terminal guide's layout: lines wrapped at the terminal's width with their continuation
// under the text, and a screen taller than the terminal shortened where it can give way, with
// a line that says what was left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessig-run/TerminalScreen.h"

namespace {

using tessig_run::TerminalScreen;
using Lines = std::vector<std::string>;

// One Wrap case: the name labels the instance, and expected holds the pieces that the line breaks
// into at that many columns.
struct WrapCase {
    const char* name;
    const char* line;
    size_t columns;
    Lines expected;
};
// Lets gtest name a failing case by its name instead of printing the struct's bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class Wrapping : public testing::TestWithParam<WrapCase> {};

// The cases show that the blanks and the '>' marks before the first word set the continuation
// indent (" > " gives 3, ">>> " gives 4), while a '>' inside the text adds none. In
// KeepsTheBlanks, "   1. Set the" is 13 columns and adding " defibrillator" would make 27, past
// 20, so that word moves down.
TEST_P(Wrapping, BreaksAtBlanksAndIndentsUnderTheText) {
    EXPECT_EQ(TerminalScreen::Wrap(GetParam().line, GetParam().columns), GetParam().expected);
}

// In CharactersNotBytes, five em dashes and a blank are 6 characters but 16 bytes in UTF-8. They
// fit in 8 columns only because the width counts characters; a word longer than the width is cut
// at it, so 12 letters at 8 columns give 8 + 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    testing::Values(WrapCase{"FitsAsItIs", "   1. Set the energy.", 40, {"   1. Set the energy."}},
                    WrapCase{"KeepsTheBlanks", "   1. Set the defibrillator energy level", 20,
                             {"   1. Set the", "   defibrillator", "   energy level"}},
                    WrapCase{"HighlightedStepUnderItsText", " > 1. Set the defibrillator energy level", 20,
                             {" > 1. Set the", "   defibrillator", "   energy level"}},
                    WrapCase{"PopUpUnderItsText", ">>> Standby to initiate charge <<<", 20,
                             {">>> Standby to", "    initiate charge", "    <<<"}},
                    WrapCase{"AGreaterSignInTheTextIsNoMark", "  a > b and c > d and e", 12,
                             {"  a > b and", "  c > d and", "  e"}},
                    WrapCase{"ALongWordIsCut", "abcdefghijkl", 8, {"abcdefgh", "ijkl"}},
                    WrapCase{"CharactersNotBytes", "\u2014\u2014\u2014 \u2014\u2014", 8, {"\u2014\u2014\u2014 \u2014\u2014"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// For ("row ", 3) this gives "row 1", "row 2", "row 3"; a count of 0 gives no lines.
Lines Numbered(const std::string& prefix, int count) {
    Lines lines;
    for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

// The guide's screen: a caption, 3 steps, the status, 10 result rows, the keys.
Lines Guide(std::vector<TerminalScreen::Elastic>& elastic) {
    Lines lines{"== Guide =="};
    for (const auto& step : Numbered("step ", 3)) lines.push_back(step);
    lines.push_back("Status: ready");
    for (const auto& row : Numbered("row ", 10)) lines.push_back(row);
    lines.push_back("Keys: s start");
    // Each Elastic is a half-open range of line indices that may shrink, plus the noun for its
    // summary line: rows are indices 5 to 14 and steps 1 to 3. The Fit tests show the rows giving
    // way before the steps.
    elastic = {{5, 15, "rows"}, {1, 4, "steps"}};
    return lines;
}

TEST(TerminalScreenFit, AScreenThatFitsIsShownWhole) {
    std::vector<TerminalScreen::Elastic> elastic;
    Lines lines = Guide(elastic);
    // 16 lines at height 16 fit exactly and none is wider than 79 columns, so Fit returns them
    // unchanged.
    EXPECT_EQ(TerminalScreen::Fit(lines, elastic, 79, 16), lines);
}

TEST(TerminalScreenFit, RowsGiveWayFirstAndAreCounted) {
    std::vector<TerminalScreen::Elastic> elastic;
    // 16 lines at height 12 are 4 too many, so 5 of the 10 rows stay and one summary line is
    // added: 1+3+1+6+1 = 12.
    Lines fitted = TerminalScreen::Fit(Guide(elastic), elastic, 79, 12);
    ASSERT_EQ(fitted.size(), 12u);
    EXPECT_EQ(fitted[4], "Status: ready");
    EXPECT_EQ(fitted[5], "row 1");
    EXPECT_EQ(fitted[9], "row 5");
    EXPECT_EQ(fitted[10], "  \u2026 5 more rows (a taller terminal shows them)");
    EXPECT_EQ(fitted[11], "Keys: s start");
}

TEST(TerminalScreenFit, ThenTheStepsWhileTheStatusAndKeysStay) {
    std::vector<TerminalScreen::Elastic> elastic;
    // Even with all rows folded into one summary, 7 lines remain, so the 3 steps fold too:
    // 1+1+1+1+1 = 5.
    Lines fitted = TerminalScreen::Fit(Guide(elastic), elastic, 79, 5);
    EXPECT_EQ(fitted, (Lines{"== Guide ==", "  \u2026 3 more steps (a taller terminal shows them)", "Status: ready",
                             "  \u2026 10 more rows (a taller terminal shows them)", "Keys: s start"}));
}

TEST(TerminalScreenFit, WrappedLinesCountAsTheirPieces) {
    std::vector<TerminalScreen::Elastic> elastic{{1, 3, "rows"}};
    Lines lines{"head", "row one is a long row", "row two", "keys"};
    // At 8 columns the first row takes three lines.
    EXPECT_EQ(TerminalScreen::Fit(lines, elastic, 8, 6), (Lines{"head", "row one", "is a", "long row", "row two", "keys"}));
    // Keeping the three-line first row plus a summary would still take 6 lines, so both rows fold
    // into a single summary.
    EXPECT_EQ(TerminalScreen::Fit(lines, elastic, 8, 5),
              (Lines{"head", "  \u2026 2 more rows (a taller terminal shows them)", "keys"}));
    // A single row still becomes a summary, with the singular noun, and the fixed lines stay, so
    // the result is 3 lines at height 2.
    EXPECT_EQ(TerminalScreen::Fit({"head", "row", "keys"}, {{1, 2, "rows"}}, 8, 2),
              (Lines{"head", "  \u2026 1 more row (a taller terminal shows them)", "keys"}));
}

}  // namespace
