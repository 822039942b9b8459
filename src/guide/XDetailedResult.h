/*
 * Declares a control that the host can also drive through its custom-control interface. Handle and
 * visibility pass straight to the underlying control, while the callback and lock calls do
 * nothing: a callback handed in is dropped, CallBack yields null and Locked reports false whatever
 * SetLocked was given.
 */
#pragma once
// The read-only comment view of a result, hosted by a dialog container as the result's dialog.
#include <memory>

#include "host/ICustomControl.h"
#include "platform/ui/Control.h"

namespace vandrel {

class XDetailedResult : public ui::Control, public tessig::ICustomControl {
public:
    XDetailedResult();

    // ICustomControl
    std::shared_ptr<tessig::ICallBack> CallBack() override { return nullptr; }
    void SetCallBack(const std::shared_ptr<tessig::ICallBack>&) override {}
    int32_t hWnd() override { return ui::Control::hWnd(); }
    bool Visible() override { return ui::Control::Visible(); }
    void SetVisible(bool visible) override { ui::Control::SetVisible(visible); }
    bool Locked() override { return false; }
    void SetLocked(bool) override {}
    void Initialize(const com::Variant& vInData) override;
    void Refresh() override {}
    void SetFocus() override;

    void Move(float left, float top, float width, float height) override;

protected:
    void CreateControls() override;

private:
    void Layout();
};

}  // namespace vandrel
