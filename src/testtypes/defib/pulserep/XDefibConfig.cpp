#include "testtypes/defib/pulserep/XDefibConfig.h"

#include <limits>

#include "host/XTestGuideSettings.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

XDefibConfig::XDefibConfig() : XConfigEditorFrame(7755, 3420, 2055) {}

void XDefibConfig::CreateEditorControls() {
    auto& top = Controls();
    fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, 4110, 2655);
    auto& setup = fraSetup->Controls();
    lblEnergy = Place<ui::Label>(setup, "lblEnergy", 225, 240, 1680, 255, "20081::Preset Energy");
    txtEnergy = Place<ui::TextBox>(setup, "txtEnergy", 225, 555, 735, 295);
    txtEnergy->SetText("100");
    txtEnergy->SetAlignment(ui::vbRightJustify);
    lblJoules = Place<ui::Label>(setup, "lblJoules", 1050, 600, 375, 255, "20200::J");
    lblMinutes = Place<ui::Label>(setup, "lblMinutes", 2320, 240, 1575, 255, "20569::No. of Minutes");
    lblTotalMinutes = Place<ui::Label>(setup, "lblTotalMinutes", 2320, 555, 585, 285, "5");
    updTotalMinutes = Place<ui::UpDown>(setup, "updTotalMinutes", 2890, 555, 255, 285);
    updTotalMinutes->SetRange(1, 60);
    updTotalMinutes->SetBuddyControl(lblTotalMinutes);
    lblPulseCount = Place<ui::Label>(setup, "lblPulseCount", 2320, 1080, 1695, 255, "20568::No. of Pulses");
    lblTotalPulses = Place<ui::Label>(setup, "lblTotalPulses", 2320, 1390, 585, 285, "10");
    updTotalPulses = Place<ui::UpDown>(setup, "updTotalPulses", 2890, 1390, 255, 285);
    updTotalPulses->SetRange(1, 99);
    updTotalPulses->SetBuddyControl(lblTotalPulses);
    picFrame = Place<ui::PictureBox>(setup, "picFrame", 240, 1080, 1935, 1455);
    picFrame->SetBorderStyle(0);
    fraExternalLoad =
        Place<ui::Frame>(picFrame->Controls(), "fraExternalLoad", 0, 0, 1900, 1425, "20610::External load");
    auto& load = fraExternalLoad->Controls();
    chkExternalLoad = Place<ui::CheckBox>(load, "chkExternalLoad", 240, 240, 1575, 375, "20610::External load");
    lblExternalLoad = Place<ui::Label>(load, "lblExternalLoad", 240, 720, 1575, 225, "20106::Load");
    cboExternalLoad = Place<ui::ComboBox>(load, "cboExternalLoad", 240, 960, 1215, 315);
    // The host's settings control: Skip and N/A, no Auto Advance.
    auto fraTestGuideSettings = Place<ui::Frame>(top, "fraTestGuideSettings", 4200, 0, 2655, 2655);
    auto heading = Place<ui::Label>(fraTestGuideSettings->Controls(), "lblTestGuideSettings", 120, 240, 2295, 285,
                                    "20080::Test Guide Settings:");
    heading->SetFont(ui::Font{"Arial", 9.75f, true, false});
    heading->SetForeColor(ui::vbHighlight);
    xtgTestGuideConfig = Place<tessig::XTestGuideSettings>(fraTestGuideSettings->Controls(), "xtgTestGuideConfig",
                                                           120, 520, 2055, 855);
    On(xtgTestGuideConfig, {"Change"}, [this](com::VariantArray&) { Notify(); });
    AddHelpText(top, "20162::Specify the energy level to be used on the defibrillator for this test.", 2685, 735);
    SetLayoutFrames({fraSetup, fraTestGuideSettings});
    com::IgnoreErrors([&] {
        txtEnergy->SetSelStart(0);
        txtEnergy->SetSelLength(5);
    });
    for (int ohms = 25; ohms <= 200; ohms += 25) cboExternalLoad->AddItem(std::to_string(ohms));

    OnEdit(txtEnergy, {"Change"}, [this] {
        // Digits beyond a single's range would make an energy that cannot be stored and read back.
        double energy = com::Val(txtEnergy->Text());
        if (energy <= std::numeric_limits<float>::max()) mConfig->SetPresetEnergy(static_cast<float>(energy));
    });
    On(txtEnergy, {"KeyPress"}, [](com::VariantArray& arguments) {
        // Whole joules: digits and backspace only, any other key is dropped.
        if (arguments.empty()) return;
        int32_t key = 0;
        com::IgnoreErrors([&] { key = arguments[0].ToLong(); });
        if (!(key >= '0' && key <= '9') && key != 8) arguments[0] = com::Variant(int16_t{0});
    });
    auto asText = [](int32_t value) { return std::to_string(value); };
    BindUpDownToLabel(updTotalMinutes, lblTotalMinutes, asText, [this](int32_t value) { mConfig->SetMinutes(value); });
    BindUpDownToLabel(updTotalPulses, lblTotalPulses, asText, [this](int32_t value) { mConfig->SetPulseCount(value); });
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
    SelectAllOnFocus(txtEnergy);
}

bool XDefibConfig::TakeConfiguration(const com::Variant& vInData) {
    if (auto config = vInData.As<CConfigDefib>()) mConfig = config;
    return mConfig != nullptr;
}

std::shared_ptr<CConfigFrame> XDefibConfig::EditedConfiguration() const { return mConfig; }

void XDefibConfig::FillControls() {
    auto config = mConfig;
    auto ignore = [](auto&& statement) { com::IgnoreErrors(statement); };
    ignore([&] { txtEnergy->SetText(FormatLocal(config->PresetEnergy(), "")); });
    // The labels show the stored counts; their up-downs step from what the labels show.
    ignore([&] { lblTotalMinutes->SetCaption(std::to_string(config->Minutes())); });
    ignore([&] { updTotalMinutes->SetValue(com::Variant(config->Minutes())); });
    ignore([&] { lblTotalPulses->SetCaption(std::to_string(config->PulseCount())); });
    ignore([&] { updTotalPulses->SetValue(com::Variant(config->PulseCount())); });
    ignore([&] { chkExternalLoad->SetChecked(config->UseExternalLoad() ? ui::vbChecked : ui::vbUnchecked); });
    ignore([&] { cboExternalLoad->SetText(std::to_string(config->ExternalLoad())); });
    ignore([&] { cboExternalLoad->SetEnabled(chkExternalLoad->Checked() == ui::vbChecked); });
    ignore([&] { xtgTestGuideConfig->Initialize(config->TestGuideConfig()); });
}

void XDefibConfig::SetLocked(bool fLock) {
    XConfigEditorFrame::SetLocked(fLock);
    com::IgnoreErrors([&] { xtgTestGuideConfig->SetLocked(Locked()); });
}

std::vector<std::shared_ptr<ui::Control>> XDefibConfig::Inputs() {
    return {txtEnergy,      lblTotalMinutes, lblTotalPulses, updTotalMinutes, updTotalPulses, cboExternalLoad,
            chkExternalLoad};
}

std::shared_ptr<ui::Control> XDefibConfig::FirstInput() { return txtEnergy; }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XDefibConfig", vandrel::XDefibConfig)
