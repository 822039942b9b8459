/*
 * Builds the noise-immunity editor's three drop-down lists and fills them with fixed entries. Each
 * choice is written into the configuration as an edit, and a stored configuration is shown back in
 * the lists. CreateOwnControls places and fills the lists before hooking their Click and Change
 * events. ShowSettings reads the configuration back one list at a time.
 */
#include "testtypes/ecg/noise/XNoiseConfig.h"

#include "model/ValueFormat.h"
#include "testtypes/frame/PlugInTexts.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "testtypes/ecg/noise/CConfigNoise.h"

namespace vandrel {

XNoiseConfig::XNoiseConfig()
    : XConfigEditorOf({.ContentName = "fraPacerNoise",
                       .ContentWidth = 4200,
                       .DesignWidth = 6450,
                       .DesignHeight = 4395,
                       .HelpTextId =
                           "20161::Select for the Noise amplitude, line frequency and ecg wave settings for ECG Noise "
                           "immunity test."}) {}

void XNoiseConfig::CreateOwnControls(ui::ControlCollection& content) {
    Place<ui::Label>(content, "lblNoiseAmp", 240, 240, 1935, 255, "20111::Noise Amplitude");
    cboNoiseAmp = Place<ui::ComboBox>(content, "cboNoiseAmp", 240, 600, 1215, 315);
    Place<ui::Label>(content, "lblMilliVolt", 1560, 600, 855, 255, "20203::mV");
    Place<ui::Label>(content, "lblLineFreq", 240, 1080, 2055, 375, "20112::Line Frequency");
    cboLineFreq = Place<ui::ComboBox>(content, "cboLineFreq", 240, 1440, 1215, 315);
    Place<ui::Label>(content, "lblHz", 1560, 1440, 975, 255, "20212::Hz");
    Place<ui::Label>(content, "lblECGWave", 240, 1920, 1695, 255, "20113::ECG Wave");
    cboECGWave = Place<ui::ComboBox>(content, "cboECGWave", 240, 2280, 1215, 315);
    // The dropdown-list style makes each list pick-only, so the handlers below read entry texts.
    for (const auto& list : {cboNoiseAmp, cboLineFreq, cboECGWave}) list->SetStyle(ui::vbComboDropdownList);
    FillLists();

    On(cboNoiseAmp, {"Click", "Change"}, [this](com::VariantArray&) {
        Edit([this] {
            double value;
            // A text that does not read as a number in the user's locale leaves the stored
            // amplitude as it was.
            if (ReadLocalNumber(cboNoiseAmp->Text(), value)) Configuration()->SetNoiseAmp(static_cast<float>(value));
        });
    });
    On(cboLineFreq, {"Click", "Change"},
       [this](com::VariantArray&) { Edit([this] { Configuration()->SetLineFreq(BoxNumber(cboLineFreq->Text())); }); });
    On(cboECGWave, {"Click", "Change"},
       [this](com::VariantArray&) { Edit([this] { Configuration()->SetECGWave(cboECGWave->Text()); }); });
}

void XNoiseConfig::FillLists() {
    // Raises the loading flag while entries are added and restores its earlier value afterwards,
    // so a caller that was already loading stays loading.
    bool loading = SetLoading(true);
    // Adds twenty-one entries, 0.0 to 10.0 by 0.5, in the locale's decimal form: half 3 gives 1.5.
    for (int half = 0; half <= 20; ++half) cboNoiseAmp->AddItem(FormatLocal(half * 0.5, "0.0"));
    cboLineFreq->AddItem("50");
    cboLineFreq->AddItem("60");
    cboECGWave->AddItem(TranslateText(CConfigNoise::kOn));
    cboECGWave->AddItem(TranslateText(CConfigNoise::kOff));
    SetLoading(loading);
}

// A stored value that no entry shows (another amplitude, frequency or language) leaves its list
// as it was, and is told to the host; the other lists are still shown.
void XNoiseConfig::ShowSettings() {
    ShowStored([&] { cboNoiseAmp->SetText(FormatLocal(Configuration()->NoiseAmp(), "0.0")); });
    ShowStored([&] { cboLineFreq->SetText(std::to_string(Configuration()->LineFreq())); });
    ShowStored([&] {
        // Going through ECGWaveOn lets a value stored in another language still pick the current
        // language's matching entry.
        cboECGWave->SetText(TranslateText(Configuration()->ECGWaveOn() ? CConfigNoise::kOn : CConfigNoise::kOff));
    });
}

std::vector<std::shared_ptr<ui::Control>> XNoiseConfig::OwnInputs() { return {cboECGWave, cboLineFreq, cboNoiseAmp}; }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XNoiseConfig", vandrel::XNoiseConfig)
