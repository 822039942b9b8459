#include "testtypes/defib/pulserep/XDefibConfig.h"

#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

XDefibConfig::XDefibConfig() : XConfigEditorFrame(9000, 4005, 2055) {}

void XDefibConfig::CreateEditorControls() {
    auto& top = Controls();
    fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, 6135, 3255);
    auto& setup = fraSetup->Controls();
    lblEnergy = Place<ui::Label>(setup, "lblEnergy", 225, 240, 1935, 225, "20081::Preset Energy");
    txtEnergy = Place<ui::TextBox>(setup, "txtEnergy", 225, 555, 735, 295);
    txtEnergy->SetText("100");
    lblJoules = Place<ui::Label>(setup, "lblJoules", 1050, 600, 495, 255, "20200::J");
    lblPulses = Place<ui::Label>(setup, "lblPulses", 2520, 240, 1935, 225, "20568::No. of Pulses");
    lblPulseCount = Place<ui::Label>(setup, "lblPulseCount", 2520, 555, 615, 295);
    udPulses = Place<ui::UpDown>(setup, "udPulses", 3150, 555, 255, 295);
    udPulses->SetRange(1, 99);
    lblMinutes = Place<ui::Label>(setup, "lblMinutes", 2520, 1000, 1935, 225, "20569::No. of Minutes");
    lblMinuteCount = Place<ui::Label>(setup, "lblMinuteCount", 2520, 1330, 615, 295);
    udMinutes = Place<ui::UpDown>(setup, "udMinutes", 3150, 1330, 255, 295);
    udMinutes->SetRange(1, 60);
    fraExternalLoad = Place<ui::Frame>(setup, "fraExternalLoad", 240, 1740, 1900, 1425, "20610::External load");
    auto& load = fraExternalLoad->Controls();
    chkExternalLoad = Place<ui::CheckBox>(load, "chkExternalLoad", 240, 240, 1575, 375, "20610::External load");
    lblExternalLoad = Place<ui::Label>(load, "lblExternalLoad", 240, 720, 1575, 225, "20106::Load");
    cboExternalLoad = Place<ui::ComboBox>(load, "cboExternalLoad", 240, 960, 1215, 315);
    for (int load = 25; load <= 200; load += 25) cboExternalLoad->AddItem(std::to_string(load));
    AddTestGuideSettings(top, 6240, 0, 2655, 3255);
    SetLayoutFrames({fraSetup, top.Item("fraTestGuideSettings")});

    OnEdit(txtEnergy, {"Change"},
           [this] { mConfig->SetPresetEnergy(static_cast<float>(com::Val(txtEnergy->Text()))); });
    BindUpDownToLabel(udPulses, lblPulseCount, [](int32_t value) { return std::to_string(value); },
                      [this](int32_t value) { mConfig->SetPulseCount(value); });
    BindUpDownToLabel(udMinutes, lblMinuteCount, [](int32_t value) { return std::to_string(value); },
                      [this](int32_t value) { mConfig->SetMinutes(value); });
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
    ignore([&] { udPulses->SetValue(com::Variant(config->PulseCount())); });
    ignore([&] { lblPulseCount->SetCaption(std::to_string(config->PulseCount())); });
    ignore([&] { udMinutes->SetValue(com::Variant(config->Minutes())); });
    ignore([&] { lblMinuteCount->SetCaption(std::to_string(config->Minutes())); });
    ignore([&] { chkExternalLoad->SetChecked(config->UseExternalLoad() ? ui::vbChecked : ui::vbUnchecked); });
    ignore([&] { cboExternalLoad->SetText(std::to_string(config->ExternalLoad())); });
    ignore([&] { cboExternalLoad->SetEnabled(config->UseExternalLoad()); });
}

std::vector<std::shared_ptr<ui::Control>> XDefibConfig::Inputs() {
    return {txtEnergy, udPulses, udMinutes, cboExternalLoad, chkExternalLoad};
}

std::shared_ptr<ui::Control> XDefibConfig::FirstInput() { return txtEnergy; }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XDefibConfig", vandrel::XDefibConfig)
