/*
 * Builds the discharge editor's form, fills its lists from the defibrillator's wave tables and
 * writes each edit into the configuration that Discharge returns. CreateEditorControls must run
 * before FillControls, which shows the stored settings in the controls it made. The rate controls
 * start hidden and ShowWaveControls shows them only for the rate waves when the wave changes. The
 * slider position and the rate text are tied through RateText, whose mapping depends on the chosen
 * wave, so the wave has to be shown before the slider is set.
 */
#include "testtypes/defib/common/XDischargeConfig.h"

#include "model/TestLibraryState.h"
#include "model/ValueFormat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/defib/common/CDischargeConfig.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

XDischargeConfig::XDischargeConfig(Form form) : XDefibEditorFrame(9000, form.Height, 2055), mForm(form) {}

void XDischargeConfig::CreateEditorControls() {
    auto& top = Controls();
    auto fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, 6135, 3255);
    auto& setup = fraSetup->Controls();
    AddEnergyBox(setup, {.CaptionWidth = 1935, .CaptionHeight = 225, .UnitWidth = 495});
    lblECGAmplitude = Place<ui::Label>(setup, "lblECGAmplitude", 2520, 240, 1935, 225, "20082::ECG Amplitude");
    cboECGAmplitude = Place<ui::ComboBox>(setup, "cboECGAmplitude", 2520, 555, 1095, 315);
    lblmV = Place<ui::Label>(setup, "lblmV", 3675, 600, 615, 255, "20203::mV");
    Place<ui::Label>(setup, "lblECGWave", 225, 1000, 1695, 225, "20083::ECG Waveform");
    cboECGWave = Place<ui::ComboBox>(setup, "cboECGWave", 225, 1330, 1455, 315);
    lblPSWave = Place<ui::Label>(setup, "lblPSWave", 2505, 1000, 1935, 225, "20084::Post Shock Waveform");
    cboPSWave = Place<ui::ComboBox>(setup, "cboPSWave", 2505, 1330, 1335, 315);
    lblRate = Place<ui::Label>(setup, "lblRate", 2520, 1995, 1215, 225, "20086::Rate");
    txtRate = Place<ui::TextBox>(setup, "txtRate", 3000, 1965, 735, 295);
    txtRate->SetText("120");
    txtRate->SetAlignment(ui::vbCenter);
    // The rate box is locked: its text comes from the slider through BindSliderToText.
    txtRate->SetLocked(true);
    lblBPM = Place<ui::Label>(setup, "lblBPM", 3840, 2010, 375, 225, "20211::BPM");
    sldBPM = Place<ui::Slider>(setup, "sldBPM", 2355, 2400, 3495, 495);
    sldBPM->SetMin(0);
    // Rate label, box, unit and slider start hidden; ShowWaveControls reveals them for Mono VTach
    // or Normal Sinus.
    for (const auto& hidden : std::initializer_list<std::shared_ptr<ui::Control>>{lblRate, txtRate, lblBPM, sldBPM})
        hidden->SetVisible(false);
    AddExternalLoadGroup(setup, "PicFrame", 1740);
    // Both optional parts follow the type's Form; without OffersPVType, cboPVType and lblPVType
    // stay null.
    if (mForm.LoadListFollowsCheckBox) LoadListFollowsCheckBox();
    if (mForm.OffersPVType) AddPVTypeList(setup);
    AddTestGuideSettings(top, 6240, 0, 2655, 3255);
    AddHelpText(top,
                "20150::Enter the energy setting to be used on the defibrillator for this test and select the "
                "settings to use for the ECG simulation. Selecting the Auto Advance setting enables the user to "
                "advance to the next test without clicking the next button.",
                mForm.HelpTextTop, 735);
    SetLayoutFrames({fraSetup, top.Item("fraTestGuideSettings")});
    // The lists are filled after every control exists and before the handlers below are connected.
    FillLists();

    OnEdit(cboECGAmplitude, {"Click", "Change"}, [this] {
        double value;
        // A text that is no local number is ignored, so the stored amplitude stays as it was.
        if (ReadLocalNumber(cboECGAmplitude->Text(), value)) Discharge()->SetAmplitude(static_cast<float>(value));
    });
    On(cboECGWave, {"Click", "Change"}, [this](com::VariantArray&) {
        // Visibility changes at once, even while loading; only the write of the wave goes through
        // Edit.
        std::string wave = cboECGWave->Text();
        ShowWaveControls(wave);
        Edit([&] { Discharge()->SetECGType(wave); });
    });
    OnEdit(cboPSWave, {"Click", "Change"}, [this] { Discharge()->SetPSWaveform(cboPSWave->Text()); });
    // The parsed rate is truncated to whole BPM by the cast.
    OnNumberEdit(txtRate, {"Change"}, "Rate", [this](double rate) { Discharge()->SetRate(static_cast<int32_t>(rate)); });
    BindSliderToText(sldBPM, txtRate, [this](int32_t position) { return RateText(position); });
    SelectAllOnFocus(txtRate);
}

// Hidden until Poly VTach is chosen, where the rate stands for the other rate waves.
void XDischargeConfig::AddPVTypeList(ui::ControlCollection& setup) {
    lblPVType = Place<ui::Label>(setup, "lblPVType", 2520, 1995, 1575, 255, "20085::Poly VTach Type");
    cboPVType = Place<ui::ComboBox>(setup, "cboPVType", 2520, 2325, 1095, 315);
    lblPVType->SetVisible(false);
    cboPVType->SetVisible(false);
    // Types 1 to 5; the choice is read back with Val and rounded.
    for (int type = 1; type <= 5; ++type) cboPVType->AddItem(std::to_string(type));
    OnEdit(cboPVType, {"Click", "Change"},
           [this] { Discharge()->SetPVType(com::ToLongRounded(com::Val(cboPVType->Text()))); });
}

std::vector<std::string> XDischargeConfig::OfferedWaves() const {
    std::vector<std::string> waves;
    // The translated text of every wave, in table order; a derived editor may override this to
    // offer fewer.
    for (const auto& wave : DefibSettings::ECGWaves()) waves.push_back(TranslateText(wave.Text));
    return waves;
}

void XDischargeConfig::FillLists() {
    FillEcgAmplitudes(*cboECGAmplitude);
    for (const auto& wave : OfferedWaves()) cboECGWave->AddItem(wave);
    for (const auto& wave : DefibSettings::PostShockWaves()) cboPSWave->AddItem(TranslateText(wave.Text));
}

// The rate a slider position stands for: Mono VTach from 120 in fives, Normal Sinus from 10.
std::string XDischargeConfig::RateText(int32_t position) const {
    // Examples: Mono VTach position 36 gives 120 + 5 × 36 = 300; Normal Sinus position 290 gives
    // 10 + 290 = 300; any other wave gives an empty text.
    std::string wave = cboECGWave->Text();
    if (DefibSettings::IsWave(wave, DefibSettings::kMonoVTach)) return std::to_string(120 + 5 * position);
    if (DefibSettings::IsWave(wave, DefibSettings::kNormalSinus)) return std::to_string(10 + position);
    return {};
}

void XDischargeConfig::ShowWaveControls(const std::string& wave) {
    // Null controls are skipped, since the PV type pair exists only on forms that offer it.
    auto show = [](std::initializer_list<std::shared_ptr<ui::Control>> controls, bool visible) {
        for (const auto& control : controls)
            if (control) control->SetVisible(visible);
    };
    bool monoVTach = DefibSettings::IsWave(wave, DefibSettings::kMonoVTach);
    bool normalSinus = DefibSettings::IsWave(wave, DefibSettings::kNormalSinus);
    bool off = DefibSettings::IsWave(wave, DefibSettings::kOff);
    show({lblBPM, lblRate, sldBPM, txtRate}, (monoVTach || normalSinus) && !off);
    show({lblPVType, cboPVType}, DefibSettings::IsWave(wave, DefibSettings::kPolyVTach));
    // Off hides the amplitude and the post-shock wave as well as the rate controls.
    show({lblECGAmplitude, cboECGAmplitude, lblmV, lblPSWave, cboPSWave}, !off);
    // For a rate wave the slider's reach comes from the Form, its ticks are every step for Mono
    // VTach and every eighth for Normal Sinus, and it goes back to position 0 with the rate text
    // at that wave's first rate, 120 or 10.
    if (monoVTach || normalSinus) {
        sldBPM->SetMax(monoVTach ? mForm.MonoVTachReach : mForm.NormalSinusReach);
        sldBPM->SetTickFrequency(monoVTach ? 1 : 8);
        txtRate->SetText(monoVTach ? "120" : "10");
        sldBPM->SetValue(com::Variant(int32_t{0}));
    }
}

void XDischargeConfig::FillControls() {
    // The wave is shown first, so the slider position below is computed for the wave the list then
    // holds.
    auto config = Discharge();
    // Auto-advance is published to the shared library state, not kept in a control.
    TestLibrary().AutoAdvanceFlag = config->AutoAdvance();
    ShowEnergy(config->PresetEnergy());
    ShowStored([&] { cboECGWave->SetText(config->ECGType()); });
    // A rate the slider cannot reach leaves the slider where it is; the box shows the rate.
    std::string wave = cboECGWave->Text();
    // Examples: Mono VTach at 150 BPM gives (150 − 120) / 5 = 6; at 152 it gives 6.4, rounded to
    // 6; Normal Sinus at 70 BPM gives 60.
    if (DefibSettings::IsWave(wave, DefibSettings::kMonoVTach))
        ShowOnScale(*sldBPM, com::ToLongRounded((config->Rate() - 120) / 5.0));
    else if (DefibSettings::IsWave(wave, DefibSettings::kNormalSinus))
        ShowOnScale(*sldBPM, config->Rate() - 10);
    // Set after the slider, so the box ends up showing the stored rate whatever the slider's move
    // did to it.
    txtRate->SetText(std::to_string(config->Rate()));
    ShowStored([&] { cboECGAmplitude->SetText(FormatLocal(config->Amplitude(), "0.00")); });
    ShowStored([&] { cboPSWave->SetText(config->PSWaveform()); });
    ShowExternalLoad(config->UseExternalLoad(), config->ExternalLoad());
    if (cboPVType) ShowStored([&] { cboPVType->SetText(std::to_string(config->PVType())); });
}

std::vector<std::shared_ptr<ui::Control>> XDischargeConfig::Inputs() {
    // Every control the editor locks or unlocks; the PV type list joins only when the form made
    // it.
    std::vector<std::shared_ptr<ui::Control>> inputs{txtEnergy,  txtRate,   sldBPM,          cboECGAmplitude,
                                                     cboECGWave, cboPSWave, cboExternalLoad, chkExternalLoad};
    if (cboPVType) inputs.push_back(cboPVType);
    return inputs;
}

void XDischargeConfig::AutoAdvanceChanged(bool on) {
    auto config = Discharge();
    // Before Initialize there is no configuration, so nothing is written; otherwise the flag and
    // its numeric twin, 1 or 0, are both set.
    if (!config) return;
    config->SetAutoAdvance(on);
    config->SetAutoAdvanceValue(on ? 1 : 0);
}

}  // namespace vandrel
