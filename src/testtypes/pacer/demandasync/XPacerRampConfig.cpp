/*
 * Lays out and runs the ramp editors. CreateEditorControls places the list, DUT and ECG-simulation
 * controls in nested frames and wires each edit to a setter on the configuration that Ramp
 * returns. FillControls shows the stored values, and Inputs names the controls the editor frame
 * handles. The Design a subclass passes picks the frame name, the sizes, the label trims, the fill
 * order and whether the DUT frame gets its own font. Sliders feed the locked boxes beside them, so
 * each rate and duration change reaches the configuration through that box's handler.
 */
#include "testtypes/pacer/demandasync/XPacerRampConfig.h"

#include "platform/com/ClassTable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/pacer/common/PacerSettings.h"
#include "testtypes/pacer/demandasync/CConfigPacerRamp.h"

namespace vandrel {
namespace {

// Passed to the editor frame as its minimum height, next to each design's own width and height.
constexpr float kMinimumHeight = 2055;

}  // namespace

XPacerRampConfig::XPacerRampConfig(Design design)
    : XPacerEditorFrame(design.Width, design.Height, kMinimumHeight), mDesign(design) {}

// Asynchronous design: untrimmed labels, the DUT frame's font set, and rate and amplitude filled
// before the other controls.
XPacerAsyncConfig::XPacerAsyncConfig()
    : XPacerRampEditor({.SettingsFrame = "fraPacerAsync",
                        .RateFirst = true,
                        .SettingsFont = true,
                        .Width = 9210,
                        .Height = 4320,
                        .HelpTop = 3345,
                        .LabelTrim = 0,
                        .Bpm0Top = 2660,
                        .Bpm0Width = 615}) {}

// Demand design: labels 120 narrower, a wider auto-increment unit label, and rate and amplitude
// filled last.
XPacerDemConfig::XPacerDemConfig()
    : XPacerRampEditor({.SettingsFrame = "fraPacerDem",
                        .RateFirst = false,
                        .SettingsFont = false,
                        .Width = 9240,
                        .Height = 4275,
                        .HelpTop = 3300,
                        .LabelTrim = 120,
                        .Bpm0Top = 2655,
                        .Bpm0Width = 975}) {}

void XPacerRampConfig::CreateEditorControls() {
    auto& top = Controls();
    // The settings frame holds the three lists and the DUT and ECG frames; the test-guide settings
    // are added later at 6600, just right of its 6495 width.
    auto fraSettings = Place<ui::Frame>(top, mDesign.SettingsFrame, 0, 0, 6495, 3255);
    auto& settings = fraSettings->Controls();
    // LabelTrim narrows only the jacks, load, ohms and seconds labels; the brand label keeps its
    // width.
    Place<ui::Label>(settings, "lblInputJacks", 240, 120, 1695 - mDesign.LabelTrim, 255, kPacerJacksLabel);
    cboJacks = Place<ui::ComboBox>(settings, "cboInputJacks", 240, 350, 1215, 315);
    Place<ui::Label>(settings, "lblLoad", 240, 720, 1335 - mDesign.LabelTrim, 255, kPacerLoadLabel);
    cboLoad = Place<ui::ComboBox>(settings, "cboLoad", 240, 950, 1215, 315);
    Place<ui::Label>(settings, "lblOhms", 1500, 990, 855 - mDesign.LabelTrim, 255, "20210::Ohms");
    Place<ui::Label>(settings, "lblBrand", 240, 1320, 1575, 255, kPacerBrandLabel);
    cboBrand = Place<ui::ComboBox>(settings, "cboBrand", 240, 1530, 1575, 315);

    auto fraDutSettings = Place<ui::Frame>(settings, "fraDutSettings", 240, 2040, 2295, 1095);
    auto& dut = fraDutSettings->Controls();
    Place<ui::Label>(dut, "lblSettings", 120, 0, 1500, 195, "20108::DUT Settings");
    Place<ui::Label>(dut, "lblRate", 120, 360, 855, 255, "20086::Rate");
    txtRate = Place<ui::TextBox>(dut, "txtRate", 1080, 360, 615, 285);
    Place<ui::Label>(dut, "lblPPM", 1760, 375, 375, 255, "20205::PPM");
    Place<ui::Label>(dut, "lblAmplitude", 120, 720, 855, 255, "20096::Amplitude");
    txtAmplitude = Place<ui::TextBox>(dut, "txtAmplitude", 1080, 720, 615, 285);
    Place<ui::Label>(dut, "lblMilliAmp", 1760, 735, 375, 255, "20204::mA");
    // Right-aligned, unlike the centred ECG boxes below.
    for (const auto& box : {txtRate, txtAmplitude}) box->SetAlignment(ui::vbRightJustify);

    auto fraECGSimulation = Place<ui::Frame>(settings, "fraECGSimulation", 2640, 120, 3735, 3015);
    auto& ecg = fraECGSimulation->Controls();
    Place<ui::Label>(ecg, "lblECGSimulation", 120, 0, 1635, 195, "20114::ECG Simulation");
    Place<ui::Label>(ecg, "lblDuration", 270, 255, 1725, 255, "20115::Starting rate");
    txtStart = Place<ui::TextBox>(ecg, "txtStart", 2145, 225, 615, 285);
    Place<ui::Label>(ecg, "lblBPM1", 2820, 240, 615, 255, "20211::BPM");
    // The start and end sliders take identical scale arguments, so both rates come from the same
    // range; the duration slider below has its own.
    sldStart = PlaceSlider(ecg, "sldStart", 120, 480, 3465, 480, 10, 360, 10, 30);
    Place<ui::Label>(ecg, "Label1", 270, 975, 1725, 255, "20116::Ending rate");
    txtEnd = Place<ui::TextBox>(ecg, "txtEnd", 2145, 945, 615, 285);
    Place<ui::Label>(ecg, "lblBPM2", 2820, 960, 615, 255, "20211::BPM");
    sldEnd = PlaceSlider(ecg, "sldEnd", 120, 1200, 3465, 480, 10, 360, 10, 30);
    Place<ui::Label>(ecg, "Label2", 270, 1695, 1725, 255, "20117::Duration per step");
    txtDuration = Place<ui::TextBox>(ecg, "txtDuration", 2145, 1665, 615, 285);
    Place<ui::Label>(ecg, "lblSec", 2820, 1680, 615 - mDesign.LabelTrim, 255, "20201::s");
    sldDuration = PlaceSlider(ecg, "sldDuration", 120, 1920, 3465, 480, 1, 60, 2, 1);
    Place<ui::Label>(ecg, "lblAutoInc", 240, 2400, 3375, 255, "20118::Auto increment/ decrement amount");
    txtAutoInc = Place<ui::TextBox>(ecg, "txtAutoInc", 240, 2640, 615, 285);
    // Only this unit label's top and width come from the design.
    Place<ui::Label>(ecg, "lblBPM0", 930, mDesign.Bpm0Top, mDesign.Bpm0Width, 255, "20211::BPM");
    for (const auto& box : {txtStart, txtEnd, txtDuration, txtAutoInc}) box->SetAlignment(ui::vbCenter);
    // The three slider boxes only show their slider.
    for (const auto& box : {txtStart, txtEnd, txtDuration}) box->SetLocked(true);
    // Only the asynchronous design sets this font, and only on the DUT frame.
    if (mDesign.SettingsFont)
        fraDutSettings->SetFont(ui::Font{"MS Sans Serif", 8.0f, false, false});

    AddTestGuideSettings(top, 6600, 0, 2535, 3255, 735);
    AddHelpText(top,
                "20159::Select the input jacks and load to be used for the test. Specify the pacer rate and "
                "amplitude to be configured at the pacemaker. Also select the setup for the ECG simulation: If the "
                "Starting and the Ending rates are different, then the BPM will be incremented (or decremented) "
                "and run for additional iterations until the ending rate has been reached. The length of each "
                "iteration is determined by the 'Duration per step' entry.",
                mDesign.HelpTop, 975);
    // The test-guide frame is looked up by its name, so this call must follow
    // AddTestGuideSettings.
    SetLayoutFrames({fraSettings, top.Item("fraTestGuideSettings")});

    // The load goes through SetLoadFromEntry, so each mode turns the list text into its own kind
    // of load.
    ConnectPacerInput({.Jacks = [this](const std::string& jacks) { Ramp()->SetInputJacks(jacks); },
                       .Load = [this](const std::string& load) { Ramp()->SetLoadFromEntry(load); },
                       .Brand = [this](const std::string& brand) { Ramp()->SetBrand(brand); },
                       .Rate = [this](float rate) { Ramp()->SetRate(rate); },
                       .Amplitude = [this](float amplitude) { Ramp()->SetAmplitude(amplitude); }},
                      true);
    // A click into the step amount reads it again, as a change does. Each box writes only what
    // the configuration would load: an emptied step amount keeps the last one.
    OnNumberEdit(txtAutoInc, {"Change", "Click"}, "AutoIncDec",
                 [this](double value) { Ramp()->SetAutoIncDec(static_cast<int32_t>(value)); });
    // Only the step amount is typed into, since the three slider boxes are locked.
    AcceptDigitsOnly(txtAutoInc);
    // The cast drops any fraction: a box value of 7.9 stores 7.
    OnNumberEdit(txtStart, {"Change"}, "StartRate", [this](double value) { Ramp()->SetStartRate(static_cast<int32_t>(value)); });
    OnNumberEdit(txtEnd, {"Change"}, "EndRate", [this](double value) { Ramp()->SetEndRate(static_cast<int32_t>(value)); });
    OnNumberEdit(txtDuration, {"Change"}, "DurStep", [this](double value) { Ramp()->SetDurStep(static_cast<int32_t>(value)); });
    // A slider moved by the operator shows its position in its box, whose handler writes it.
    auto plain = [](int32_t position) { return std::to_string(position); };
    // Each binding turns the slider position into plain decimal text, so position 90 shows "90",
    // which the box's Change handler above then stores.
    BindSliderToText(sldStart, txtStart, plain);
    BindSliderToText(sldEnd, txtEnd, plain);
    BindSliderToText(sldDuration, txtDuration, plain);
    for (const auto& box : {txtStart, txtEnd, txtDuration, txtAutoInc}) SelectAllOnFocus(box);
}

// A stored value that a control cannot take (another language's name, a rate outside the
// slider) skips that control only, and is told to the host; the others are still shown.
void XPacerRampConfig::FillControls() {
    // Ramp is read once, and every lambda below fills from this same configuration.
    auto config = Ramp();
    // Slider first, then its box, for each of the three ramp values.
    auto slider = [&](ui::Slider& s, ui::TextBox& box, int32_t value) {
        ShowOnScale(s, value);
        box.SetText(std::to_string(value));
    };
    auto dut = [&] {
        txtRate->SetText(LocalNumberText(config->Rate()));
        txtAmplitude->SetText(LocalNumberText(config->Amplitude()));
    };
    // Design.RateFirst picks whether rate and amplitude are shown before the lists or after them
    // at the end.
    if (mDesign.RateFirst) dut();
    slider(*sldStart, *txtStart, config->StartRate());
    slider(*sldEnd, *txtEnd, config->EndRate());
    slider(*sldDuration, *txtDuration, config->DurStep());
    txtAutoInc->SetText(std::to_string(config->AutoIncDec()));
    // ShowStored wraps each list, so a name the list cannot take skips only that list.
    ShowStored([&] { cboJacks->SetText(config->InputJacks()); });
    ShowPacerLoad(config->LoadEntryText());  // a load the list lacks is added as not listed
    ShowStored([&] { cboBrand->SetText(config->Brand()); });
    if (!mDesign.RateFirst) dut();
}

// Twelve controls, each slider beside its box; labels and frames are left out.
std::vector<std::shared_ptr<ui::Control>> XPacerRampConfig::Inputs() {
    return {cboJacks, cboLoad,   cboBrand, txtRate,     txtAmplitude, sldStart,
            txtStart, sldEnd,    txtEnd,   sldDuration, txtDuration,  txtAutoInc};
}

}  // namespace vandrel

// Registers both editors in the class table under these names.
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPacerAsyncConfig", vandrel::XPacerAsyncConfig)
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPacerDemConfig", vandrel::XPacerDemConfig)
