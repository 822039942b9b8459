/*
 * Builds the measuring pacemaker editors' form and moves the stored pacemaker input between the
 * configuration and the controls. CreateEditorControls places the controls using the kept Form
 * sizes and hands the write callbacks to ConnectPacerInput. FillControls later shows the stored
 * values, and Inputs and FirstInput name the controls to the editor frame.
 */
#include "testtypes/pacer/common/XPacerMeasureFrame.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {

XPacerMeasureFrame::XPacerMeasureFrame(Form form) : XPacerEditorFrame(form.Width, form.Height, 2055), mForm(form) {}

void XPacerMeasureFrame::CreateEditorControls() {
    auto& top = Controls();
    fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, mForm.SetupWidth, 3255);
    auto& setup = fraSetup->Controls();
    Place<ui::Label>(setup, "lblJacks", 225, 240, 1335, 255, "20105::Input Jacks");
    cboJacks = Place<ui::ComboBox>(setup, "cboJacks", 225, 525, 1095, 315);
    Place<ui::Label>(setup, "lblLoad", 225, 945, mForm.LoadLabelWidth, 255, "20106::Load");
    cboLoad = Place<ui::ComboBox>(setup, "cboLoad", 225, 1260, 1095, 315);
    Place<ui::Label>(setup, "lblOhms", 1365, 1320, mForm.OhmsWidth, 255, "20210::Ohms");
    Place<ui::Label>(setup, "lblBrand", 2760, 240, 1575, 255, "20107::Brand");
    cboBrand = Place<ui::ComboBox>(setup, "cboBrand", 2760, 525, 1575, 315);
    auto fraSettings = Place<ui::Frame>(setup, "fraSettings", 225, 1720, 2395, 1335);
    auto& settings = fraSettings->Controls();
    Place<ui::Label>(settings, "lblSettings", 120, 0, 1500, 195, "20108::DUT Settings");
    Place<ui::Label>(settings, "lblRate", 120, 380, 735, 255, "20086::Rate");
    txtRate = Place<ui::TextBox>(settings, "txtRate", 960, 360, 735, 295);
    txtRate->SetText("60");
    txtRate->SetAlignment(ui::vbRightJustify);
    Place<ui::Label>(settings, "lblPPM", 1800, 380, 495, 255, "20205::PPM");
    Place<ui::Label>(settings, "lblAmplitude", 120, 860, 735, 255, "20096::Amplitude");
    txtAmplitude = Place<ui::TextBox>(settings, "txtAmplitude", 960, 840, 735, 295);
    txtAmplitude->SetText("50");
    txtAmplitude->SetAlignment(ui::vbRightJustify);
    Place<ui::Label>(settings, "lblmA", 1800, 860, mForm.mAWidth, 255, "20204::mA");
    // The test-guide frame starts 105 to the right of the setup frame, so its position follows
    // each editor's SetupWidth.
    AddTestGuideSettings(top, mForm.SetupWidth + 105, 0, 2655, 3255);
    AddHelpText(top, mForm.HelpText, mForm.HelpTop, 735);
    SetLayoutFrames({fraSetup, top.Item("fraTestGuideSettings")});
    // This runs only once all five controls exist, because it fills and connects them. Passing
    // false keeps clicks into the rate and amplitude boxes from writing again. The load text is
    // written rounded to whole ohms.
    ConnectPacerInput({.Jacks = [this](const std::string& jacks) { WriteJacks(jacks); },
                       .Load = [this](const std::string& load) { WriteLoad(com::ToLongRounded(com::Val(load))); },
                       .Brand = [this](const std::string& brand) { WriteBrand(brand); },
                       .Rate = [this](float rate) { WriteRate(rate); },
                       .Amplitude = [this](float amplitude) { WriteAmplitude(amplitude); }},
                      false);
}

void XPacerMeasureFrame::FillControls() {
    auto stored = StoredInput();
    txtRate->SetText(LocalNumberText(stored.Rate));
    ShowStored([&] { cboBrand->SetText(stored.Brand); });
    // The jacks go in before the load: their Click refills the load list with those jacks' loads,
    // which ShowPacerLoad then searches for the stored one.
    ShowStored([&] { cboJacks->SetText(stored.Jacks); });
    // std::to_string gives plain decimal text such as "50", the form the load list holds.
    ShowPacerLoad(std::to_string(stored.Load));  // a load the list lacks is added as not listed
    FillMoreControls();
    txtAmplitude->SetText(LocalNumberText(stored.Amplitude));
}

std::vector<std::shared_ptr<ui::Control>> XPacerMeasureFrame::Inputs() {
    return {txtAmplitude, txtRate, cboJacks, cboLoad, cboBrand};
}

// The jacks get the first focus, since their choice decides which loads the load list offers.
std::shared_ptr<ui::Control> XPacerMeasureFrame::FirstInput() { return cboJacks; }

}  // namespace vandrel
