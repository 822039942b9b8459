#pragma once
// The dialog container handed to the host whenever it asks an object for its dialog: a window
// that hosts exactly one editor or view created by ProgID, docks that control into a window of the
// host, and forwards the host's dialog calls to the control's ICustomControl. Never shown itself.
#include <memory>
#include <string>

#include "host/ICallBack.h"
#include "host/ICustomControl.h"
#include "model/IDialogContainer.h"
#include "platform/ui/ControlExtender.h"
#include "platform/ui/Window.h"

namespace vandrel {

class FDialogWrapper : public ui::Window, public IDialogContainer {
public:
    FDialogWrapper();

    // IDialogContainer: the control is hosted under the name "isc".
    std::shared_ptr<ui::ControlExtender> CreateSetupCtrl(const std::string& sSetupCtrl) override;

    // IDialog (Initialize is also the public one that the limit data calls).
    std::shared_ptr<tessig::ICallBack> CallBack() override;
    void SetCallBack(const std::shared_ptr<tessig::ICallBack>& callBack) override;
    bool IsDocked() override { return mfDocked; }
    bool Locked() override;
    void SetLocked(bool fLock) override;
    void Initialize(const com::Variant& vInData) override;
    void Hide() override;
    void Show(int32_t lMode) override;
    void Dock(int32_t hWndParent) override;
    void UnDock() override;
    void Unload() override;
    void Move(float rLeft, float rTop, float rWidth, float rHeight) override;
    void Refresh() override;
    void SetFocus() override;

protected:
    void OnGotFocus() override;

private:
    std::shared_ptr<ui::ControlExtender> isc;
    std::shared_ptr<tessig::ICustomControl> miscControl;
    bool mfDocked = false;
};

}  // namespace vandrel
