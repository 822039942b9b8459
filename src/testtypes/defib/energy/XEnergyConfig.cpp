#include "testtypes/defib/energy/XEnergyConfig.h"

#include <limits>

#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "model/ValueFormat.h"
#include "testtypes/defib/energy/CConfigEnergy.h"

namespace vandrel {

XEnergyConfig::XEnergyConfig() : XConfigEditorFrame(9000, 4005, 2055) {}

XEnergyConfig::XEnergyConfig(LoadListFollowsCheckBox) : XEnergyConfig() { mfLoadListFollowsCheckBox = true; }

void XEnergyConfig::CreateEditorControls() {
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
    lblPVType = Place<ui::Label>(setup, "lblPVType", 2520, 1995, 1575, 255, "20085::Poly VTach Type");
    cboPVType = Place<ui::ComboBox>(setup, "cboPVType", 2520, 2325, 1095, 315);
    for (const auto& hidden :
         std::initializer_list<std::shared_ptr<ui::Control>>{lblRate, txtRate, lblBPM, sldBPM, lblPVType, cboPVType})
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
                3270, 735);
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
    OnEdit(cboPVType, {"Click", "Change"},
           [this] { mConfig->SetPVType(com::ToLongRounded(com::Val(cboPVType->Text()))); });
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

void XEnergyConfig::FillLists() {
    // 0.05 to 0.50 as the list always had it: a single-precision loop whose end is 0.52.
    for (float amplitude = 0.05f; amplitude <= 0.52f; amplitude += 0.05f)
        cboECGAmplitude->AddItem(FormatLocal(amplitude, "0.00"));
    for (float amplitude = 1.0f; amplitude <= 5.0f; amplitude += 0.5f)
        cboECGAmplitude->AddItem(FormatLocal(amplitude, "0.00"));
    for (const auto& wave : OfferedWaves()) cboECGWave->AddItem(wave);
    for (const auto& wave : CConfigEnergy::PostShockWaves()) cboPSWave->AddItem(TranslateText(wave.Text));
    for (int type = 1; type <= 5; ++type) cboPVType->AddItem(std::to_string(type));
    for (int load = 25; load <= 200; load += 25) cboExternalLoad->AddItem(std::to_string(load));
}

std::vector<std::string> XEnergyConfig::OfferedWaves() const {
    std::vector<std::string> waves;
    for (const auto& wave : CConfigEnergy::ECGWaves()) waves.push_back(TranslateText(wave.Text));
    return waves;
}

// The rate a slider position stands for: Mono VTach 120 to 300 in fives, Normal Sinus 10 to 300.
std::string XEnergyConfig::RateText(int32_t position) const {
    std::string wave = cboECGWave->Text();
    if (CConfigEnergy::IsWave(wave, CConfigEnergy::kMonoVTach)) return std::to_string(120 + 5 * position);
    if (CConfigEnergy::IsWave(wave, CConfigEnergy::kNormalSinus)) return std::to_string(10 + position);
    return {};
}

void XEnergyConfig::ShowWaveControls(const std::string& wave) {
    auto show = [](std::initializer_list<std::shared_ptr<ui::Control>> controls, bool visible) {
        for (const auto& control : controls) com::IgnoreErrors([&] { control->SetVisible(visible); });
    };
    bool rate = CConfigEnergy::IsWave(wave, CConfigEnergy::kMonoVTach) ||
                CConfigEnergy::IsWave(wave, CConfigEnergy::kNormalSinus);
    bool polyVTach = CConfigEnergy::IsWave(wave, CConfigEnergy::kPolyVTach);
    bool off = CConfigEnergy::IsWave(wave, CConfigEnergy::kOff);
    show({lblBPM, lblRate, sldBPM, txtRate}, rate && !off);
    show({lblPVType, cboPVType}, polyVTach);
    show({lblECGAmplitude, cboECGAmplitude, lblmV, lblPSWave, cboPSWave}, !off);
    if (CConfigEnergy::IsWave(wave, CConfigEnergy::kMonoVTach)) {
        com::IgnoreErrors([&] {
            sldBPM->SetMax(36);
            sldBPM->SetTickFrequency(1);
            txtRate->SetText("120");
            sldBPM->SetValue(com::Variant(int32_t{0}));
        });
    } else if (CConfigEnergy::IsWave(wave, CConfigEnergy::kNormalSinus)) {
        com::IgnoreErrors([&] {
            sldBPM->SetMax(290);
            sldBPM->SetTickFrequency(8);
            txtRate->SetText("10");
            sldBPM->SetValue(com::Variant(int32_t{0}));
        });
    }
}

bool XEnergyConfig::TakeConfiguration(const com::Variant& vInData) {
    if (auto config = vInData.As<CConfigEnergy>()) mConfig = config;
    return mConfig != nullptr;
}

std::shared_ptr<CConfigFrame> XEnergyConfig::EditedConfiguration() const { return mConfig; }

void XEnergyConfig::FillControls() {
    auto config = mConfig;
    auto ignore = [](auto&& statement) { com::IgnoreErrors(statement); };
    ignore([&] { TestLibrary().AutoAdvanceFlag = config->AutoAdvance(); });
    ignore([&] { txtEnergy->SetText(FormatLocal(config->PresetEnergy(), "")); });
    ignore([&] { cboECGWave->SetText(config->ECGType()); });
    ignore([&] {
        std::string wave = cboECGWave->Text();
        if (CConfigEnergy::IsWave(wave, CConfigEnergy::kMonoVTach))
            sldBPM->SetValue(com::Variant(com::ToLongRounded((config->Rate() - 120) / 5.0)));
        else if (CConfigEnergy::IsWave(wave, CConfigEnergy::kNormalSinus))
            sldBPM->SetValue(com::Variant(config->Rate() - 10));
    });
    ignore([&] { txtRate->SetText(std::to_string(config->Rate())); });
    ignore([&] { cboECGAmplitude->SetText(FormatLocal(config->Amplitude(), "0.00")); });
    ignore([&] { cboPVType->SetText(std::to_string(config->PVType())); });
    ignore([&] { cboPSWave->SetText(config->PSWaveform()); });
    ignore([&] { chkExternalLoad->SetChecked(config->UseExternalLoad() ? ui::vbChecked : ui::vbUnchecked); });
    ignore([&] { cboExternalLoad->SetText(std::to_string(config->ExternalLoad())); });
    ignore([&] { cboExternalLoad->SetEnabled(chkExternalLoad->Checked() == ui::vbChecked); });
}

std::vector<std::shared_ptr<ui::Control>> XEnergyConfig::Inputs() {
    return {txtEnergy,  txtRate,   sldBPM,          cboECGAmplitude, cboECGWave,
            cboPVType,  cboPSWave, cboExternalLoad, chkExternalLoad};
}

std::shared_ptr<ui::Control> XEnergyConfig::FirstInput() { return txtEnergy; }

void XEnergyConfig::AutoAdvanceChanged(bool on) {
    if (!mConfig) return;
    mConfig->SetAutoAdvance(on);
    mConfig->SetAutoAdvanceValue(on ? 1 : 0);
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XEnergyConfig", vandrel::XEnergyConfig)
