/*
 * Builds the normal-sinus editor: an amplitude list, a rate slider with a box that echoes it, and
 * the duration group. The slider drives the box through BindSliderToText. The box's Change handler
 * writes the clamped rate into the configuration, guarded against re-entry. ShowSettings fills the
 * box, slider and list from the stored configuration.
 */
#include "testtypes/ecg/nsw/XNSWConfig.h"

#include <algorithm>

#include "platform/com/ClassTable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/ecg/nsw/CConfigNSW.h"

namespace vandrel {
namespace {

// The slider's range, 10 to 360 BPM, also bounds every typed rate.
constexpr int32_t kRateMin = 10;
constexpr int32_t kRateMax = 360;

}  // namespace

XNSWConfig::XNSWConfig()
    : XConfigEditorOf({.ContentName = "fraNSW",
                       .ContentWidth = 4095,
                       .DesignWidth = 6705,
                       .DesignHeight = 4185,
                       .HelpTextId = "20151::Select ECG settings and duration for the Normal Sinus Wave Test."}) {}

void XNSWConfig::CreateOwnControls(ui::ControlCollection& content) {
    Place<ui::Label>(content, "lblECGAmp", 225, 240, 1935, 255, "20082::ECG Amplitude");
    cboECGAmp = Place<ui::ComboBox>(content, "cboECGAmp", 225, 540, 1215, 315);
    cboECGAmp->SetStyle(ui::vbComboDropdownList);
    Place<ui::Label>(content, "lblMillVolt", 1485, 600, 375, 255, "20203::mV");
    Place<ui::Label>(content, "lblNSW", 225, 1230, 2250, 375, "20088::Normal Sinus Waveform");
    txtNSWRate = Place<ui::TextBox>(content, "txtNSWRate", 2400, 1200, 615, 295);
    txtNSWRate->SetAlignment(ui::vbCenter);
    txtNSWRate->SetLocked(true);  // the slider sets it
    Place<ui::Label>(content, "lblBPM", 3075, 1245, 495, 255, "20211::BPM");
    sldNSWRate = Place<ui::Slider>(content, "sldNSWRate", 120, 1530, 3495, 495);
    sldNSWRate->SetMax(kRateMax);
    sldNSWRate->SetMin(kRateMin);
    sldNSWRate->SetTickFrequency(10);
    // The slider starts at its minimum until ShowSettings moves it to the stored rate.
    sldNSWRate->SetValue(com::Variant(kRateMin));
    // Passing true adds the Indefinite check to the duration group.
    CreateDurationGroup(content, 225, 2280, true);

    AddAmplitudeList(cboECGAmp, [this](float amplitude) { Configuration()->SetECGAmplitude(amplitude); });
    BindSliderToText(sldNSWRate, txtNSWRate, [](int32_t position) { return std::to_string(position); });
    On(txtNSWRate, {"Change"}, [this](com::VariantArray&) { RateBoxChanged(); });
    SelectAllOnFocus(txtNSWRate);
}

// The box never moves the slider. A typed rate is kept within the slider's range: the box
// takes any digits once the editor was unlocked, and the analyzer simulates no rate beyond it.
void XNSWConfig::RateBoxChanged() {
    if (mfInChange) return;
    // The flag is set while the rate is written, so a Change raised meanwhile returns at once
    // instead of writing again.
    mfInChange = true;
    // A typed 400 is stored as 360, and a text with no leading number reads as 0 and is stored as
    // 10.
    Edit([this] { Configuration()->SetRate(BoxNumberWithin(txtNSWRate->Text(), kRateMin, kRateMax)); });
    mfInChange = false;
}

void XNSWConfig::SetLocked(bool fLock) {
    // The lock state is read before the base call updates it, so the rate box follows only an
    // actual change and repeated calls leave it alone.
    bool changes = fLock != Locked();
    XEcgConfigFrame::SetLocked(fLock);
    if (changes) txtNSWRate->SetLocked(fLock);
}

// A stored rate outside the slider's range: the box shows it, the slider its nearest end.
void XNSWConfig::ShowSettings() {
    txtNSWRate->SetText(std::to_string(Configuration()->Rate()));
    // For a stored rate of 400, the box shows 400 while the slider sits at 360.
    sldNSWRate->SetValue(com::Variant(std::clamp(Configuration()->Rate(), kRateMin, kRateMax)));
    ShowStored([&] { ShowAmplitude(*cboECGAmp, Configuration()->ECGAmplitude()); });
}

std::vector<std::shared_ptr<ui::Control>> XNSWConfig::OwnInputs() { return {cboECGAmp, sldNSWRate, txtNSWRate}; }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XNSWConfig", vandrel::XNSWConfig)
