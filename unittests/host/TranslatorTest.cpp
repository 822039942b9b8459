/*
 * Tests CTranslator, which turns text of the form number::text into display text for a section.
 * The number selects a text from the section's language table. The part after the first "::" is
 * the fallback, and it is remembered for that number so later calls with the same number return
 * it. Placeholders %%1 to %%4 are filled from the arguments, also in text without a number, and
 * numbers are written for the C library's numeric locale. TranslateControls applies this to the
 * captions and tooltips of a window's controls, including nested ones.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <iterator>
#include <string>
#include <vector>

#include "support/HostFixture.h"
#include "host/CTranslator.h"
#include "host/Services.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/CaseNames.h"

namespace tessig {
namespace {

struct TranslateCase {
    const char* section;
    const char* text;
    com::VariantArray arguments;
    const char* expected;
};

// Lets gtest print a failing row as its quoted text.
void PrintTo(const TranslateCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class TranslatorCases : public ::testing::TestWithParam<TranslateCase> {};

TEST_P(TranslatorCases, GivesTheDisplayText) {
    CTranslator translator;
    const TranslateCase& c = GetParam();
    EXPECT_EQ(translator.Translate(c.section, c.text, c.arguments), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TranslatorCases,
    ::testing::Values(
        TranslateCase{"VandrelK40", "20120::Energy", {}, "Energy"},
        TranslateCase{"VandrelK40", "20202::ms", {}, "ms"},
        TranslateCase{"", "171::Enable Skip button", {}, "Enable Skip button"},
        TranslateCase{"VandrelK40", "Energy", {}, "Energy"},
        TranslateCase{"VandrelK40", "Vandrel K30D/K40DP", {}, "Vandrel K30D/K40DP"},
        TranslateCase{"VandrelK40", "Note: a::b", {}, "Note: a::b"},
        TranslateCase{"VandrelK40", "::Energy", {}, "::Energy"},
        TranslateCase{"VandrelK40", "20300::", {}, ""},
        TranslateCase{"VandrelK40", "20300::a::b", {}, "a::b"},
        TranslateCase{"VandrelK40", "20301::%%1 second%%2", {com::Variant(int32_t(5)), "s"}, "5 seconds"},
        TranslateCase{"VandrelK40", "20302::%%1 second%%2", {com::Variant(int32_t(1)), ""}, "1 second"},
        TranslateCase{"VandrelK40", "20303::%%1-%%2-%%3-%%4", {"a", "b", "c", "d"}, "a-b-c-d"},
        TranslateCase{"VandrelK40", "20304::%%1 of %%2", {com::Variant(2.5)}, "2.5 of "},
        TranslateCase{"VandrelK40", "20305::100%% done %%5", {}, "100%% done %%5"},
        TranslateCase{"VandrelK40", "%%1 left", {com::Variant(int32_t(3))}, "3 left"},
        TranslateCase{"VandrelK40", "", {}, ""}),
    [](const auto& info) { return TextCaseName(info.param.text); });

// A number handed over as a number is written as the user reads numbers; a number the caller
// already made text of keeps the form it was given.
TEST(Translator, NumberArgumentsFollowTheUserLocale) {
    struct Case {
        const char* Text;
        com::VariantArray Arguments;
        const char* German;
    };
    const Case cases[] = {
        {"20270::%%1ms and %%2mV", {com::Variant(int32_t(10)), com::Variant(0.05f)}, "10ms and 0,05mV"},
        {"20230::%%1. Set energy to %%2J.", {com::Variant(int16_t(1)), com::Variant(2.5)}, "1. Set energy to 2,5J."},
        {"20327::Last charge time : %%1s", {com::Variant(1234.5)}, "Last charge time : 1234,5s"},
        {"20328::Count : %%1", {com::Variant(int32_t(12345))}, "Count : 12345"},
        {"20329::Below zero: %%1", {com::Variant(-0.5f)}, "Below zero: -0,5"},
        {"20331::As given: %%1", {com::Variant("2.5")}, "As given: 2.5"},
    };
    // Translations are first made in the locale the test starts with, whose point decimal is
    // checked on plain[0]; that locale is restored at the end.
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::vector<std::string> plain, german;
    for (const Case& c : cases) plain.push_back(CTranslator().Translate("VandrelK40", c.Text, c.Arguments));
    // When the German locale cannot be set, setlocale changes nothing, so skipping needs no
    // restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this machine";
    for (const Case& c : cases) german.push_back(CTranslator().Translate("VandrelK40", c.Text, c.Arguments));
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(plain[0], "10ms and 0.05mV");  // the C locale keeps the point
    // The integer 12345 gets no thousands separator, -0.5f becomes "-0,5", and the text "2.5"
    // stays as it was given.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(german[i], cases[i].German);
}

TEST(Translator, TheSameIdAlwaysGivesTheSameText) {
    CTranslator translator;
    EXPECT_EQ(translator.Translate("VandrelK40", "20120::Energy"), "Energy");
    // The first text seen for 20120 in this section is kept. Later fallbacks for the same number,
    // even under the section name in upper case, return "Energy".
    EXPECT_EQ(translator.Translate("VandrelK40", "20120::Energie"), "Energy");
    EXPECT_EQ(translator.Translate("VANDRELK40", "20120::Something else"), "Energy");
    // Another section has its own numbers.
    EXPECT_EQ(translator.Translate("Other", "20120::Energie"), "Energie");
    // Texts numbered 0 are not in the language table.
    EXPECT_EQ(translator.Translate("VandrelK40", "00000::First help"), "First help");
    EXPECT_EQ(translator.Translate("VandrelK40", "00000::Second help"), "Second help");
}

TEST(Translator, LanguageTableTextWinsAndIsFilled) {
    CTranslator translator;
    translator.AddText("VandrelK40", "20301", "%%1 Sekunde%%2");
    // AddText's entry replaces the fallback and still has its placeholders filled: 2 and "n" give
    // "2 Sekunden".
    EXPECT_EQ(translator.Translate("VandrelK40", "20301::%%1 second%%2", {com::Variant(int32_t(2)), "n"}), "2 Sekunden");
}

// Texts already given out stay right when the language table changes afterwards, and a kept
// text is filled anew with each call's arguments.
TEST(Translator, TextsGivenBeforeALanguageTableTextFollowIt) {
    CTranslator translator;
    EXPECT_EQ(translator.Translate("VandrelK40", "20301::%%1 second%%2", {com::Variant(int32_t(1)), ""}), "1 second");
    EXPECT_EQ(translator.Translate("VandrelK40", "20301::%%1 second%%2", {com::Variant(int32_t(5)), "s"}), "5 seconds");
    EXPECT_EQ(translator.Translate("VandrelK40", "20302::Energy"), "Energy");
    translator.AddText("VandrelK40", "20301", "%%1 Sekunde%%2");
    translator.AddText("VandrelK40", "20302", "Energie");
    // The remembered texts for 20301 and 20302 give way to the table entries, and the entry is
    // filled anew with each call's arguments.
    EXPECT_EQ(translator.Translate("VandrelK40", "20301::%%1 second%%2", {com::Variant(int32_t(2)), "n"}), "2 Sekunden");
    EXPECT_EQ(translator.Translate("VandrelK40", "20302::Energy"), "Energie");
    EXPECT_EQ(translator.Translate("VandrelK40", "20302::Energy level"), "Energie");
}

TEST(Translator, ArgumentWithoutTextFillsNothing) {
    CTranslator translator;
    // An argument holding an array has no text form, so %%1 becomes empty.
    EXPECT_EQ(translator.Translate("", "1::[%%1]", {com::Variant(com::VariantArray{1})}), "[]");
}

// The controls cover a numbered label, a check box caption and tooltip, an unnumbered caption, and
// a label nested in another label's Controls, so TranslateControls must descend into child
// collections.
class CaptionWindow : public ui::Window {
public:
    std::shared_ptr<ui::Label> label;
    std::shared_ptr<ui::CheckBox> check;
    std::shared_ptr<ui::Label> plain;
    std::shared_ptr<ui::Label> inner;

protected:
    void CreateControls() override {
        label = Controls().Create<ui::Label>("lblEnergy");
        label->SetCaption("20120::Energy");
        check = Controls().Create<ui::CheckBox>("chkPrint");
        check->SetCaption("20603::Print on report");
        check->SetToolTipText("20604::Print the curve");
        plain = Controls().Create<ui::Label>("lblPlain");
        plain->SetCaption("Vandrel K40DP");
        auto frame = Controls().Create<ui::Label>("fraOuter");
        inner = frame->Controls().Create<ui::Label>("lblInner");
        inner->SetCaption("20125::Inside");
    }
};

using TranslatorHost = tessig::test::HostFixture;

TEST_F(TranslatorHost, TranslateControlsTranslatesEveryCaptionInPlace) {
    auto window = std::make_shared<CaptionWindow>();
    window->Load();
    // The section name selects the language table for every control in the collection.
    Translator()->TranslateControls("VandrelK40", window->Controls());
    EXPECT_EQ(window->label->Caption(), "Energy");
    EXPECT_EQ(window->check->Caption(), "Print on report");
    EXPECT_EQ(window->check->ToolTipText(), "Print the curve");
    EXPECT_EQ(window->plain->Caption(), "Vandrel K40DP");
    EXPECT_EQ(window->inner->Caption(), "Inside");
    // Translating again changes nothing.
    Translator()->TranslateControls("VandrelK40", window->Controls());
    EXPECT_EQ(window->label->Caption(), "Energy");
}

}  // namespace
}  // namespace tessig
