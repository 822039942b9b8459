// What the text boxes of views and editors do with the operator's input.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "guide/MTextBoxInput.h"
#include "platform/ui/TextBox.h"

namespace vandrel {
namespace {

// SelectAllText ignores the caret set before it, moving SelStart to 0 and SelLength to the text's
// length, which is 5 for "120.5".
TEST(SelectAllText, SelectsTheWholeText) {
    ui::TextBox box;
    box.SetText("120.5");
    box.SetSelStart(2);
    SelectAllText(box);
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 5);
    EXPECT_EQ(box.SelText(), "120.5");
}

// Name labels the test instance and its failure output. Key is the single argument passed in, and
// Kept is the key code expected afterwards, where 0 means the key was dropped.
struct KeyCase {
    const char* Name;
    com::Variant Key;
    int32_t Kept;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.Name; }

class KeepDigitKeysOnlyTest : public testing::TestWithParam<KeyCase> {};

// KeepDigitKeysOnly rewrites the first argument in place.
TEST_P(KeepDigitKeysOnlyTest, KeepsDigitsAndBackspaceAndDropsEveryOtherKey) {
    com::VariantArray arguments{GetParam().Key};
    KeepDigitKeysOnly(arguments);
    EXPECT_EQ(arguments[0].ToLong(), GetParam().Kept);
}

// Only '0' to '9' and backspace (8) survive. '-' and '.' are dropped too, so the box takes
// unsigned whole numbers only. A string argument, which carries no key code, becomes 0.
INSTANTIATE_TEST_SUITE_P(Keys, KeepDigitKeysOnlyTest,
                         testing::Values(KeyCase{"Zero", com::Variant(int16_t{'0'}), '0'},
                                         KeyCase{"Nine", com::Variant(int16_t{'9'}), '9'},
                                         KeyCase{"Backspace", com::Variant(int16_t{8}), 8},
                                         KeyCase{"Letter", com::Variant(int16_t{'a'}), 0},
                                         KeyCase{"Minus", com::Variant(int16_t{'-'}), 0},
                                         KeyCase{"DecimalPoint", com::Variant(int16_t{'.'}), 0},
                                         KeyCase{"NoKeyCode", com::Variant(std::string("x")), 0}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

// An empty argument array is neither read nor grown.
TEST(KeepDigitKeysOnly, NoArgumentsIsLeftAlone) {
    com::VariantArray arguments;
    KeepDigitKeysOnly(arguments);
    EXPECT_TRUE(arguments.empty());
}

}  // namespace
}  // namespace vandrel
