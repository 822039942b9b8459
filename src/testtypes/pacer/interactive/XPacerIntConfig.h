#pragma once
// The editor of the interactive pacing configuration: the pacemaker response wave, the ECG
// amplitude, the simulation time (or Indefinite: until the operator stops), the response
// threshold and, for demand pacing only, the rate; plus the test-guide settings. Every edit is
// written straight into the configuration and reported to the host as "Change".
#include <memory>
#include <vector>

#include "testtypes/frame/XConfigEditorFrame.h"

namespace ui {
class CheckBox;
}

namespace vandrel {

class CConfigPacerInt;

class XPacerIntConfig : public XConfigEditorOf<CConfigPacerInt> {
public:
    XPacerIntConfig();

protected:
    void CreateEditorControls() override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;
    std::shared_ptr<ui::Control> FirstInput() override;

private:
    void WaveChosen();
    void IndefiniteClicked();

    std::shared_ptr<ui::Frame> fraSetup;
    std::shared_ptr<ui::ComboBox> cboArrType, cboECGAmplitude;
    std::shared_ptr<ui::CheckBox> chkIndefinite;
    std::shared_ptr<ui::TextBox> txtDuration, txtThreshold, txtRate;
    std::shared_ptr<ui::Slider> sldDuration, sldThreshold, sldRate;
    std::shared_ptr<ui::Label> lblRate, lblBPM;
};

}  // namespace vandrel
