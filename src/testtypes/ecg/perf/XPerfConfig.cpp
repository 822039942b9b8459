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
    : XEcgConfigFrame({"fraPerformance", 6000, 9500, 4560,
                       "20162::Select the ECG amplitude, the performance wave and the duration for the performance "
                       "wave test."}) {}

void XPerfConfig::CreateOwnControls(ui::ControlCollection& content) {
    Place<ui::Label>(content, "lblECGAmp", 240, 240, 1815, 255, "20082::ECG Amplitude");
    cboECGAmp = Place<ui::ComboBox>(content, "cboECGAmp", 240, 600, 1215, 315);
    cboECGAmp->SetStyle(ui::vbComboDropdownList);
    Place<ui::Label>(content, "lblMillVolt", 1560, 630, 495, 255, "20203::mV");
    Place<ui::Label>(content, "lblWaveType", 240, 1080, 2055, 255, "20083::ECG Waveform");
    lstWaveType = Place<ui::ListBox>(content, "lstWaveType", 240, 1440, 2535, 2700);
    lstWaveType->SetStyle(ui::vbListBoxCheckbox);
    CreateDurationGroup(content, 2880, 240, true);
    FillLists();

    On(cboECGAmp, {"Click"}, [this](com::VariantArray&) {
        Edit([this] {
            double value;
            if (ReadLocalNumber(cboECGAmp->Text(), value)) mConfig->SetECGAmplitude(static_cast<float>(value));
        });
    });
    On(lstWaveType, {"ItemCheck"}, [this](com::VariantArray& arguments) {
        int32_t item = -1;
        com::IgnoreErrors([&] { item = arguments.at(0).ToLong(); });
        WaveChecked(item);
    });
}

void XPerfConfig::FillLists() {
    bool loading = SetLoading(true);
    com::IgnoreErrors([&] {
        for (int step = 1; step <= 9; ++step) cboECGAmp->AddItem(FormatLocal(step * 0.05, "0.00"));
        for (int step = 1; step <= 10; ++step) cboECGAmp->AddItem(FormatLocal(step * 0.5, "0.00"));
    });
    com::IgnoreErrors([&] {
        for (const auto& wave : PerfWaves()) lstWaveType->AddItem(TranslateText(wave.Name));
    });
    SetLoading(loading);
}

void XPerfConfig::CheckOnly(int32_t item) {
    bool wasChecking = mfChecking;
    mfChecking = true;
    com::IgnoreErrors([&] {
        for (int32_t i = 0; i < lstWaveType->ListCount(); ++i) lstWaveType->SetSelected(i, i == item);
    });
    mfChecking = wasChecking;
}

// Exactly one wave stays checked: a check moves to the checked entry, and unchecking the
// checked one checks it again.
void XPerfConfig::WaveChecked(int32_t item) {
    if (mfChecking || item < 0 || item >= lstWaveType->ListCount()) return;
    CheckOnly(item);
    if (Loading() || !mConfig) return;
    Edit([this, item] { mConfig->SetWaveType(kFirstPerfWave + item); });
}

bool XPerfConfig::TakeConfiguration(const com::Variant& data) { return TakeAs(data, mConfig); }

std::shared_ptr<CConfigFrame> XPerfConfig::EditedConfiguration() const { return mConfig; }

// A stored code outside the table checks no wave: the operator sees that none is chosen.
void XPerfConfig::ShowSettings() {
    com::IgnoreErrors([&] { cboECGAmp->SetText(FormatLocal(mConfig->ECGAmplitude(), "0.00")); });
    const PerfWave* wave = FindPerfWave(mConfig->WaveType());
    CheckOnly(wave ? mConfig->WaveType() - kFirstPerfWave : -1);
}

std::vector<std::shared_ptr<ui::Control>> XPerfConfig::OwnInputs() { return {lstWaveType, cboECGAmp}; }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPerfConfig", vandrel::XPerfConfig)
