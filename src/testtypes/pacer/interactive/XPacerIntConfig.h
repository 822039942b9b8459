#pragma once
// The editor of the interactive pacing configuration: the pacemaker response wave, the ECG
// amplitude, the simulation time (or Indefinite: until the operator stops), the response
// threshold and, for demand pacing only, the rate; plus the test-guide settings. Every edit is
// written straight into the configuration and reported to the host as "Change".
#include <memory>

#include "host/ICustomControl.h"
#include "platform/ui/Control.h"

namespace vandrel {

class CConfigPacerInt;

class XPacerIntConfig : public ui::Control, public tessig::ICustomControl {
public:
    XPacerIntConfig();
    ~XPacerIntConfig() override;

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
    void SetFocus() override;
    void Move(float left, float top, float width, float height) override;

    std::shared_ptr<CConfigPacerInt> Configuration() const;

protected:
    void CreateControls() override;

private:
    struct Impl;
    std::shared_ptr<Impl> mImpl;
};

}  // namespace vandrel
