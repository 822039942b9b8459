#pragma once
// The editor of a noise-immunity configuration: the noise amplitude, the line frequency and
// whether the ECG wave runs under the noise, each from a list. No duration: the noise lasts
// until Stop.
#include <memory>

#include "testtypes/ecg/common/XEcgConfigFrame.h"

namespace ui {
class ComboBox;
}

namespace vandrel {

class CConfigNoise;

class XNoiseConfig : public XConfigEditorOf<CConfigNoise, XEcgConfigFrame> {
public:
    XNoiseConfig();
    std::shared_ptr<ui::ComboBox> NoiseAmpList() const { return cboNoiseAmp; }
    std::shared_ptr<ui::ComboBox> LineFreqList() const { return cboLineFreq; }
    std::shared_ptr<ui::ComboBox> ECGWaveList() const { return cboECGWave; }

protected:
    void CreateOwnControls(ui::ControlCollection& content) override;
    void ShowSettings() override;
    std::vector<std::shared_ptr<ui::Control>> OwnInputs() override;

private:
    void FillLists();
    std::shared_ptr<ui::ComboBox> cboNoiseAmp, cboLineFreq, cboECGWave;
};

}  // namespace vandrel
