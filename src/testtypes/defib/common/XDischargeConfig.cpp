#include "testtypes/defib/common/XDischargeConfig.h"

#include <limits>

#include "model/TestLibraryState.h"
#include "model/ValueFormat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/defib/common/CDischargeConfig.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

XDischargeConfig::XDischargeConfig(float height, float helpTextTop, RateReach reach)
    : XConfigEditorFrame(9000, height, 2055), mReach(reach), mHelpTextTop(helpTextTop) {}

ui::ControlCollection& XDischargeConfig::SetupControls() { return fraSetup->Controls(); }

void XDischargeConfig::CreateEditorControls() {
    auto& top = Controls();
    fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, 6135, 3255);
    auto& setup = fraSetup->Controls();
    lblEnergy = Place<ui::Label>(setup, "lblEnergy", 225, 240, 1935, 225, "20081::Preset Energy");
    txtEnergy = Place<ui::TextBox>(setup, "txtEnergy", 225, 555, 735, 295);
    txtEnergy->SetText("100");
    txtEnergy->SetAlignment(ui::vbRightJustify);
    lblJoules = Place<ui::Label>(setup, "lblJoules", 1050, 600, 495, 255, "20200::J");
    lblECGAmplitude = Place<ui::Label>(setup, "lblECGAmplitude", 2520, 240, 1935, 225, "20082::ECG Amplitude");
    cboECGAmplitude = Place<ui::ComboBox>(setup, "cboECGAmplitude", 2520, 555, 1095, 315);
    lblmV = Place<ui::Label>(setup, "lblmV", 3675, 600, 615, 255, "20203::mV");
    lblECGWave = Place<ui::Label>(setup, "lblECGWave", 225, 1000, 1695, 225, "20083::ECG Waveform");
    cboECGWave = Place<ui::ComboBox>(setup, "cboECGWave", 225, 1330, 1455, 315);
    lblPSWave = Place<ui::Label>(setup, "lblPSWave", 2505, 1000, 1935, 225, "20084::Post Shock Waveform");
    cboPSWave = Place<ui::ComboBox>(setup, "cboPSWave", 2505, 1330, 1335, 315);
    lblRate = Place<ui::Label>(setup, "lblRate", 2520, 1995, 1215, 225, "20086::Rate");
    txtRate = Place<ui::TextBox>(setup, "txtRate", 3000, 1965, 735, 295);
    txtRate->SetText("120");
    txtRate->SetAlignment(ui::vbCenter);
    txtRate->SetLocked(true);
    lblBPM = Place<ui::Label>(setup, "lblBPM", 3840, 2010, 375, 225, "20211::BPM");
    sldBPM = Place<ui::Slider>(setup, "sldBPM", 2355, 2400, 3495, 495);
    sldBPM->SetMin(0);
    for (const auto& hidden : std::initializer_list<std::shared_ptr<ui::Control>>{lblRate, txtRate, lblBPM, sldBPM})
        hidden->SetVisible(false);
    PicFrame = Place<ui::PictureBox>(setup, "PicFrame", 240, 1740, 1935, 1455);
    PicFrame->SetBorderStyle(0);
    fraExternalLoad =
        Place<ui::Frame>(PicFrame->Controls(), "fraExternalLoad", 0, 0, 1900, 1425, "20610::External load");
    auto& load = fraExternalLoad->Controls();
    chkExternalLoad = Place<ui::CheckBox>(load, "chkExternalLoad", 240, 240, 1575, 375, "20610::External load");
    lblExternalLoad = Place<ui::Label>(load, "lblExternalLoad", 240, 720, 1575, 225, "20106::Load");
    cboExternalLoad = Place<ui::ComboBox>(load, "cboExternalLoad", 240, 960, 1215, 315);
    AddTestGuideSettings(top, 6240, 0, 2655, 3255);
    AddHelpText(top,
                "20150::Enter the energy setting to be used on the defibrillator for this test and select the "
                "settings to use for the ECG simulation. Selecting the Auto Advance setting enables the user to "
                "advance to the next test without clicking the next button.",
                mHelpTextTop, 735);
    SetLayoutFrames({fraSetup, top.Item("fraTestGuideSettings")});
    com::IgnoreErrors([&] {
        txtEnergy->SetSelStart(0);
        txtEnergy->SetSelLength(5);
    });
    FillLists();

    OnEdit(cboECGAmplitude, {"Click", "Change"}, [this] {
        double value;
        if (ReadLocalNumber(cboECGAmplitude->Text(), value)) mConfig->SetAmplitude(static_cast<float>(value));
    });
    On(cboECGWave, {"Click", "Change"}, [this](com::VariantArray&) {
        std::string wave = cboECGWave->Text();
        ShowWaveControls(wave);
        Edit([&] { mConfig->SetECGType(wave); });
    });
    OnEdit(cboPSWave, {"Click", "Change"}, [this] { mConfig->SetPSWaveform(cboPSWave->Text()); });
    OnEdit(txtRate, {"Change"}, [this] { mConfig->SetRate(com::ToLongRounded(com::Val(txtRate->Text()))); });
    OnEdit(txtEnergy, {"Change"}, [this] {
        // Digits beyond a single's range would make an energy that cannot be stored and read back.
        double energy = com::Val(txtEnergy->Text());
        if (energy <= std::numeric_limits<float>::max()) mConfig->SetPresetEnergy(static_cast<float>(energy));
    });
    AcceptDigitsOnly(txtEnergy);
    OnEdit(cboExternalLoad, {"Click", "Change"},
           [this] { mConfig->SetExternalLoad(com::ToLongRounded(com::Val(cboExternalLoad->Text()))); });
    On(chkExternalLoad, {"Click"}, [this](com::VariantArray&) {
        bool checked = chkExternalLoad->Checked() == ui::vbChecked;
        com::IgnoreErrors([&] { cboExternalLoad->SetEnabled(checked); });
        Edit([&] {
            mConfig->SetUseExternalLoad(checked);
            mConfig->SetLoadCheckValue(checked ? 1 : 0);
        });
    });
    if (mfLoadListFollowsCheckBox) EnableWithCheckBox(cboExternalLoad, chkExternalLoad);
    BindSliderToText(sldBPM, txtRate, [this](int32_t position) { return RateText(position); });
    SelectAllOnFocus(txtEnergy);
    SelectAllOnFocus(txtRate);
}

void XDischargeConfig::FillLists() {
    // 0.05 to 0.50 as the list always had it: a single-precision loop whose end is 0.52.
    for (float amplitude = 0.05f; amplitude <= 0.52f; amplitude += 0.05f)
        cboECGAmplitude->AddItem(FormatLocal(amplitude, "0.00"));
    for (float amplitude = 1.0f; amplitude <= 5.0f; amplitude += 0.5f)
        cboECGAmplitude->AddItem(FormatLocal(amplitude, "0.00"));
    for (const auto& wave : OfferedWaves()) cboECGWave->AddItem(wave);
    for (const auto& wave : DefibSettings::PostShockWaves()) cboPSWave->AddItem(TranslateText(wave.Text));
    for (int load = 25; load <= 200; load += 25) cboExternalLoad->AddItem(std::to_string(load));
}

// The rate a slider position stands for: Mono VTach from 120 in fives, Normal Sinus from 10.
std::string XDischargeConfig::RateText(int32_t position) const {
    std::string wave = cboECGWave->Text();
    if (DefibSettings::IsWave(wave, DefibSettings::kMonoVTach)) return std::to_string(120 + 5 * position);
    if (DefibSettings::IsWave(wave, DefibSettings::kNormalSinus)) return std::to_string(10 + position);
    return {};
}

void XDischargeConfig::ShowWaveControls(const std::string& wave) {
    auto show = [](std::initializer_list<std::shared_ptr<ui::Control>> controls, bool visible) {
        for (const auto& control : controls) com::IgnoreErrors([&] { control->SetVisible(visible); });
    };
    bool monoVTach = DefibSettings::IsWave(wave, DefibSettings::kMonoVTach);
    bool normalSinus = DefibSettings::IsWave(wave, DefibSettings::kNormalSinus);
    bool off = DefibSettings::IsWave(wave, DefibSettings::kOff);
    show({lblBPM, lblRate, sldBPM, txtRate}, (monoVTach || normalSinus) && !off);
    ShowOwnWaveControls(wave);
    show({lblECGAmplitude, cboECGAmplitude, lblmV, lblPSWave, cboPSWave}, !off);
    if (monoVTach || normalSinus) {
        com::IgnoreErrors([&] {
            sldBPM->SetMax(monoVTach ? mReach.MonoVTach : mReach.NormalSinus);
            sldBPM->SetTickFrequency(monoVTach ? 1 : 8);
            txtRate->SetText(monoVTach ? "120" : "10");
            sldBPM->SetValue(com::Variant(int32_t{0}));
        });
    }
}

bool XDischargeConfig::TakeDischargeConfig(const std::shared_ptr<CDischargeConfig>& config) {
    if (config) mConfig = config;
    return mConfig != nullptr;
}

std::shared_ptr<CConfigFrame> XDischargeConfig::EditedConfiguration() const { return mConfig; }

void XDischargeConfig::FillControls() {
    auto config = mConfig;
    auto ignore = [](auto&& statement) { com::IgnoreErrors(statement); };
    ignore([&] { TestLibrary().AutoAdvanceFlag = config->AutoAdvance(); });
    ignore([&] { txtEnergy->SetText(FormatLocal(config->PresetEnergy(), "")); });
    ignore([&] { cboECGWave->SetText(config->ECGType()); });
    ignore([&] {
        // A rate the slider cannot reach leaves the slider where it is; the box shows the rate.
        std::string wave = cboECGWave->Text();
        if (DefibSettings::IsWave(wave, DefibSettings::kMonoVTach))
            sldBPM->SetValue(com::Variant(com::ToLongRounded((config->Rate() - 120) / 5.0)));
        else if (DefibSettings::IsWave(wave, DefibSettings::kNormalSinus))
            sldBPM->SetValue(com::Variant(config->Rate() - 10));
    });
    ignore([&] { txtRate->SetText(std::to_string(config->Rate())); });
    ignore([&] { cboECGAmplitude->SetText(FormatLocal(config->Amplitude(), "0.00")); });
    ignore([&] { cboPSWave->SetText(config->PSWaveform()); });
    ignore([&] { chkExternalLoad->SetChecked(config->UseExternalLoad() ? ui::vbChecked : ui::vbUnchecked); });
    ignore([&] { cboExternalLoad->SetText(std::to_string(config->ExternalLoad())); });
    ignore([&] { cboExternalLoad->SetEnabled(chkExternalLoad->Checked() == ui::vbChecked); });
}

std::vector<std::shared_ptr<ui::Control>> XDischargeConfig::Inputs() {
    return {txtEnergy, txtRate, sldBPM, cboECGAmplitude, cboECGWave, cboPSWave, cboExternalLoad, chkExternalLoad};
}

std::shared_ptr<ui::Control> XDischargeConfig::FirstInput() { return txtEnergy; }

void XDischargeConfig::AutoAdvanceChanged(bool on) {
    if (!mConfig) return;
    mConfig->SetAutoAdvance(on);
    mConfig->SetAutoAdvanceValue(on ? 1 : 0);
}

}  // namespace vandrel
