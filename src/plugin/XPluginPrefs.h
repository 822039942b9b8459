#pragma once
// The preferences control of the plug-in's settings dialog: the pacemaker refractory time-out
// (seconds) and the comms time-out (milliseconds), each a value box with an up-down. Edits go
// straight into the settings object and are reported to the host as "Change"; they reach the
// registry when the host saves the settings.
#include <memory>

#include "host/ICallBack.h"
#include "host/ICustomControl.h"
#include "platform/ui/Control.h"

namespace ui {
class Label;
class PictureBox;
class TabStrip;
class UpDown;
}  // namespace ui

namespace vandrel {

class CVandrelK40Setup;

class XPluginPrefs : public ui::Control, public tessig::ICustomControl {
public:
    // ICustomControl
    std::shared_ptr<tessig::ICallBack> CallBack() override { return mCallBack; }
    void SetCallBack(const std::shared_ptr<tessig::ICallBack>& callBack) override { mCallBack = callBack; }
    int32_t hWnd() override { return ui::Control::hWnd(); }
    bool Visible() override { return ui::Control::Visible(); }
    void SetVisible(bool visible) override { ui::Control::SetVisible(visible); }
    bool Locked() override { return mfLocked; }
    void SetLocked(bool fLocked) override;
    // Shows the settings object's values, read afresh from the registry.
    void Initialize(const com::Variant& vInData) override;
    void Refresh() override {}
    void SetFocus() override;

    // The controls, as an operator (or a test) reaches them.
    const std::shared_ptr<ui::TabStrip>& TabStrip() const { return tbsTabStrip; }
    const std::shared_ptr<ui::Label>& CommsBox() const { return lblComms; }
    const std::shared_ptr<ui::UpDown>& CommsUpDown() const { return updCommTimeOut; }
    const std::shared_ptr<ui::Label>& PacerRefBox() const { return lblPacerRefTimeout; }
    const std::shared_ptr<ui::UpDown>& PacerRefUpDown() const { return updPacerRef; }

protected:
    void CreateControls() override;

private:
    void CommsChanged();
    void PacerRefChanged();
    void ReportChange();

    std::shared_ptr<ui::TabStrip> tbsTabStrip;
    std::shared_ptr<ui::PictureBox> pboPictureBoxes;
    std::shared_ptr<ui::Label> lblTitle;
    std::shared_ptr<ui::Label> lblPacerRefTitle;
    std::shared_ptr<ui::Label> lblPacerRefTimeout;
    std::shared_ptr<ui::UpDown> updPacerRef;
    std::shared_ptr<ui::Label> lblSeconds;
    std::shared_ptr<ui::Label> lblCommsTitle;
    std::shared_ptr<ui::Label> lblComms;
    std::shared_ptr<ui::UpDown> updCommTimeOut;
    std::shared_ptr<ui::Label> lblMs;

    std::shared_ptr<CVandrelK40Setup> mSettings;
    std::shared_ptr<tessig::ICallBack> mCallBack;
    bool mfLocked = false;
    bool mfCreating = false;
    bool mfLoading = false;
};

}  // namespace vandrel
