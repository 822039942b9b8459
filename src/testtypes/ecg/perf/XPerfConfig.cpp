/*
 * Builds the performance-wave editor and keeps its check list in step with the configuration's
 * wave code. The list is filled from the wave table in code order, so an entry's position plus
 * kFirstPerfWave is its code. Operator checks go through WaveChecked, which re-marks the list
 * through CheckOnly before it stores the code; ShowSettings marks the list from the stored code.
 */
#include "testtypes/ecg/perf/XPerfConfig.h"

#include "model/ValueFormat.h"
#include "testtypes/frame/PlugInTexts.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "testtypes/ecg/perf/CConfigPerf.h"
#include "testtypes/ecg/perf/PerfWaves.h"

namespace vandrel {

XPerfConfig::XPerfConfig()
    : XConfigEditorOf(
          {.ContentName = "fraPerformance",
           .ContentWidth = 6375,
           .DesignWidth = 9660,
           .DesignHeight = 4770,
           .HelpTextId = "20153::Select the type of waveform and desired duration of the Performance Wave Test."}) {}

void XPerfConfig::CreateOwnControls(ui::ControlCollection& content) {
    Place<ui::Label>(content, "lblECGAmp", 225, 240, 1935, 255, "20082::ECG Amplitude");
    cboECGAmp = Place<ui::ComboBox>(content, "cboECGAmp", 225, 600, 1215, 315);
    cboECGAmp->SetStyle(ui::vbComboDropdownList);
    Place<ui::Label>(content, "lblMillVolt", 1500, 630, 615, 255, "20203::mV");
    Place<ui::Label>(content, "lblPerformance", 225, 1080, 2055, 255, "20100::Performance Wave");
    lstPerformance = Place<ui::ListBox>(content, "lstPerformance", 225, 1680, 2175, 1185);
    lstPerformance->SetStyle(ui::vbListBoxCheckbox);
    CreateDurationGroup(content, 2640, 240, true);
    // The callback stores a chosen amplitude in the configuration.
    AddAmplitudeList(cboECGAmp, [this](float amplitude) { Configuration()->SetECGAmplitude(amplitude); });
    FillLists();

    On(lstPerformance, {"ItemCheck"}, [this](com::VariantArray& arguments) {
        // An event without arguments passes -1, which WaveChecked ignores.
        WaveChecked(arguments.empty() ? -1 : arguments[0].ToLong());
    });
}

void XPerfConfig::FillLists() {
    // While loading is set, WaveChecked stores no code; afterwards the earlier loading state is
    // restored rather than cleared.
    bool loading = SetLoading(true);
    for (const auto& wave : PerfWaves()) lstPerformance->AddItem(TranslateText(wave.Name));
    SetLoading(loading);
}

void XPerfConfig::CheckOnly(int32_t item) {
    bool wasChecking = mfChecking;
    // While the flag is set, WaveChecked ignores any ItemCheck raised by the re-marking below; the
    // earlier value is restored so that nested calls keep it.
    mfChecking = true;
    for (int32_t i = 0; i < lstPerformance->ListCount(); ++i) lstPerformance->SetSelected(i, i == item);
    mfChecking = wasChecking;
}

// Exactly one wave stays checked: a check moves to the checked entry, and unchecking the
// checked one checks it again. The host hears of the edit twice, before the new code is stored
// and after it.
void XPerfConfig::WaveChecked(int32_t item) {
    if (mfChecking || item < 0 || item >= lstPerformance->ListCount()) return;
    CheckOnly(item);
    if (Loading() || !Configuration()) return;
    Notify();
    // Item 3, for example, stores code 203 ("Pulse 60 BPM").
    Edit([this, item] { Configuration()->SetWaveType(kFirstPerfWave + item); });
}

// A stored code outside the table checks no wave: the operator sees that none is chosen.
void XPerfConfig::ShowSettings() {
    ShowStored([&] { ShowAmplitude(*cboECGAmp, Configuration()->ECGAmplitude()); });
    const PerfWave* wave = FindPerfWave(Configuration()->WaveType());
    // Subtracts only after FindPerfWave has found the wave, so the position lies between 0 and 14;
    // -1 clears every check.
    CheckOnly(wave ? Configuration()->WaveType() - kFirstPerfWave : -1);
}

std::vector<std::shared_ptr<ui::Control>> XPerfConfig::OwnInputs() { return {lstPerformance, cboECGAmp}; }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPerfConfig", vandrel::XPerfConfig)
