#pragma once
// The editor of an arrhythmia configuration: the arrhythmia in two steps (a group, then one
// arrhythmia of the group in a check list), the ECG amplitude, the duration, and for the
// arrhythmias that take them the Mono VTach rate, the Poly VTach type and the atrial and
// ventricular pacing pulses. What it shows is what the configuration holds.
#include <memory>

#include "testtypes/ecg/common/XEcgConfigFrame.h"

namespace ui {
class ComboBox;
class Frame;
class Label;
class ListBox;
class OptionButton;
class Slider;
class TextBox;
}  // namespace ui

namespace vandrel {

class CConfigArr;

class XArrConfig : public XConfigEditorOf<CConfigArr, XEcgConfigFrame> {
public:
    XArrConfig();
    // The check list takes the height of the frames.
    void Move(float left, float top, float width, float height) override;

    // One chamber's pulse controls.
    struct PulseControls {
        std::shared_ptr<ui::Frame> Frame;
        std::shared_ptr<ui::ComboBox> Width, Amplitude;
        std::shared_ptr<ui::OptionButton> Positive, Negative;
    };
    std::shared_ptr<ui::ComboBox> GroupList() const { return cboArrhythmia; }
    std::shared_ptr<ui::ListBox> ArrhythmiaList() const { return lstArrType; }
    std::shared_ptr<ui::ComboBox> AmplitudeList() const { return cboECGAmp; }
    std::shared_ptr<ui::Slider> RateSlider() const { return sldRate; }
    std::shared_ptr<ui::TextBox> RateBox() const { return txtRate; }
    std::shared_ptr<ui::ComboBox> PolyVTachList() const { return cboPolyVtach; }
    const PulseControls& Atrial() const { return mAtrial; }
    const PulseControls& Ventricular() const { return mVentricular; }

protected:
    void CreateOwnControls(ui::ControlCollection& content) override;
    void ShowSettings() override;
    std::vector<std::shared_ptr<ui::Control>> OwnInputs() override;

private:
    PulseControls CreatePulse(ui::ControlCollection& content, const char* chamber, float left);
    void FillLists();
    void GroupChosen();
    void ArrhythmiaChecked(int32_t item);
    void HideOptionalControls();
    // Shows the controls that the code takes, with the values the configuration holds.
    void ShowOptionalControls(int32_t code);
    void ShowPulse(const PulseControls& pulse, float width, float amplitude, bool positive);
    void RateSlid();
    int32_t GroupIndex() const;

    bool mfKeepArrType = false;
    bool mfChecking = false;  // the check handler re-marks the list
    std::shared_ptr<ui::ComboBox> cboArrhythmia, cboECGAmp, cboPolyVtach;
    std::shared_ptr<ui::ListBox> lstArrType;
    std::shared_ptr<ui::Label> lblRate, lblBPM, lblPolyVtach;
    std::shared_ptr<ui::TextBox> txtRate;
    std::shared_ptr<ui::Slider> sldRate;
    PulseControls mAtrial, mVentricular;
};

}  // namespace vandrel
