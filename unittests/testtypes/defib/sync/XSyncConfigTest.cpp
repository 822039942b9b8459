// The sync-time editor: its own waves and rate reach, showing a configuration without writing
// it, one "Change" per edit, and locking every input.
#include "testtypes/defib/sync/XSyncConfig.h"

#include "guide/XTestGuideSettings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/EditorFixture.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/defib/sync/CConfigSync.h"

namespace vandrel {
namespace {

using Strings = std::vector<std::string>;

// The fixture supplies the config, editor, callBack, Open, Get and Choose used below.
class XSyncConfigTest : public testing::EditorFixture<XSyncConfig, CConfigSync> {
protected:
    // The stored form: what the editor wrote, if anything.
    std::string Stored() { return XmlOf(NewDocument(), config->Save(NewDocument())); }
    // Only "Change" entries are counted, so each edit can be expected to add exactly one.
    int Changes() { return static_cast<int>(std::count(callBack->events.begin(), callBack->events.end(), "Change")); }
    // This reads Visible rather than Enabled, so a hidden control is told apart from a disabled
    // one.
    bool Shown(const char* name) { return testing::FindControl(editor->Controls(), name)->Visible(); }
};

// No configuration is opened here: the lists are filled before any configuration is shown.
TEST_F(XSyncConfigTest, OffersTheSyncWavesAndNoPolyVTachType) {
    auto waves = Get<ui::ComboBox>("cboECGWave");
    Strings offered;
    for (int32_t i = 0; i < waves->ListCount(); ++i) offered.push_back(waves->List(i));
    // Exactly six waves are offered; the VFib names and the charge-time waves are left out.
    EXPECT_EQ(offered, (Strings{"Off", "AFib Coarse", "AFib Fine", "Mono VTach", "Normal Sinus", "Asystole"}));
    EXPECT_EQ(testing::FindControl(editor->Controls(), "cboPVType"), nullptr);
    EXPECT_EQ(testing::FindControl(editor->Controls(), "lblPVType"), nullptr);
    EXPECT_EQ(Get<ui::ComboBox>("cboECGAmplitude")->ListCount(), 19);
    EXPECT_EQ(Get<ui::ComboBox>("cboPSWave")->ListCount(), 3);
    EXPECT_EQ(Get<ui::ComboBox>("cboExternalLoad")->ListCount(), 8);
}

TEST_F(XSyncConfigTest, DefaultConfigurationShowsOffWithTheSimulationControlsHidden) {
    Open();
    EXPECT_EQ(Get<ui::TextBox>("txtEnergy")->Text(), "100");
    EXPECT_EQ(Get<ui::ComboBox>("cboECGWave")->Text(), "Off");
    // With "Off" selected, every simulation control is hidden, including the rate slider and the
    // rate box.
    for (const char* name : {"cboECGAmplitude", "cboPSWave", "lblPSWave", "sldBPM", "txtRate", "lblRate", "lblBPM"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_EQ(Get<ui::ComboBox>("cboExternalLoad")->Text(), "50");
    EXPECT_FALSE(Get<ui::ComboBox>("cboExternalLoad")->Enabled());
    EXPECT_EQ(Get<ui::CheckBox>("chkExternalLoad")->Checked(), ui::vbUnchecked);
}

TEST_F(XSyncConfigTest, ShowingAConfigurationWritesAndNotifiesNothing) {
    config->SetECGType("Mono VTach");
    config->SetRate(133);  // between two slider positions
    config->SetAmplitude(0.5f);
    config->SetPSWaveform("Convert");
    config->SetUseExternalLoad(true);
    config->SetExternalLoad(75);
    config->SetAutoAdvance(true);
    // Capturing the stored form before Open lets the comparison catch any setting the editor
    // writes while showing this configuration.
    std::string before = Stored();
    Open();
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(callBack->events.empty());
    // The rate stays 133 and is not snapped to a slider step.
    EXPECT_EQ(config->Rate(), 133);
    EXPECT_EQ(Get<ui::TextBox>("txtRate")->Text(), "133");
    // On Mono VTach, position 0 is 120 BPM and each position adds 5 BPM (24 positions reach 240).
    // 133 is nearest to 135, which is 120 + 3 × 5.
    EXPECT_EQ(Get<ui::Slider>("sldBPM")->Position(), 3);  // the place of 135 BPM
    EXPECT_EQ(Get<ui::ComboBox>("cboECGAmplitude")->Text(), "0.50");
    EXPECT_EQ(Get<ui::ComboBox>("cboExternalLoad")->Text(), "75");
    EXPECT_TRUE(Get<ui::ComboBox>("cboExternalLoad")->Enabled());
    // Showing a configuration that has auto advance set also raises the test library's flag.
    EXPECT_TRUE(TestLibrary().AutoAdvanceFlag);
}

// The sync-time editor reaches 240 BPM on Mono VTach and 180 BPM on Normal Sinus (the energy
// editor's 300 BPM would be refused by nothing but sent to the analyzer).
TEST_F(XSyncConfigTest, RateSliderReachesThisEditorsRanges) {
    // Max is the slider's top position, Tick its tick frequency, FirstRate the box text at
    // position 0, and LastRate the rate at Max.
    struct Case {
        const char* Wave;
        int32_t Max;
        int32_t Tick;
        const char* FirstRate;
        int32_t LastRate;
    } cases[] = {{"Mono VTach", 24, 1, "120", 240}, {"Normal Sinus", 170, 8, "10", 180}};
    Open();
    auto slider = Get<ui::Slider>("sldBPM");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Wave);
        // Choosing a wave moves the slider back to position 0 and shows that wave's first rate.
        Choose(Get<ui::ComboBox>("cboECGWave"), c.Wave);
        EXPECT_EQ(config->ECGType(), c.Wave);
        EXPECT_EQ(slider->Max(), c.Max);
        EXPECT_EQ(slider->TickFrequency(), c.Tick);
        EXPECT_EQ(slider->Position(), 0);
        EXPECT_EQ(Get<ui::TextBox>("txtRate")->Text(), c.FirstRate);
        // Dragging past the end stops at Max, so the rate becomes LastRate.
        slider->Slide(c.Max + 10);  // dragged past the end
        EXPECT_EQ(config->Rate(), c.LastRate);
        EXPECT_EQ(Get<ui::TextBox>("txtRate")->Text(), std::to_string(c.LastRate));
        EXPECT_EQ(slider->Text(), std::to_string(c.LastRate));
    }
}

TEST_F(XSyncConfigTest, RateTheSliderCannotReachStaysInTheBox) {
    config->SetECGType("Mono VTach");
    // 300 is beyond Mono VTach's 240.
    config->SetRate(300);
    Open();
    auto slider = Get<ui::Slider>("sldBPM");
    // The slider position stays within its range, while the box and the configuration keep 300.
    EXPECT_LE(slider->Position(), slider->Max());
    EXPECT_EQ(Get<ui::TextBox>("txtRate")->Text(), "300");
    EXPECT_EQ(config->Rate(), 300);
}

TEST_F(XSyncConfigTest, EachEditWritesItsSettingAndNotifiesOnce) {
    // Mono VTach shows the simulation controls, and its slider steps are 5 BPM from 120.
    config->SetECGType("Mono VTach");
    Open();
    // Slider position 4 is 120 + 4 × 5 = 140 BPM. Selecting row 2 of lstSettings turns auto
    // advance on.
    struct Edit {
        const char* What;
        std::function<void()> Act;
        std::function<bool()> Written;
    } edits[] = {
        {"energy", [&] { Get<ui::TextBox>("txtEnergy")->SetText("250"); },
         [&] { return config->PresetEnergy() == 250.0f; }},
        {"amplitude", [&] { Choose(Get<ui::ComboBox>("cboECGAmplitude"), "2.50"); },
         [&] { return config->Amplitude() == 2.5f; }},
        {"post-shock wave", [&] { Choose(Get<ui::ComboBox>("cboPSWave"), "Asystole"); },
         [&] { return config->PSWaveform() == "Asystole"; }},
        {"slider", [&] { Get<ui::Slider>("sldBPM")->Slide(4); }, [&] { return config->Rate() == 140; }},
        {"load check", [&] { Get<ui::CheckBox>("chkExternalLoad")->Click(); },
         [&] { return config->UseExternalLoad() && config->LoadCheckValue() == 1; }},
        {"load", [&] { Choose(Get<ui::ComboBox>("cboExternalLoad"), "125"); },
         [&] { return config->ExternalLoad() == 125; }},
        {"auto advance", [&] { Get<ui::ListBox>("lstSettings")->SetSelected(2, true); },
         [&] { return config->AutoAdvance() && config->AutoAdvanceValue() == 1; }},
    };
    // The edits run in order on the same editor, so the load check is clicked before the load is
    // chosen.
    for (const auto& edit : edits) {
        int before = Changes();
        edit.Act();
        EXPECT_TRUE(edit.Written()) << edit.What;
        EXPECT_EQ(Changes(), before + 1) << edit.What;
    }
}

TEST_F(XSyncConfigTest, WaveOutsideTheListShowsTheSimulationControlsWithoutARate) {
    config->SetECGType("VFib Coarse");  // known to the configuration, not offered
    Open();
    // "VFib Coarse" is not offered, so nothing is selected and the configuration keeps the name.
    EXPECT_EQ(Get<ui::ComboBox>("cboECGWave")->ListIndex(), -1);
    EXPECT_TRUE(Shown("cboECGAmplitude"));
    EXPECT_TRUE(Shown("cboPSWave"));
    // The amplitude and post-shock wave lists are shown, but there is no rate control for this
    // wave.
    EXPECT_FALSE(Shown("sldBPM"));
    EXPECT_EQ(config->ECGType(), "VFib Coarse");
}

TEST_F(XSyncConfigTest, LockedDisablesEveryInput) {
    Open();
    // Only inputs are listed; plain labels are left out.
    const char* inputs[] = {"txtEnergy", "txtRate",         "sldBPM",         "cboECGAmplitude",
                            "cboECGWave", "cboPSWave", "cboExternalLoad", "chkExternalLoad"};
    editor->SetLocked(true);
    for (const char* name : inputs) EXPECT_FALSE(testing::FindControl(editor->Controls(), name)->Enabled()) << name;
    EXPECT_TRUE(Get<XTestGuideSettings>("xtgTestGuideConfig")->Locked());
    editor->SetLocked(false);
    for (const char* name : inputs) EXPECT_TRUE(testing::FindControl(editor->Controls(), name)->Enabled()) << name;
    EXPECT_FALSE(Get<XTestGuideSettings>("xtgTestGuideConfig")->Locked());
    // Locking and unlocking raise no event at all.
    EXPECT_TRUE(callBack->events.empty());
}

// Another test type's configuration is not this editor's: it keeps showing what it had.
TEST_F(XSyncConfigTest, ConfigurationOfAnotherTypeIsNotTaken) {
    auto energy = std::make_shared<CConfigEnergy>();
    energy->SetPresetEnergy(300);
    // The editor does not take the energy configuration: the box keeps the default 100 instead of
    // 300, and no configuration is held.
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(energy)));
    EXPECT_EQ(Get<ui::TextBox>("txtEnergy")->Text(), "100");
    EXPECT_EQ(editor->Configuration(), nullptr);
}

}  // namespace
}  // namespace vandrel
