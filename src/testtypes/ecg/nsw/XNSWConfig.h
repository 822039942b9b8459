#pragma once
// The editor of a normal-sinus configuration: the ECG amplitude from a list, the heart rate on
// a slider with its box, and the simulation time (the duration group).
#include <memory>

#include "testtypes/ecg/common/XEcgConfigFrame.h"

namespace ui {
class ComboBox;
}

namespace vandrel {

class CConfigNSW;

class XNSWConfig : public XConfigEditorOf<CConfigNSW, XEcgConfigFrame> {
public:
    XNSWConfig();
    // The rate box is read-only until the editor has been locked and unlocked again.
    void SetLocked(bool fLock) override;

    std::shared_ptr<ui::ComboBox> AmplitudeList() const { return cboECGAmp; }
    std::shared_ptr<ui::TextBox> RateBox() const { return txtNSWRate; }
    std::shared_ptr<ui::Slider> RateSlider() const { return sldNSWRate; }

protected:
    void CreateOwnControls(ui::ControlCollection& content) override;
    void ShowSettings() override;
    std::vector<std::shared_ptr<ui::Control>> OwnInputs() override;

private:
    void RateBoxChanged();

    bool mfInChange = false;
    std::shared_ptr<ui::ComboBox> cboECGAmp;
    std::shared_ptr<ui::TextBox> txtNSWRate;
    std::shared_ptr<ui::Slider> sldNSWRate;
};

}  // namespace vandrel
