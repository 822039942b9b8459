/*
 * Builds and drives the interactive pacing editor. CreateEditorControls places the controls, fills
 * the wave and amplitude lists and binds every control to a setter of the configuration, and
 * FillControls then shows the stored values. WaveChosen shows the rate controls only for demand
 * pacing. IndefiniteClicked switches the duration between 0 and the slider's time. The text boxes
 * are locked and only mirror their sliders, so each value reaches the configuration through the
 * box's change handler.
 */
#include "testtypes/pacer/interactive/XPacerIntConfig.h"

#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/pacer/common/PacerSettings.h"
#include "testtypes/pacer/interactive/CConfigPacerInt.h"

namespace vandrel {
namespace {

constexpr float kWidth = 9795;
constexpr float kHeight = 3645;
constexpr float kMinimumHeight = 2055;

}  // namespace

// The width, height and minimum height above go to the editor base unchanged.
XPacerIntConfig::XPacerIntConfig() : XConfigEditorOf(kWidth, kHeight, kMinimumHeight) {}

void XPacerIntConfig::CreateEditorControls() {
    auto& top = Controls();
    // The setup frame holds every pacing control, and the rest of the form lies beside it.
    fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, 6975, 2895);
    auto& setup = fraSetup->Controls();
    Place<ui::Label>(setup, "lblArrType", 120, 240, 2655, 255, CConfigPacerInt::kResponseWaveLabel);
    cboArrType = Place<ui::ComboBox>(setup, "cboArrType", 120, 525, 2055, 315);
    Place<ui::Label>(setup, "lblECGAmplitude", 120, 1185, 1935, 225, "20082::ECG Amplitude");
    cboECGAmplitude = Place<ui::ComboBox>(setup, "cboECGAmplitude", 120, 1500, 1095, 315);
    Place<ui::Label>(setup, "lblmV", 1275, 1560, 615, 255, "20203::mV");
    Place<ui::Label>(setup, "lblDuration", 3000, 240, 975, 255, "20089::Duration");
    chkIndefinite = Place<ui::CheckBox>(setup, "chkIndefinite", 3840, 240, 1335, 255, "20090::Indefinite");
    txtDuration = Place<ui::TextBox>(setup, "txtDuration", 5160, 220, 615, 295);
    Place<ui::Label>(setup, "lblSeconds", 5835, 240, 375, 255, "20201::s");
    sldDuration = PlaceSlider(setup, "sldDuration", 2880, 555, 3360, 495, 1, 60, 2, 1);
    Place<ui::Label>(setup, "lblThreshold", 3000, 1125, 2535, 255, "20567::Response Threshold");
    txtThreshold = Place<ui::TextBox>(setup, "txtThreshold", 5160, 1125, 615, 295);
    Place<ui::Label>(setup, "lbmA", 5835, 1155, 375, 255, "20204::mA");
    sldThreshold = PlaceSlider(setup, "sldThreshold", 2880, 1440, 3360, 495, 0, 25, 1, 0);
    lblRate = Place<ui::Label>(setup, "lblRate", 3000, 2000, 1095, 255, "20086::Rate");
    txtRate = Place<ui::TextBox>(setup, "txtRate", 4200, 1965, 735, 295);
    lblBPM = Place<ui::Label>(setup, "lblBPM", 5025, 1995, 495, 255, "20211::BPM");
    sldRate = PlaceSlider(setup, "sldRate", 2925, 2280, 3360, 495, 30, 360, 10, 30);
    txtDuration->SetText("7");
    txtThreshold->SetText("30");
    txtRate->SetText("30");
    for (const auto& box : {txtDuration, txtThreshold, txtRate}) {
        box->SetLocked(true);  // they only show their slider
        box->SetAlignment(ui::vbCenter);
    }
    AddTestGuideSettings(top, 7080, 0, 2655, 2895, 855);
    AddHelpText(top, "20155::Select Waveform type, wave threshold and duration setttings for pacer interactive test.",
                2910, 735);
    // Both frames are laid out together, the setup frame first.
    SetLayoutFrames({fraSetup, top.Item("fraTestGuideSettings")});

    // The combo lists translated names in ResponseWaves order. WaveChosen compares against the
    // translated demand name, and the configuration stores the translated text.
    for (const char* wave : CConfigPacerInt::ResponseWaves())
        cboArrType->AddItem(TranslateText(wave));
    FillEcgAmplitudes(*cboECGAmplitude);

    On(cboArrType, {"Click", "Change"}, [this](com::VariantArray&) { WaveChosen(); });
    // For example, "1,50" becomes "1.50" and is stored as 1.5. Text that does not parse leaves the
    // stored amplitude as it was.
    OnEdit(cboECGAmplitude, {"Click", "Change"}, [this] {
        std::string text = cboECGAmplitude->Text();
        // The list shows the user's decimal separator.
        for (char& ch : text)
            if (ch == ',') ch = '.';
        double value = 0;
        if (com::TryParseNumber(text, value)) Configuration()->SetAmplitude(static_cast<float>(value));
    });
    On(chkIndefinite, {"Click"}, [this](com::VariantArray&) { IndefiniteClicked(); });
    // Each box writes only what the configuration would load.
    OnNumberEdit(txtDuration, {"Change"}, "Duration",
                 [this](double value) { Configuration()->SetDuration(static_cast<int32_t>(value)); });
    // Like the other two boxes, the rate box writes the configuration only when its text parses as
    // a number.
    OnNumberEdit(txtRate, {"Change"}, "Rate", [this](double value) { Configuration()->SetRate(static_cast<int32_t>(value)); });
    OnNumberEdit(txtThreshold, {"Change"}, "Threshold",
                 [this](double value) { Configuration()->SetThreshold(static_cast<int32_t>(value)); });
    // Duration and rate show the slider position as it stands.
    auto plain = [](int32_t position) { return std::to_string(position); };
    BindSliderToText(sldDuration, txtDuration, plain);
    BindSliderToText(sldRate, txtRate, plain);
    // The threshold slider counts tens of mA.
    BindSliderToText(sldThreshold, txtThreshold, [](int32_t position) { return std::to_string(position * 10); });
    // Selecting all on focus lets a typed value replace the shown one.
    for (const auto& box : {txtDuration, txtThreshold, txtRate}) SelectAllOnFocus(box);
}

// Runs on Click and on Change, so typing in the combo updates the configuration too.
void XPacerIntConfig::WaveChosen() {
    std::string wave = cboArrType->Text();
    // Only demand pacing has a rate.
    bool demand = wave == TranslateText(CConfigPacerInt::kDemand);
    // These four controls hide together, so the rate and its label appear only for demand pacing.
    for (const auto& control : std::initializer_list<std::shared_ptr<ui::Control>>{txtRate, sldRate, lblBPM, lblRate})
        control->SetVisible(demand);
    // The combo's text, as shown, is what the configuration keeps.
    Edit([&] { Configuration()->SetArrType(wave); });
}

// Indefinite: the simulation runs until Stop (a duration of 0). Told to the host like every
// other edit, so that the change is kept; clearing it takes the slider's time again.
void XPacerIntConfig::IndefiniteClicked() {
    // A checked box greys and disables the duration controls, and clearing it enables them again.
    bool indefinite = chkIndefinite->Checked() == ui::vbChecked;
    txtDuration->SetBackColor(indefinite ? ui::vbButtonFace : ui::vbWindowBackground);
    txtDuration->SetEnabled(!indefinite);
    sldDuration->SetEnabled(!indefinite);
    if (indefinite) {
        Edit([this] { Configuration()->SetDuration(0); });
        return;
    }
    // Unchecking restores the slider's time. If the box already shows that text, setting it again
    // changes nothing, so the duration is written here through Edit instead.
    std::string shown = std::to_string(sldDuration->Position());
    if (txtDuration->Text() != shown) txtDuration->SetText(shown);  // its handler writes and notifies
    else Edit([this] { Configuration()->SetDuration(sldDuration->Position()); });
}

// Shows the stored values. The combo and amplitude list are set through ShowStored, and each
// slider is set before its text box.
void XPacerIntConfig::FillControls() {
    auto config = Configuration();
    ShowStored([&] { cboArrType->SetText(config->ArrType()); });
    ShowOnScale(*sldDuration, config->Duration());
    // A stored duration of 0 shows as Indefinite.
    if (config->Duration() == 0) chkIndefinite->SetChecked(ui::vbChecked);
    txtDuration->SetText(std::to_string(config->Duration()));
    ShowOnScale(*sldRate, config->Rate());
    ShowStored([&] { cboECGAmplitude->SetText(LocalNumberText(config->Amplitude(), "0.00")); });
    txtRate->SetText(std::to_string(config->Rate()));
    // The slider works in tens of mA, so a threshold of 14 becomes 1.4, which rounds to position
    // 1, while the box shows 14.
    ShowOnScale(*sldThreshold, com::ToLongRounded(config->Threshold() / 10.0));
    txtThreshold->SetText(std::to_string(config->Threshold()));
}

// The controls the editor base treats as this form's inputs.
std::vector<std::shared_ptr<ui::Control>> XPacerIntConfig::Inputs() {
    return {cboArrType, sldDuration, txtDuration, sldRate, txtRate, sldThreshold, txtThreshold, chkIndefinite,
            cboECGAmplitude};
}

// Input starts at the response wave.
std::shared_ptr<ui::Control> XPacerIntConfig::FirstInput() { return cboArrType; }

}  // namespace vandrel

// Registers the editor class under its prog id so it can be created by that name.
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPacerIntConfig", vandrel::XPacerIntConfig)
