#pragma once
// The editors of the asynchronous-mode and demand-mode pacemaker configurations: the input
// jacks (whose choice refills the load list), the load, the brand, the rate and amplitude to
// set on the pacemaker, the stepped ECG simulation (starting and ending rate and seconds per
// step on sliders mirrored in read-only boxes, the step amount) and the test-guide settings.
// Every edit is written straight into the configuration and reported to the host as "Change".
#include <memory>

#include "host/ICustomControl.h"
#include "platform/ui/Control.h"

namespace ui {
class ComboBox;
class Slider;
class TextBox;
}  // namespace ui

namespace tessig {
class XTestGuideSettings;
}

namespace vandrel {

class CConfigPacerRamp;

class XPacerRampConfig : public ui::Control, public tessig::ICustomControl {
public:
    ~XPacerRampConfig() override;

    // ICustomControl
    std::shared_ptr<tessig::ICallBack> CallBack() override;
    void SetCallBack(const std::shared_ptr<tessig::ICallBack>& icbPipe) override;
    int32_t hWnd() override { return ui::Control::hWnd(); }
    bool Visible() override { return ui::Control::Visible(); }
    void SetVisible(bool visible) override { ui::Control::SetVisible(visible); }
    bool Locked() override;
    void SetLocked(bool fLock) override;
    void Initialize(const com::Variant& vInData) override;
    void Refresh() override {}
    void SetFocus() override {}
    void Move(float left, float top, float width, float height) override;

    std::shared_ptr<CConfigPacerRamp> Configuration() const;

protected:
    // The asynchronous editor fills the rate and amplitude first and sets its settings frame's
    // font; the demand editor fills them after the lists.
    struct Design {
        const char* SettingsFrame;  // "fraPacerAsync"
        bool RateFirst;
        bool SettingsFont;
        float Width, Height;
    };
    explicit XPacerRampConfig(Design design);
    void CreateControls() override;

private:
    struct Impl;
    std::shared_ptr<Impl> mImpl;
};

class XPacerAsyncConfig : public XPacerRampConfig {
public:
    XPacerAsyncConfig();
};

class XPacerDemConfig : public XPacerRampConfig {
public:
    XPacerDemConfig();
};

}  // namespace vandrel
