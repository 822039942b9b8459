/*
 * Extends the measuring pacemaker editor with a waveform frame inside the base form's setup frame.
 * The frame holds a shape list, a width list and two polarity options. Each control writes
 * straight into the CConfigPacerSen being edited through OnEdit or Edit, FillMoreControls shows
 * the stored values, and Inputs lists the controls this editor reports. CreateEditorControls must
 * call the base version first, because fraSetup and the base controls are made there.
 */
#include "testtypes/pacer/sensitivity/XPacerSenConfig.h"

#include "platform/com/ClassTable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "testtypes/pacer/sensitivity/CConfigPacerSen.h"

namespace vandrel {
namespace {

// Strips only spaces, from both ends; empty or all-space text gives an empty string, and "  Sine "
// gives "Sine".
std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // A non-space character exists at this point, so find_last_not_of cannot return npos here.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

XPacerSenConfig::XPacerSenConfig()
    : XPacerMeasureEditor({.Width = 8505,
                           .Height = 4050,
                           .SetupWidth = 5655,
                           .OhmsWidth = 495,
                           .LoadLabelWidth = 1215,
                           .mAWidth = 375,
                           .HelpText = "20158::Select the input jacks and load to be used for the test. Specify the "
                                       "pacer rate and amplitude to be configured at the pacemaker, and select the "
                                       "waveform parameters that the instrument will simulate.",
                           .HelpTop = 3315}) {}

void XPacerSenConfig::CreateEditorControls() {
    XPacerMeasureEditor::CreateEditorControls();
    auto& setup = fraSetup->Controls();
    auto fraWaveform = Place<ui::Frame>(setup, "fraWaveform", 2760, 955, 2655, 2100);
    auto& wave = fraWaveform->Controls();
    Place<ui::Label>(wave, "lblWaveform", 120, 0, 1275, 195, "20109::Waveform");
    Place<ui::Label>(wave, "lblType", 120, 405, 855, 255, "20110::Type");
    cboType = Place<ui::ComboBox>(wave, "cboType", 1080, 360, 975, 315);
    Place<ui::Label>(wave, "lblWidth", 120, 885, 855, 255, "20095::Width");
    cboWidth = Place<ui::ComboBox>(wave, "cboWidth", 1080, 825, 975, 315);
    Place<ui::Label>(wave, "lblms", 2100, 885, 375, 255, "20202::ms");
    Place<ui::Label>(wave, "lblPolarity", 120, 1320, 855, 255, "20097::Polarity");
    auto picPolarity = Place<ui::PictureBox>(wave, "picPolarity", 1080, 1320, 1455, 615);
    // The picture box holds the two polarity options, so they form a group of their own, apart
    // from the form's other options.
    picPolarity->SetBorderStyle(0);
    optPositive = Place<ui::OptionButton>(picPolarity->Controls(), "optPositive", 0, 0, 1575, 255, "20098::Positive");
    optNegative = Place<ui::OptionButton>(picPolarity->Controls(), "optNegative", 0, 280, 1695, 255, "20099::Negative");
    // Widths are listed as plain integers ("5", "125"), so the width box's text parses back with
    // Val.
    for (int32_t width : CConfigPacerSen::WaveWidths()) cboWidth->AddItem(std::to_string(width));
    for (const auto& name : CConfigPacerSen::WaveTypeNames()) cboType->AddItem(name);

    // The shape is trimmed before it is stored, because SensingWaveCommand compares it exactly
    // with the translated names, and a mismatch makes that command empty.
    OnEdit(cboType, {"Click"}, [this] { Configuration()->SetWaveType(Trimmed(cboType->Text())); });
    // Val followed by rounding turns the box's text into whole milliseconds.
    OnEdit(cboWidth, {"Click"},
           [this] { Configuration()->SetWaveWidth(com::ToLongRounded(com::Val(cboWidth->Text()))); });
    // Option clicks go through ChoosePolarity, which drops the clicks raised while the form loads.
    On(optPositive, {"Click"}, [this](com::VariantArray&) { ChoosePolarity(true); });
    On(optNegative, {"Click"}, [this](com::VariantArray&) { ChoosePolarity(false); });
}

void XPacerSenConfig::ChoosePolarity(bool positive) {
    // Setting an option's value while FillMoreControls runs raises Click; this check keeps that
    // from counting as an edit.
    if (Loading()) return;
    Edit([this, positive] { Configuration()->SetPolarity(positive); });
}

void XPacerSenConfig::FillMoreControls() {
    auto config = Configuration();
    ShowStored([&] { cboType->SetText(config->WaveType()); });
    ShowStored([&] { cboWidth->SetText(std::to_string(config->WaveWidth())); });
    // After the amplitude in the form's order; the options raise no edit while loading.
    (config->Polarity() ? optPositive : optNegative)->SetValue(com::Variant(true));
}

std::vector<std::shared_ptr<ui::Control>> XPacerSenConfig::Inputs() {
    return {txtAmplitude, txtRate, cboWidth, cboType, cboLoad, cboJacks, optPositive, optNegative, cboBrand};
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPacerSenConfig", vandrel::XPacerSenConfig)
