#pragma once
// The editor of an energy configuration, hosted by the configuration's dialog: the preset
// energy, the ECG simulation before and after the shock, the load and the test-guide settings.
// Every edit is written straight into the configuration and reported to the host as "Change".
#include <memory>

#include "host/ICustomControl.h"
#include "platform/ui/Control.h"

namespace vandrel {

class CConfigEnergy;

class XEnergyConfig : public ui::Control, public tessig::ICustomControl {
public:
    XEnergyConfig();
    ~XEnergyConfig() override;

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

    // The configuration being edited (none before Initialize).
    std::shared_ptr<CConfigEnergy> Configuration() const;

protected:
    void CreateControls() override;

private:
    struct Impl;
    std::shared_ptr<Impl> mImpl;
};

}  // namespace vandrel
