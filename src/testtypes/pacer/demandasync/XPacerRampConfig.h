#pragma once
// The editors of the asynchronous-mode and demand-mode pacemaker configurations: the input
// jacks (whose choice refills the load list), the load, the brand, the rate and amplitude to
// set on the pacemaker, the stepped ECG simulation (starting and ending rate and seconds per
// step on sliders mirrored in read-only boxes, the step amount) and the test-guide settings.
// Every edit is written straight into the configuration and reported to the host as "Change".
#include <memory>
#include <vector>

#include "testtypes/pacer/common/XPacerEditorFrame.h"

namespace vandrel {

class CConfigPacerRamp;
class CConfigPacerAsync;
class CConfigPacerDem;

class XPacerRampConfig : public XPacerEditorFrame {
public:
    // The asynchronous editor fills the rate and amplitude first and sets its settings frame's
    // font; the demand editor fills them after the lists.
    struct Design {
        const char* SettingsFrame;  // "fraPacerAsync"
        bool RateFirst;
        bool SettingsFont;
        float Width, Height;
        float HelpTop;
        float LabelTrim;           // how much narrower the unit and list labels are
        float Bpm0Top, Bpm0Width;  // the auto-increment's unit label
    };

protected:
    explicit XPacerRampConfig(Design design);

    void CreateEditorControls() override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;
    bool LocksTestGuideSettingsLast() const override { return true; }

    // The configuration being edited (none before Initialize).
    virtual std::shared_ptr<CConfigPacerRamp> Ramp() const = 0;

private:
    Design mDesign;
    std::shared_ptr<ui::TextBox> txtStart, txtEnd, txtDuration, txtAutoInc;
    std::shared_ptr<ui::Slider> sldStart, sldEnd, sldDuration;
};

// The ramp editor of one configuration class.
template <class Config>
class XPacerRampEditor : public XConfigEditorOf<Config, XPacerRampConfig> {
protected:
    using XConfigEditorOf<Config, XPacerRampConfig>::XConfigEditorOf;

    std::shared_ptr<CConfigPacerRamp> Ramp() const override { return this->Configuration(); }
};

class XPacerAsyncConfig : public XPacerRampEditor<CConfigPacerAsync> {
public:
    XPacerAsyncConfig();
};

class XPacerDemConfig : public XPacerRampEditor<CConfigPacerDem> {
public:
    XPacerDemConfig();
};

}  // namespace vandrel
