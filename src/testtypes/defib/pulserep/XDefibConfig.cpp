/*
 * Builds the editor for a pulse-repetition configuration. It holds a setup frame with the energy
 * box, the external-load group, and up-downs for minutes and pulses, each buddied to a caption
 * label, plus the test-guide settings beside it. CreateEditorControls places the controls and
 * binds each up-down so every change is written straight into the configuration. FillControls
 * copies the stored configuration back into the controls. Inputs lists the controls the editor
 * treats as its inputs.
 */
#include "testtypes/defib/pulserep/XDefibConfig.h"

#include "platform/com/ClassTable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"

namespace vandrel {

XDefibConfig::XDefibConfig() : XDefibEditor(7755, 3420, 2055) {}

void XDefibConfig::CreateEditorControls() {
    auto& top = Controls();
    auto fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, 4110, 2655);
    auto& setup = fraSetup->Controls();
    AddEnergyBox(setup, {.CaptionWidth = 1680, .CaptionHeight = 255, .UnitWidth = 375});
    Place<ui::Label>(setup, "lblMinutes", 2320, 240, 1575, 255, "20569::No. of Minutes");
    lblTotalMinutes = Place<ui::Label>(setup, "lblTotalMinutes", 2320, 555, 585, 285, "5");
    updTotalMinutes = Place<ui::UpDown>(setup, "updTotalMinutes", 2890, 555, 255, 285);
    // The editor offers 1 to 60 minutes, but CConfigDefib accepts up to 24*60, so a loaded value
    // can lie outside this scale.
    updTotalMinutes->SetRange(1, 60);
    updTotalMinutes->SetBuddyControl(lblTotalMinutes);
    Place<ui::Label>(setup, "lblPulseCount", 2320, 1080, 1695, 255, "20568::No. of Pulses");
    lblTotalPulses = Place<ui::Label>(setup, "lblTotalPulses", 2320, 1390, 585, 285, "10");
    updTotalPulses = Place<ui::UpDown>(setup, "updTotalPulses", 2890, 1390, 255, 285);
    // Likewise only 1 to 99 pulses can be chosen here, while the stored setting accepts up to
    // 24*60*60.
    updTotalPulses->SetRange(1, 99);
    updTotalPulses->SetBuddyControl(lblTotalPulses);
    AddExternalLoadGroup(setup, "picFrame", 1080);
    AddTestGuideSettings(top, 4200, 0, 2655, 2655, 855, GuideChecks::SkipAndNA);
    AddHelpText(top, "20162::Specify the energy level to be used on the defibrillator for this test.", 2685, 735);
    SetLayoutFrames({fraSetup, top.Item("fraTestGuideSettings")});

    // Turns an up-down value into the caption its buddy label shows, for example 7 becomes "7".
    auto asText = [](int32_t value) { return std::to_string(value); };
    // Each step of an up-down writes the new count into the configuration at once.
    BindUpDownToLabel(updTotalMinutes, lblTotalMinutes, asText,
                      [this](int32_t value) { Configuration()->SetMinutes(value); });
    BindUpDownToLabel(updTotalPulses, lblTotalPulses, asText,
                      [this](int32_t value) { Configuration()->SetPulseCount(value); });
}

void XDefibConfig::FillControls() {
    auto config = Configuration();
    ShowEnergy(config->PresetEnergy());
    // The labels show the stored counts; their up-downs step from what the labels show.
    lblTotalMinutes->SetCaption(std::to_string(config->Minutes()));
    ShowOnScale(*updTotalMinutes, config->Minutes());
    lblTotalPulses->SetCaption(std::to_string(config->PulseCount()));
    ShowOnScale(*updTotalPulses, config->PulseCount());
    ShowExternalLoad(config->UseExternalLoad(), config->ExternalLoad());
}

// Both caption labels are listed alongside their up-downs, seven controls in all.
std::vector<std::shared_ptr<ui::Control>> XDefibConfig::Inputs() {
    return {txtEnergy,      lblTotalMinutes, lblTotalPulses, updTotalMinutes, updTotalPulses, cboExternalLoad,
            chkExternalLoad};
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XDefibConfig", vandrel::XDefibConfig)
