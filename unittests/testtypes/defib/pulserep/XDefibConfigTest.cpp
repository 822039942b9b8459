// The pulse-repetition editor: showing a configuration without writing it, the counters within
// their ranges, one "Change" per edit, the energy box's whole joules and locking every input.
#include "testtypes/defib/pulserep/XDefibConfig.h"

#include "host/ITestGuideConfig.h"
#include "host/XTestGuideSettings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "testtypes/EditorFixture.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"

namespace vandrel {
namespace {

// The fixture supplies the config, editor, callBack, Open, Get and Choose used below. Each test
// starts from a new default CConfigDefib unless it sets values before calling Open.
class XDefibConfigTest : public testing::EditorFixture<XDefibConfig, CConfigDefib> {
protected:
    // Saving into a fresh document and comparing the XML text shows whether the editor wrote any
    // stored setting.
    std::string Stored() { return XmlOf(NewDocument(), config->Save(NewDocument())); }
    // Only "Change" entries are counted, so tests can record a count before an edit and expect it
    // to rise by exactly one.
    int Changes() { return static_cast<int>(std::count(callBack->events.begin(), callBack->events.end(), "Change")); }
};

TEST_F(XDefibConfigTest, DefaultConfigurationIsShownWithoutWritingOrNotifying) {
    // Capturing the stored form before Open lets the comparison below catch any setting the editor
    // writes while filling its controls.
    std::string before = Stored();
    Open();
    EXPECT_EQ(Stored(), before);
    // An empty list means showing the configuration raised no event at all, not only no "Change".
    EXPECT_TRUE(callBack->events.empty());
    EXPECT_EQ(Get<ui::TextBox>("txtEnergy")->Text(), "100");
    EXPECT_EQ(Get<ui::Label>("lblTotalMinutes")->Caption(), "5");
    EXPECT_EQ(Get<ui::Label>("lblTotalPulses")->Caption(), "10");
    EXPECT_EQ(Get<ui::CheckBox>("chkExternalLoad")->Checked(), ui::vbUnchecked);
    EXPECT_EQ(Get<ui::ComboBox>("cboExternalLoad")->Text(), "50");
    // The load list stays disabled while the check box is unchecked, even though it already shows
    // the default of 50.
    EXPECT_FALSE(Get<ui::ComboBox>("cboExternalLoad")->Enabled());
}

TEST_F(XDefibConfigTest, CountersStayWithinTheirRanges) {
    struct Case {
        const char* UpDown;
        const char* Label;
        int32_t Min;
        int32_t Max;
        std::function<int32_t()> Setting;
    } cases[] = {
        {"updTotalMinutes", "lblTotalMinutes", 1, 60, [&] { return config->Minutes(); }},
        {"updTotalPulses", "lblTotalPulses", 1, 99, [&] { return config->PulseCount(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.UpDown);
        // Each case gets a new configuration, so edits from the minutes case do not carry into the
        // pulses case. Both counts start at Max, so whichever counter is under test starts at its
        // top.
        config = std::make_shared<CConfigDefib>();
        config->SetMinutes(c.Max);
        config->SetPulseCount(c.Max);
        Open();
        auto upDown = Get<ui::UpDown>(c.UpDown);
        auto label = Get<ui::Label>(c.Label);
        int before = Changes();
        upDown->StepUp();  // already at the top
        EXPECT_EQ(c.Setting(), c.Max);
        upDown->StepDown();
        EXPECT_EQ(c.Setting(), c.Max - 1);
        EXPECT_EQ(label->Caption(), std::to_string(c.Max - 1));
        // A rise of exactly one means the step up at the top raised nothing and the step down
        // raised one "Change".
        EXPECT_EQ(Changes(), before + 1);
        // Max + 5 steps is more than enough to pass the bottom. For minutes, 65 steps down from 59
        // still stop at 1.
        for (int32_t i = 0; i < c.Max + 5; ++i) upDown->StepDown();
        EXPECT_EQ(c.Setting(), c.Min);
        EXPECT_EQ(label->Caption(), std::to_string(c.Min));
    }
}

// A stored count the counters do not offer is shown as it is; the first step brings it in range.
TEST_F(XDefibConfigTest, StoredCountOutsideTheRangeIsShownAndSteppedIntoIt) {
    config->SetPulseCount(0);
    Open();
    EXPECT_EQ(Get<ui::Label>("lblTotalPulses")->Caption(), "0");
    EXPECT_EQ(config->PulseCount(), 0);
    Get<ui::UpDown>("updTotalPulses")->StepUp();
    // Either 1 or 2 is accepted: 1 if the step counts up from 0, or 2 if the value is first
    // brought up to 1 and then stepped.
    EXPECT_GE(config->PulseCount(), 1);
    EXPECT_LE(config->PulseCount(), 2);
    EXPECT_EQ(Get<ui::Label>("lblTotalPulses")->Caption(), std::to_string(config->PulseCount()));
}

TEST_F(XDefibConfigTest, ExternalLoadIsWrittenOnlyWhenChosen) {
    Open();
    auto check = Get<ui::CheckBox>("chkExternalLoad");
    auto loads = Get<ui::ComboBox>("cboExternalLoad");
    // One click enables the list, sets the flag and a LoadCheckValue of 1, and writes the default
    // 50 ohms, all as a single "Change".
    check->Click();
    EXPECT_TRUE(loads->Enabled());
    EXPECT_TRUE(config->UseExternalLoad());
    EXPECT_EQ(config->LoadCheckValue(), 1);
    EXPECT_EQ(config->ExternalLoad(), 50);
    EXPECT_EQ(Changes(), 1);
    Choose(loads, "125");
    EXPECT_EQ(config->ExternalLoad(), 125);
    EXPECT_EQ(Changes(), 2);
    // Unchecking clears both the flag and its numeric value and disables the list again.
    check->Click();
    EXPECT_FALSE(config->UseExternalLoad());
    EXPECT_EQ(config->LoadCheckValue(), 0);
    EXPECT_FALSE(loads->Enabled());
}

TEST_F(XDefibConfigTest, LoadOutsideTheListKeepsItsValue) {
    config->SetUseExternalLoad(true);
    config->SetExternalLoad(60);
    Open();
    // 60 is not one of the listed loads, so nothing is selected. Showing it must not replace 60
    // with a listed value.
    EXPECT_EQ(Get<ui::ComboBox>("cboExternalLoad")->ListIndex(), -1);
    EXPECT_EQ(config->ExternalLoad(), 60);
}

TEST_F(XDefibConfigTest, EnergyBoxTakesWholeJoules) {
    Open();
    auto box = Get<ui::TextBox>("txtEnergy");
    // The handler refuses a key by setting the by-reference argument to zero. Only the digit and
    // backspace keep a non-zero code, so decimal points, commas, minus signs and letters are
    // rejected.
    for (char key : {'.', ',', '-', 'a', '5', '\b'}) {
        com::VariantArray arguments{com::Variant(int16_t(key))};
        box->Events().RaiseEventRef("KeyPress", arguments);
        EXPECT_EQ(arguments[0].ToLong() != 0, key == '5' || key == '\b') << key;
    }
    box->SetText("");  // no number: the energy stays
    EXPECT_FLOAT_EQ(config->PresetEnergy(), 100.0f);
    box->SetText("200");
    EXPECT_FLOAT_EQ(config->PresetEnergy(), 200.0f);
    // The count covers everything since Open: the key presses and both texts together raised two
    // notifications.
    EXPECT_EQ(Changes(), 2);
}

TEST_F(XDefibConfigTest, LockedDisablesEveryInput) {
    Open();
    // The count labels are in the list, so locking disables them along with the counters.
    const char* inputs[] = {"txtEnergy",      "lblTotalMinutes", "lblTotalPulses", "updTotalMinutes",
                            "updTotalPulses", "cboExternalLoad", "chkExternalLoad"};
    editor->SetLocked(true);
    for (const char* name : inputs) EXPECT_FALSE(testing::FindControl(editor->Controls(), name)->Enabled()) << name;
    EXPECT_TRUE(Get<tessig::XTestGuideSettings>("xtgTestGuideConfig")->Locked());
    editor->SetLocked(false);
    for (const char* name : inputs) EXPECT_TRUE(testing::FindControl(editor->Controls(), name)->Enabled()) << name;
    EXPECT_FALSE(Get<tessig::XTestGuideSettings>("xtgTestGuideConfig")->Locked());
}

// The test does not advance by itself: the settings offer Skip and N/A only, written into the
// configuration's settings object with one "Change".
TEST_F(XDefibConfigTest, TestGuideSettingsOfferSkipAndNAOnly) {
    Open();
    // This editor has no settings list box; its test-guide choices come only from
    // xtgTestGuideConfig.
    EXPECT_EQ(testing::FindControl(editor->Controls(), "lstSettings"), nullptr);
    auto settings = Get<tessig::XTestGuideSettings>("xtgTestGuideConfig");
    settings->NABox()->Click();
    // Masking with tgNA checks only that bit of the flags.
    EXPECT_EQ(config->TestGuideConfig()->Flags() & tessig::ITestGuideConfig::tgNA, tessig::ITestGuideConfig::tgNA);
    EXPECT_EQ(Changes(), 1);
}

TEST_F(XDefibConfigTest, WithoutCallBackEditsAreStillWritten) {
    // The configuration is passed as a Variant holding the base Object. Without Open there is no
    // callback to notify, yet the step still moves minutes from the default 5 to 6.
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    Get<ui::UpDown>("updTotalMinutes")->StepUp();
    EXPECT_EQ(config->Minutes(), 6);
}

}  // namespace
}  // namespace vandrel
