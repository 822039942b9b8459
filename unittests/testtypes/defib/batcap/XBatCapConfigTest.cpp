/*
 * Drives the battery-capacity configuration editor: Open fills the controls from the config, and
 * the tests then raise control events. Each test checks what reached the CConfigBatCap and which
 * change events reached the host callback. Stored() serializes the whole configuration, so
 * comparing it before and after Open shows that filling the controls wrote nothing back. Cases
 * cover the two up-down counts and their bounds, digit-only energy entry, the external-load check
 * and its list, the test-guide settings list, locking, an Initialize with another type's
 * configuration, and the configuration's own dialog.
 */
#include "testtypes/defib/batcap/XBatCapConfig.h"

#include "guide/XTestGuideSettings.h"
#include "host/IDialog.h"
#include "host/ITestGuideConfig.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "testtypes/EditorFixture.h"
#include "testtypes/defib/batcap/CConfigBatCap.h"
#include "testtypes/defib/energy/CConfigEnergy.h"

namespace vandrel {
namespace {

class XBatCapConfigTest : public testing::EditorFixture<XBatCapConfig, CConfigBatCap> {
protected:
    // The configuration as it would be stored: every setting and the test-guide settings.
    std::string Stored() {
        auto document = NewDocument();
        return XmlOf(document, config->Save(document));
    }
    // These are the seven inputs a lock must disable. The test-guide settings control is checked
    // on its own, through its Locked state.
    std::vector<std::shared_ptr<ui::Control>> Inputs() {
        return {Get<ui::Control>("txtEnergy"),     Get<ui::Control>("lblDiscPerMin"),
                Get<ui::Control>("lblDischarges"), Get<ui::Control>("updDiscPerMin"),
                Get<ui::Control>("updDischarges"), Get<ui::Control>("cboExternalLoad"),
                Get<ui::Control>("chkExternalLoad")};
    }
};

TEST_F(XBatCapConfigTest, ANewConfigurationOpensWithoutAChange) {
    std::string before = Stored();
    Open();
    // Defaults are an energy of 300, 1 discharge per minute, 15 discharges and a load of 50. The
    // load list is disabled while the box is unchecked and offers eight entries.
    EXPECT_EQ(Get<ui::TextBox>("txtEnergy")->Text(), "300");
    EXPECT_EQ(Get<ui::Label>("lblDiscPerMin")->Caption(), "1");
    EXPECT_EQ(Get<ui::Label>("lblDischarges")->Caption(), "15");
    EXPECT_EQ(Get<ui::ComboBox>("cboExternalLoad")->Text(), "50");
    EXPECT_FALSE(Get<ui::ComboBox>("cboExternalLoad")->Enabled());
    EXPECT_EQ(Get<ui::CheckBox>("chkExternalLoad")->Checked(), ui::vbUnchecked);
    EXPECT_EQ(Get<ui::ComboBox>("cboExternalLoad")->ListCount(), 8);
    // No change event and an identical save together show that opening only reads.
    EXPECT_TRUE(callBack->events.empty());
    EXPECT_EQ(Stored(), before);
}

// Filling the controls must not write back what they cannot show: a count beyond the up-down's
// range, a load that is no entry of the list, an external load with its check.
TEST_F(XBatCapConfigTest, OpeningWritesNothingBackWhateverTheControlsCanShow) {
    // Seven per minute exceeds the up-down's top of 5, zero discharges is below its floor of 1,
    // and 62 is no list entry, so ListIndex stays -1.
    config->SetDiscPerMin(7);
    config->SetTotalDisc(0);
    config->SetUseExternalLoad(true);
    config->SetLoadCheckValue(1);
    config->SetExternalLoad(62);
    config->SetPresetEnergy(150.5f);
    std::string before = Stored();
    Open();
    Open();  // a second Initialize refills every control, still silently
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(callBack->events.empty());
    EXPECT_EQ(Get<ui::Label>("lblDiscPerMin")->Caption(), "7");
    EXPECT_EQ(Get<ui::Label>("lblDischarges")->Caption(), "0");
    EXPECT_EQ(Get<ui::ComboBox>("cboExternalLoad")->ListIndex(), -1);
    // The list is enabled because the external load is in use, even with no entry selected.
    EXPECT_TRUE(Get<ui::ComboBox>("cboExternalLoad")->Enabled());
}

TEST_F(XBatCapConfigTest, EachStepOfACountWritesItAndSendsOneChange) {
    struct Case {
        const char* UpDown;
        const char* Label;
        // A pointer to the matching getter lets one body test both counts.
        int32_t (CConfigBatCap::*Count)() const;
        int32_t Max;
    };
    for (const Case& c : {Case{"updDiscPerMin", "lblDiscPerMin", &CConfigBatCap::DiscPerMin, 5},
                          Case{"updDischarges", "lblDischarges", &CConfigBatCap::TotalDisc, 20}}) {
        // A fresh config starts both counts at 1, the floor. The snapshot records the count at the
        // moment each change event reaches the callback.
        config = std::make_shared<CConfigBatCap>();
        config->SetDiscPerMin(1);
        config->SetTotalDisc(1);
        callBack->events.clear();
        callBack->snapshot = [this, c] { return std::to_string(((*config).*c.Count)()); };
        callBack->states.clear();
        Open();
        auto upDown = Get<ui::UpDown>(c.UpDown);
        auto label = Get<ui::Label>(c.Label);

        upDown->StepUp();
        EXPECT_EQ(((*config).*c.Count)(), 2) << c.UpDown;
        EXPECT_EQ(label->Caption(), "2") << c.UpDown;
        // The count is written before the host hears of the change, once per step.
        EXPECT_EQ(callBack->states, (std::vector<std::string>{"2"})) << c.UpDown;

        // Max + 3 steps overshoot on purpose, and the count must stop at Max.
        for (int32_t i = 0; i < c.Max + 3; ++i) upDown->StepUp();
        EXPECT_EQ(((*config).*c.Count)(), c.Max) << c.UpDown;
        EXPECT_EQ(label->Caption(), std::to_string(c.Max)) << c.UpDown;
        // Only steps that moved the count raise an event. For discharges, the first step plus 18
        // more up to 20 makes 19, which is Max − 1.
        EXPECT_EQ(callBack->events.size(), static_cast<size_t>(c.Max - 1)) << c.UpDown;

        // At least one discharge: a count of none would leave the test nothing to run.
        for (int32_t i = 0; i < c.Max + 3; ++i) upDown->StepDown();
        // Stepping down the same distance stops at 1, never 0.
        EXPECT_EQ(((*config).*c.Count)(), 1) << c.UpDown;
        EXPECT_EQ(label->Caption(), "1") << c.UpDown;
    }
}

TEST_F(XBatCapConfigTest, AStepStartsFromTheCountShown) {
    config->SetDiscPerMin(3);
    config->SetTotalDisc(12);
    Open();
    // Steps begin from the configured 3 and 12, so they give 2 and 13 rather than starting from
    // the control's own value.
    Get<ui::UpDown>("updDiscPerMin")->StepDown();
    Get<ui::UpDown>("updDischarges")->StepUp();
    EXPECT_EQ(config->DiscPerMin(), 2);
    EXPECT_EQ(config->TotalDisc(), 13);
}

TEST_F(XBatCapConfigTest, EnergyBoxTakesDigitsOnlyAndAnEmptyBoxKeepsTheEnergy) {
    Open();
    auto box = Get<ui::TextBox>("txtEnergy");
    for (char key : {'a', '.', '-', '7', '\b'}) {
        com::VariantArray arguments{com::Variant(int16_t(key))};
        // KeyPress passes the key by reference, and the handler rejects a key by setting it to 0.
        // Only '7' and backspace keep a nonzero value here.
        box->Events().RaiseEventRef("KeyPress", arguments);
        EXPECT_EQ(arguments[0].ToLong() != 0, key == '7' || key == '\b') << key;
    }
    box->SetText("250");
    EXPECT_FLOAT_EQ(config->PresetEnergy(), 250.0f);
    box->SetText("");  // no number: what the load would refuse is not written
    EXPECT_FLOAT_EQ(config->PresetEnergy(), 250.0f);
    // The emptied box still raises a Change, although it writes nothing. The rejected key presses
    // raise none.
    EXPECT_EQ(callBack->events, (std::vector<std::string>{"Change", "Change"}));
}

TEST_F(XBatCapConfigTest, CheckBoxWritesTheLoadFlagAndTheListFollowsIt) {
    Open();
    auto check = Get<ui::CheckBox>("chkExternalLoad");
    auto loads = Get<ui::ComboBox>("cboExternalLoad");
    // One click sets both the flag and LoadCheckValue to 1, and enables the list.
    check->Click();
    EXPECT_TRUE(loads->Enabled());
    EXPECT_TRUE(config->UseExternalLoad());
    EXPECT_EQ(config->LoadCheckValue(), 1);
    Choose(loads, "125");
    EXPECT_EQ(config->ExternalLoad(), 125);
    check->Click();
    EXPECT_FALSE(loads->Enabled());
    EXPECT_FALSE(config->UseExternalLoad());
    EXPECT_EQ(config->LoadCheckValue(), 0);
    // Three changes: the check, the choice of 125 and the uncheck.
    EXPECT_EQ(callBack->events.size(), 3u);
}

TEST_F(XBatCapConfigTest, TestGuideSettingsChangeSendsOneChangeAndNothingElse) {
    Open();
    std::string settingsBefore = std::to_string(config->DiscPerMin()) + "/" + std::to_string(config->TotalDisc());
    auto list = Get<ui::ListBox>("lstSettings");
    ASSERT_TRUE(list);
    list->SetSelected(0, true);  // Enable Skip button
    EXPECT_EQ(callBack->events, (std::vector<std::string>{"Change"}));
    EXPECT_EQ(config->TestGuideConfig()->Flags() & tessig::ITestGuideConfig::tgSkip, tessig::ITestGuideConfig::tgSkip);
    // Only the test-guide flags changed; both counts read as before.
    EXPECT_EQ(std::to_string(config->DiscPerMin()) + "/" + std::to_string(config->TotalDisc()), settingsBefore);
}

TEST_F(XBatCapConfigTest, LockedDisablesEveryInputAndUnlockingLetsTheListFollowItsCheck) {
    Open();
    editor->SetLocked(true);
    EXPECT_TRUE(editor->Locked());
    for (const auto& input : Inputs()) EXPECT_FALSE(input->Enabled()) << input->Name();
    EXPECT_TRUE(Get<XTestGuideSettings>("xtgTestGuideConfig")->Locked());

    editor->SetLocked(false);
    for (const auto& input : Inputs())
        EXPECT_EQ(input->Enabled(), input->Name() != "cboExternalLoad") << input->Name();
    EXPECT_FALSE(Get<XTestGuideSettings>("xtgTestGuideConfig")->Locked());

    Get<ui::CheckBox>("chkExternalLoad")->Click();
    editor->SetLocked(true);
    editor->SetLocked(false);
    // With the box now checked, a lock and unlock cycle must enable the list again from the
    // check's state.
    EXPECT_TRUE(Get<ui::ComboBox>("cboExternalLoad")->Enabled());
}

TEST_F(XBatCapConfigTest, AnotherTypesConfigurationKeepsTheOneBeingEdited) {
    Open();
    // An Initialize with a charge-energy configuration is ignored. The editor keeps the battery
    // config and goes on writing to it.
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(std::make_shared<CConfigEnergy>())));
    EXPECT_EQ(editor->Configuration(), config);
    Get<ui::TextBox>("txtEnergy")->SetText("120");
    EXPECT_FLOAT_EQ(config->PresetEnergy(), 120.0f);
}

TEST_F(XBatCapConfigTest, TheConfigurationsDialogHostsThisEditor) {
    // CreateDialog must give a dialog that takes the lock and can be unloaded.
    auto dialog = config->CreateDialog();
    ASSERT_TRUE(dialog);
    dialog->SetLocked(true);
    EXPECT_TRUE(dialog->Locked());
    dialog->Unload();
}

}  // namespace
}  // namespace vandrel
