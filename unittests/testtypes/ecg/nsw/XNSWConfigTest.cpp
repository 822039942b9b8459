/*
 * Tests the normal-sinus configuration editor against a live CConfigNSW that the fixture shares
 * with it, so every edit in a control is read back straight from the config. Opening shows the
 * stored values without writing or raising "Change". Each edit writes the config and raises one
 * "Change" on the callback, and the indefinite check is the only edit here that raises none. Typed
 * rates and times are clamped to the sliders' ranges. Locking disables every input. An edit made
 * before SetCallBack is written but not reported.
 */
#include "testtypes/ecg/nsw/XNSWConfig.h"

#include <optional>

#include "guide/XTestGuideSettings.h"
#include "host/CCallBack.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/ecg/nsw/CConfigNSW.h"

namespace vandrel {
namespace {

using testing::CommaLocale;

class XNSWConfigTest : public testing::EcgFixture {
protected:
    // Builds a new editor on each call and leaves the previous one to the shared pointer. The
    // callback is set before Initialize, so it already hears edits made right after opening. Pass
    // false to open without one, and hand it over later.
    void Open(bool withCallBack = true) {
        editor = std::make_shared<XNSWConfig>();
        editor->EnsureCreated();
        if (withCallBack) editor->SetCallBack(callBack);
        editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    }
    // Counts across every editor opened in one test, because the fixture owns a single callback.
    int32_t Changes() const { return callBack->Count("Change"); }
    std::shared_ptr<CConfigNSW> config = std::make_shared<CConfigNSW>();
    std::shared_ptr<XNSWConfig> editor;
    std::shared_ptr<tessig::CCallBack> callBack = std::make_shared<tessig::CCallBack>();
};

TEST_F(XNSWConfigTest, TheDefaultsAreShownAndNothingIsWritten) {
    Open();
    EXPECT_EQ(editor->AmplitudeList()->Text(), "1.00");
    EXPECT_EQ(editor->RateBox()->Text(), "30");
    EXPECT_EQ(editor->RateSlider()->Position(), 30);
    EXPECT_EQ(editor->TimeBox()->Text(), "15");
    EXPECT_EQ(editor->TimeSlider()->Position(), 15);
    EXPECT_EQ(editor->IndefiniteCheck()->Checked(), ui::vbUnchecked);
    // The rate box starts read-only even while the editor is unlocked; only a SetLocked(true) then
    // SetLocked(false) pair opens it to typing.
    EXPECT_TRUE(editor->RateBox()->Locked());
    EXPECT_EQ(Changes(), 0);
    EXPECT_EQ(config->Rate(), 30);
    EXPECT_EQ(config->Duration(), 15);
    EXPECT_FLOAT_EQ(config->ECGAmplitude(), 1.0f);

    config->SetRate(400);  // stored beyond the slider: the box shows it, the slider its end
    Open();
    EXPECT_EQ(editor->RateBox()->Text(), "400");
    // 360 is the slider's top, the same ceiling that typed rates are clamped to below.
    EXPECT_EQ(editor->RateSlider()->Position(), 360);
    EXPECT_EQ(config->Rate(), 400);
    EXPECT_EQ(Changes(), 0);
}

TEST_F(XNSWConfigTest, TheAmplitudeListInEveryLocale) {
    for (bool german : {false, true}) {
        std::optional<CommaLocale> locale;
        if (german) {
            locale.emplace();
            if (!locale->Active()) continue;
        }
        config->SetECGAmplitude(1.0f);
        Open();
        auto list = editor->AmplitudeList();
        // Nineteen entries: 0.05 to 0.50 in steps of 0.05 fill indices 0 to 9, then 1.00 to 5.00
        // in steps of 0.50 fill 10 to 18 (1.00 + 8 × 0.50 = 5.00).
        ASSERT_EQ(list->ListCount(), 19);
        EXPECT_EQ(list->List(0), german ? "0,05" : "0.05");
        EXPECT_EQ(list->List(8), german ? "0,45" : "0.45");
        EXPECT_EQ(list->List(9), german ? "0,50" : "0.50");
        EXPECT_EQ(list->List(10), german ? "1,00" : "1.00");
        EXPECT_EQ(list->List(18), german ? "5,00" : "5.00");
        int32_t before = Changes();
        list->SetListIndex(8);
        EXPECT_FLOAT_EQ(config->ECGAmplitude(), 0.45f) << german;
        EXPECT_EQ(Changes(), before + 1);
        // The list text follows the locale, but the command keeps "." either way.
        EXPECT_EQ(config->GenerateCommand(CConfigNSW::kAmplitude), "ECGAMPL=0.45");
    }
}

TEST_F(XNSWConfigTest, EachEditWritesAndSendsOneChange) {
    Open(false);
    editor->AmplitudeList()->SetListIndex(0);  // before the host gave a callback: written, not told
    EXPECT_FLOAT_EQ(config->ECGAmplitude(), 0.05f);
    editor->SetCallBack(callBack);
    editor->RateSlider()->Slide(75);
    EXPECT_EQ(editor->RateBox()->Text(), "75");
    EXPECT_EQ(config->Rate(), 75);
    EXPECT_EQ(Changes(), 1);
    editor->TimeSlider()->Slide(40);
    EXPECT_EQ(config->Duration(), 40);
    EXPECT_EQ(Changes(), 2);
    editor->IndefiniteCheck()->Click();
    // Checking "indefinite" stores a duration of 0 rather than the slider's 40.
    EXPECT_EQ(config->Duration(), 0);
    EXPECT_EQ(Changes(), 2);  // the check writes without a "Change"
}

// Once locked and unlocked the boxes take typing: every keystroke writes and is told, and what
// is written stays within the sliders' ranges, so no rate or time out of all measure is sent.
TEST_F(XNSWConfigTest, TypedRatesAndTimesStayWithinTheSliders) {
    Open();
    ui::Operator::Type(editor->RateBox(), "72");
    ui::DoEvents();
    EXPECT_EQ(config->Rate(), 30);  // read-only until unlocked
    editor->SetLocked(true);
    editor->SetLocked(false);
    EXPECT_FALSE(editor->RateBox()->Locked());
    struct Case {
        const char* Typed;
        int32_t Rate;
    } rates[] = {{"7", 10}, {"72", 72}, {"99999", 360}, {"99999999999999", 360}, {"", 10}};
    int32_t changes = Changes();
    for (const auto& c : rates) {
        ui::Operator::Type(editor->RateBox(), c.Typed);
        ui::DoEvents();
        EXPECT_EQ(config->Rate(), c.Rate) << c.Typed;
        EXPECT_EQ(Changes(), ++changes) << c.Typed;
    }
    EXPECT_EQ(editor->RateSlider()->Position(), 30);  // the box never moves the slider
    // The stored rate of 10 is sent as three digits.
    EXPECT_EQ(config->GenerateCommand(CConfigNSW::kRate), "NSR=010");
    // The time is clamped to the range 1 to 60 seconds: "0" gives 1 and "9999999" gives 60.
    for (auto [typed, seconds] : {std::pair{"9999999", 60}, std::pair{"0", 1}, std::pair{"25", 25}}) {
        ui::Operator::Type(editor->TimeBox(), typed);
        ui::DoEvents();
        EXPECT_EQ(config->Duration(), seconds) << typed;
    }
}

TEST_F(XNSWConfigTest, LockedDisablesEveryInput) {
    Open();
    editor->SetLocked(true);
    // Covers all six inputs, so a control added to the editor and left enabled while locked fails
    // here by name.
    for (const auto& control : std::initializer_list<std::shared_ptr<ui::Control>>{
             editor->AmplitudeList(), editor->RateBox(), editor->RateSlider(), editor->TimeBox(), editor->TimeSlider(),
             editor->IndefiniteCheck()})
        EXPECT_FALSE(control->Enabled()) << control->Name();
    EXPECT_TRUE(editor->RateBox()->Locked());
    EXPECT_TRUE(editor->TestGuideSettings()->Locked());
    editor->SetLocked(false);
    EXPECT_TRUE(editor->RateSlider()->Enabled());
    EXPECT_TRUE(editor->AmplitudeList()->Enabled());
    // Locking and unlocking change no values and raise no "Change".
    EXPECT_EQ(Changes(), 0);
}

}  // namespace
}  // namespace vandrel
