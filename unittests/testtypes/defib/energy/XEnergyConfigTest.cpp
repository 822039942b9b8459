/*
 * Tests the XEnergyConfig editor bound to a CConfigEnergy through EditorFixture, which supplies
 * editor, config, callBack, Open and lookup of controls by name. Open shows the config's settings
 * in the controls without writing back or raising events. Control events afterwards write to
 * config and raise "Change" on the callback. Wave choice, the external-load check box and locking
 * decide which controls are visible or enabled.
 */
#include "testtypes/defib/energy/XEnergyConfig.h"

#include "host/IDialog.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/EditorFixture.h"
#include "testtypes/defib/energy/CConfigEnergy.h"

namespace vandrel {
namespace {

class XEnergyConfigTest : public testing::EditorFixture<XEnergyConfig, CConfigEnergy> {
protected:
    // Selects a wave by its text in the wave combo box.
    void ChooseWave(const std::string& wave) { Choose(Get<ui::ComboBox>("cboECGWave"), wave); }
};

// The amplitude list holds 19 entries from 0.05 to 5.00, the wave list holds 9, and entry 7 of the
// load list is 200.
TEST_F(XEnergyConfigTest, ListsAreFilledWhenCreated) {
    auto amplitudes = Get<ui::ComboBox>("cboECGAmplitude");
    ASSERT_EQ(amplitudes->ListCount(), 19);
    EXPECT_EQ(amplitudes->List(0), "0.05");
    EXPECT_EQ(amplitudes->List(9), "0.50");
    EXPECT_EQ(amplitudes->List(10), "1.00");
    EXPECT_EQ(amplitudes->List(18), "5.00");
    EXPECT_EQ(Get<ui::ComboBox>("cboECGWave")->ListCount(), 9);
    EXPECT_EQ(Get<ui::ComboBox>("cboExternalLoad")->List(7), "200");
}

// Settings are made before Open. Rate 150 under Mono VTach shows as slider position 6 and text
// "150", and Open leaves the config rate as it was.
TEST_F(XEnergyConfigTest, OpeningShowsTheSettingsWithoutWritingOrNotifying) {
    config->SetECGType("Mono VTach");
    config->SetRate(150);
    config->SetAutoAdvance(true);
    Open();
    EXPECT_EQ(Get<ui::Slider>("sldBPM")->Position(), 6);
    EXPECT_EQ(Get<ui::TextBox>("txtRate")->Text(), "150");
    EXPECT_EQ(config->Rate(), 150);
    // This wave shows the rate slider and hides the PV type list.
    EXPECT_TRUE(Get<ui::Slider>("sldBPM")->Visible());
    EXPECT_FALSE(Get<ui::ComboBox>("cboPVType")->Visible());
    // Open also copies AutoAdvance into the shared TestLibrary and raises no callback events.
    EXPECT_TRUE(TestLibrary().AutoAdvanceFlag);
    EXPECT_TRUE(callBack->events.empty());
}

TEST_F(XEnergyConfigTest, WaveChoiceResetsTheRateAndTheSliderMovesIt) {
    Open();
    // Choosing Normal Sinus writes the wave and resets the rate to 10.
    ChooseWave("Normal Sinus");
    EXPECT_EQ(config->ECGType(), "Normal Sinus");
    EXPECT_EQ(config->Rate(), 10);
    auto slider = Get<ui::Slider>("sldBPM");
    // Sliding to 110 gives rate 120. Switching to Mono VTach keeps 120, and sliding to 36 then
    // gives 300.
    slider->Slide(110);
    EXPECT_EQ(config->Rate(), 120);
    ChooseWave("Mono VTach");
    EXPECT_EQ(config->Rate(), 120);
    slider->Slide(36);
    EXPECT_EQ(config->Rate(), 300);
    EXPECT_FALSE(callBack->events.empty());
    // Changes raise events, the last of which is "Change".
    EXPECT_EQ(callBack->events.back(), "Change");
}

TEST_F(XEnergyConfigTest, OffHidesTheSimulationControlsAndKeepsTheirSettings) {
    config->SetECGType("Poly VTach");
    config->SetPVType(4);
    Open();
    // Choosing Off hides every simulation control but leaves the stored PV type of 4 unchanged.
    ChooseWave("Off");
    for (const char* name : {"lblPSWave", "cboPSWave", "cboECGAmplitude", "sldBPM", "txtRate", "cboPVType"})
        EXPECT_FALSE(testing::FindControl(editor->Controls(), name)->Visible()) << name;
    // The energy box and the external-load check box stay visible with Off.
    EXPECT_TRUE(Get<ui::TextBox>("txtEnergy")->Visible());
    EXPECT_TRUE(Get<ui::CheckBox>("chkExternalLoad")->Visible());
    EXPECT_EQ(config->PVType(), 4);
}

TEST_F(XEnergyConfigTest, EnergyBoxTakesDigitsAndBackspaceOnly) {
    Open();
    auto box = Get<ui::TextBox>("txtEnergy");
    // The KeyPress handler keeps a key by leaving its argument nonzero and drops it by zeroing the
    // argument. Only '5' and backspace survive here.
    for (char key : {'.', '-', 'a', '5', '\b'}) {
        com::VariantArray arguments{com::Variant(int16_t(key))};
        box->Events().RaiseEventRef("KeyPress", arguments);
        bool kept = arguments[0].ToLong() != 0;
        EXPECT_EQ(kept, key == '5' || key == '\b') << key;
    }
    // Setting the text writes the preset straight away.
    box->SetText("250");
    EXPECT_FLOAT_EQ(config->PresetEnergy(), 250.0f);
}

TEST_F(XEnergyConfigTest, LoadOutsideTheListShowsNoSelection) {
    // A stored load of 62 is not in the list, so no entry is selected. LoadCheckValue 1 still
    // checks the box and enables the list.
    config->Load(Parse("<PlugInData PlugIn=\"VandrelK40\"><LoadCheckValue>1</LoadCheckValue>"
                       "<ExternalLoad>62</ExternalLoad></PlugInData>"),
                 nullptr);
    Open();
    EXPECT_EQ(Get<ui::ComboBox>("cboExternalLoad")->ListIndex(), -1);
    EXPECT_EQ(Get<ui::CheckBox>("chkExternalLoad")->Checked(), ui::vbChecked);
    EXPECT_TRUE(Get<ui::ComboBox>("cboExternalLoad")->Enabled());
}

TEST_F(XEnergyConfigTest, CheckBoxWritesTheLoadFlagAndUnlockEnablesTheLoadList) {
    Open();
    auto check = Get<ui::CheckBox>("chkExternalLoad");
    auto loads = Get<ui::ComboBox>("cboExternalLoad");
    EXPECT_FALSE(loads->Enabled());
    // Clicking sets UseExternalLoad and LoadCheckValue 1, and choosing index 3 writes 100 Ω.
    check->Click();
    EXPECT_TRUE(config->UseExternalLoad());
    EXPECT_EQ(config->LoadCheckValue(), 1);
    loads->SetListIndex(3);
    EXPECT_EQ(config->ExternalLoad(), 100);
    // A second click disables the load list again, and locking disables the energy box.
    check->Click();
    EXPECT_FALSE(loads->Enabled());
    editor->SetLocked(true);
    EXPECT_FALSE(Get<ui::TextBox>("txtEnergy")->Enabled());
    editor->SetLocked(false);
    EXPECT_TRUE(loads->Enabled());  // unlocking enables it whatever the check box says
}

TEST_F(XEnergyConfigTest, WithoutCallBackEditsAreStillWritten) {
    // The editor is initialized without a callback, and edits still reach the config.
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    Get<ui::TextBox>("txtEnergy")->SetText("300");
    EXPECT_FLOAT_EQ(config->PresetEnergy(), 300.0f);
}

TEST_F(XEnergyConfigTest, ConfigurationDialogHostsTheEditor) {
    // The dialog wraps the editor and passes the callback and the locked state through. Unload
    // closes it.
    auto dialog = config->CreateDialog();
    ASSERT_TRUE(dialog);
    dialog->SetCallBack(callBack);
    EXPECT_EQ(dialog->CallBack(), callBack);
    dialog->SetLocked(true);
    EXPECT_TRUE(dialog->Locked());
    dialog->Unload();
}

}  // namespace
}  // namespace vandrel
