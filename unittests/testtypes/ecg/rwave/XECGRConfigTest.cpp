/*
 * Tests the R-wave ECG configuration editor by opening it over a shared configuration object and a
 * callback counter, then checking the list entries it shows, how stored values map to choices,
 * what each edit writes back, and how locking affects the inputs. Open wires a fresh editor to the
 * fixture's current config and callBack. Each test then drives the editor's controls and reads the
 * settings straight from that config. Rate is stored as the rate itself, while width and amplitude
 * are stored as list indexes.
 */
#include "testtypes/ecg/rwave/XECGRConfig.h"

#include <optional>

#include "guide/XTestGuideSettings.h"
#include "host/CCallBack.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/ecg/rwave/CConfigECGR.h"

namespace vandrel {
namespace {

using Strings = std::vector<std::string>;

class XECGRConfigTest : public testing::EcgFixture {
protected:
    // The callback is set before Initialize, so any "Change" raised while the controls are filled
    // would be counted; the tests expect none.
    void Open() {
        editor = std::make_shared<XECGRConfig>();
        editor->EnsureCreated();
        editor->SetCallBack(callBack);
        // The editor works on this same object, so the tests read its settings directly after an
        // edit, with no save step.
        editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    }
    // Collects every row's text by index, from 0 to ListCount() - 1.
    static Strings Entries(const std::shared_ptr<ui::ComboBox>& list) {
        Strings entries;
        for (int32_t i = 0; i < list->ListCount(); ++i) entries.push_back(list->List(i));
        return entries;
    }
    // The chosen state of the three auto-increment options in order; option i corresponds to
    // AutoIncrement value i (0 chooses the first option, and a click on option 2 stores 2).
    std::vector<bool> Options() {
        std::vector<bool> chosen;
        for (size_t i = 0; i < 3; ++i) chosen.push_back(editor->AutoIncrementOption(i)->Chosen());
        return chosen;
    }
    // Everything the configuration holds, to see that showing it wrote nothing.
    static std::vector<int32_t> Settings(const CConfigECGR& c) {
        // The order here must match the Settings column of the edit cases below.
        return {c.Duration(), c.Width(), c.ECGAmplitude(), c.AutoIncrement(), c.Rate()};
    }
    std::shared_ptr<CConfigECGR> config = std::make_shared<CConfigECGR>();
    std::shared_ptr<XECGRConfig> editor;
    std::shared_ptr<tessig::CCallBack> callBack = std::make_shared<tessig::CCallBack>();
};

TEST_F(XECGRConfigTest, ListsAndANewConfigurationShownWithoutWritingOrAChange) {
    Open();
    EXPECT_EQ(Entries(editor->RateList()), (Strings{"30", "60", "80", "120", "200", "250"}));
    auto widths = Entries(editor->WidthList());
    ASSERT_EQ(widths.size(), 22u);
    EXPECT_EQ(widths.front(), "8");
    EXPECT_EQ(widths[17], "160");
    EXPECT_EQ(widths.back(), "200");
    auto amplitudes = Entries(editor->AmplitudeList());
    ASSERT_EQ(amplitudes.size(), 19u);
    EXPECT_EQ(amplitudes.front(), "0.05");
    EXPECT_EQ(amplitudes[9], "0.50");
    EXPECT_EQ(amplitudes.back(), "5.00");
    // "0.50" appears only once, so stored index 9 selects a single entry.
    EXPECT_EQ(std::count(amplitudes.begin(), amplitudes.end(), "0.50"), 1);

    EXPECT_EQ(editor->RateList()->Text(), "60");
    EXPECT_EQ(editor->WidthList()->Text(), "160");
    EXPECT_EQ(editor->AmplitudeList()->Text(), "0.50");
    EXPECT_EQ(Options(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(editor->TimeBox()->Text(), "7");
    EXPECT_EQ(editor->TimeSlider()->Position(), 7);
    EXPECT_FALSE(editor->IndefiniteCheck());  // the time of one step: no Indefinite
    EXPECT_EQ(callBack->Count("Change"), 0);
    // A new configuration holds width index 17 (shown "160"), amplitude index 9 (shown "0.50"),
    // AutoIncrement 0 (first option chosen) and rate 60 stored as the value itself.
    EXPECT_EQ(Settings(*config), (std::vector<int32_t>{7, 17, 9, 0, 60}));
}

// Values that no entry shows (only a damaged document holds them) are shown as no choice,
// and showing them writes nothing back.
TEST_F(XECGRConfigTest, StoredValuesOutsideTheListsShowNoChoice) {
    // Index 22 is one past the last width index, 21. Rate 90 is not in the list, and AutoIncrement
    // 5 matches none of the three options.
    config->SetWidth(22);
    config->SetECGAmplitude(-1);
    config->SetRate(90);
    config->SetAutoIncrement(5);
    Open();
    EXPECT_EQ(editor->WidthList()->ListIndex(), -1);
    EXPECT_EQ(editor->AmplitudeList()->ListIndex(), -1);
    EXPECT_EQ(editor->RateList()->ListIndex(), -1);
    EXPECT_EQ(Options(), (std::vector<bool>{false, false, false}));
    // Duration stays at its default of 7, and every out-of-range value survives unchanged.
    EXPECT_EQ(Settings(*config), (std::vector<int32_t>{7, 22, -1, 5, 90}));
    EXPECT_EQ(callBack->Count("Change"), 0);
}

// Each edit writes its setting and sends one "Change"; the option also takes the slider's time.
TEST_F(XECGRConfigTest, EachEditWritesItsSettingWithOneChange) {
    // Each case names an edit and the full settings expected after it, so an edit that also
    // disturbs another setting fails.
    struct Case {
        const char* What;
        std::function<void(XECGRConfig&)> Edit;
        std::vector<int32_t> Settings;  // Duration, Width, ECGAmplitude, AutoIncrement, Rate
    } cases[] = {
        {"width 8", [](XECGRConfig& e) { e.WidthList()->SetListIndex(0); }, {7, 0, 9, 0, 60}},
        {"width 200", [](XECGRConfig& e) { e.WidthList()->SetListIndex(21); }, {7, 21, 9, 0, 60}},
        {"amplitude 5.00", [](XECGRConfig& e) { e.AmplitudeList()->SetListIndex(18); }, {7, 17, 18, 0, 60}},
        {"rate 250", [](XECGRConfig& e) { e.RateList()->SetListIndex(5); }, {7, 17, 9, 0, 250}},
        {"rate 80", [](XECGRConfig& e) { e.RateList()->SetListIndex(2); }, {7, 17, 9, 0, 80}},
        {"amplitude steps", [](XECGRConfig& e) { e.AutoIncrementOption(2)->Click(); }, {7, 17, 9, 2, 60}},
    };
    for (const auto& c : cases) {
        // A fresh config and callback for each case keep an earlier edit and its "Change" out of
        // the next case. Both must be replaced before Open, because Open reads these members.
        config = std::make_shared<CConfigECGR>();
        callBack = std::make_shared<tessig::CCallBack>();
        Open();
        c.Edit(*editor);
        EXPECT_EQ(Settings(*config), c.Settings) << c.What;
        EXPECT_EQ(callBack->Count("Change"), 1) << c.What;
    }
}

TEST_F(XECGRConfigTest, TheOptionTakesTheSlidersTimeAfterTheSlidersOwnChange) {
    Open();
    // Sliding to 20 writes Duration 20 and sends the first "Change".
    editor->TimeSlider()->Slide(20);
    EXPECT_EQ(config->Duration(), 20);
    EXPECT_EQ(callBack->Count("Change"), 1);
    // Clicking option 1 stores AutoIncrement 1, keeps the slider's 20 as Duration, and sends
    // exactly one more "Change".
    editor->AutoIncrementOption(1)->Click();
    EXPECT_EQ(config->AutoIncrement(), 1);
    EXPECT_EQ(config->Duration(), 20);
    EXPECT_EQ(callBack->Count("Change"), 2);
    EXPECT_EQ(Options(), (std::vector<bool>{false, true, false}));
}

// Under a decimal comma the amplitudes read with it; the index stored is the same.
TEST_F(XECGRConfigTest, AmplitudesInTheUsersLocale) {
    testing::CommaLocale locale;
    // Skips rather than fails on systems that cannot switch to a decimal-comma locale.
    if (!locale.Active()) GTEST_SKIP() << "no German locale";
    Open();
    EXPECT_EQ(editor->AmplitudeList()->List(9), "0,50");
    EXPECT_EQ(editor->AmplitudeList()->Text(), "0,50");
    editor->AmplitudeList()->SetListIndex(10);
    // Index 10 is stored as an index, whichever decimal sign the entries show.
    EXPECT_EQ(config->ECGAmplitude(), 10);
}

TEST_F(XECGRConfigTest, LockedDisablesEveryInput) {
    Open();
    editor->SetLocked(true);
    for (const auto& list : {editor->RateList(), editor->WidthList(), editor->AmplitudeList()})
        EXPECT_FALSE(list->Enabled()) << list->Name();
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(editor->AutoIncrementOption(i)->Enabled()) << i;
    EXPECT_FALSE(editor->TimeSlider()->Enabled());
    EXPECT_FALSE(editor->TimeBox()->Enabled());
    // The time box is both disabled and Locked. The guide settings panel is locked along with the
    // rest.
    EXPECT_TRUE(editor->TimeBox()->Locked());
    EXPECT_TRUE(editor->TestGuideSettings()->Locked());
    // Unlocking re-enables the lists, options and slider; the time box is not checked again here.
    editor->SetLocked(false);
    for (const auto& list : {editor->RateList(), editor->WidthList(), editor->AmplitudeList()})
        EXPECT_TRUE(list->Enabled()) << list->Name();
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(editor->AutoIncrementOption(i)->Enabled()) << i;
    EXPECT_TRUE(editor->TimeSlider()->Enabled());
}

}  // namespace
}  // namespace vandrel
