#include "guide/FDialogWrapper.h"

#include "model/ReportErrors.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Error.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/WindowHandles.h"

namespace vandrel {
namespace {

constexpr const char* kSource = "TessigVandrelK40Test.FDialogWrapper";

}  // namespace

FDialogWrapper::FDialogWrapper() {
    SetCaption("CTestGroup setup");
    ui::Window::Move(0, 0, 7035, 3705);
}

std::shared_ptr<ui::ControlExtender> FDialogWrapper::CreateSetupCtrl(const std::string& sSetupCtrl) {
    if (sSetupCtrl.empty()) return isc;
    std::shared_ptr<ui::ControlExtender> added;
    // A ProgID that cannot be created, or a second control (the name "isc" is taken), ends the
    // call with none; the container keeps what it had, and the host hears why the dialog is empty.
    if (!ReportErrors(kSource, [&] { added = Controls().Add(sSetupCtrl, "isc"); })) return nullptr;
    isc = added;
    // A control without ICustomControl stays hosted, but no call is forwarded to it.
    miscControl = com::QueryInterface<tessig::ICustomControl>(isc->Object());
    return isc;
}

// The hosted control is an editor or view of whichever library made it. The two questions the
// host asks it have a default answer when it cannot tell: none, and not locked.
std::shared_ptr<tessig::ICallBack> FDialogWrapper::CallBack() {
    std::shared_ptr<tessig::ICallBack> callBack;
    if (miscControl) com::IgnoreErrors([&] { callBack = miscControl->CallBack(); });
    return callBack;
}

bool FDialogWrapper::Locked() {
    bool locked = false;
    if (miscControl) com::IgnoreErrors([&] { locked = miscControl->Locked(); });
    return locked;
}

// What the host hands on changes the editor: one that refuses its data, its lock or the host's
// callback shows or keeps something else than the host believes, so the host hears of it.
void FDialogWrapper::SetCallBack(const std::shared_ptr<tessig::ICallBack>& callBack) {
    if (miscControl) ReportErrors(kSource, [&] { miscControl->SetCallBack(callBack); });
}

void FDialogWrapper::SetLocked(bool fLock) {
    if (miscControl) ReportErrors(kSource, [&] { miscControl->SetLocked(fLock); });
}

void FDialogWrapper::Initialize(const com::Variant& vInData) {
    if (miscControl) ReportErrors(kSource, [&] { miscControl->Initialize(vInData); });
}

void FDialogWrapper::Hide() {
    if (mfDocked) {
        if (isc) isc->SetVisible(false);
    } else {
        ui::Window::Hide();
    }
}

void FDialogWrapper::Show(int32_t) {
    // Undocked, the container never shows itself: the host shows the control in its own window.
    if (mfDocked && isc) isc->SetVisible(true);
}

void FDialogWrapper::Dock(int32_t hWndParent) {
    if (hWndParent == 0) return;
    if (miscControl) ui::SetParent(miscControl->hWnd(), hWndParent);
    // Docked even when the control's window could not be placed: the host owns the layout now.
    mfDocked = true;
}

void FDialogWrapper::UnDock() {
    if (miscControl) ui::SetParent(miscControl->hWnd(), hWnd());
    // The control is back in the container, so the container no longer counts as docked and
    // Hide, Show, Move and Unload act on the container again.
    mfDocked = false;
}

void FDialogWrapper::Unload() {
    auto self = shared_from_this();
    // The control's window goes back into the container first, so that it is destroyed with the
    // container and not left behind in the host's window.
    if (mfDocked && miscControl) ui::SetParent(miscControl->hWnd(), hWnd());
    ui::Window::Unload();
    miscControl.reset();
    isc.reset();
}

void FDialogWrapper::Move(float rLeft, float rTop, float rWidth, float rHeight) {
    if (mfDocked) {
        if (isc) isc->Move(rLeft, rTop, rWidth, rHeight);
    } else {
        ui::Window::Move(rLeft, rTop, rWidth, rHeight);
    }
}

void FDialogWrapper::Refresh() {
    if (miscControl) miscControl->Refresh();
}

void FDialogWrapper::SetFocus() {
    if (miscControl) miscControl->SetFocus();
}

void FDialogWrapper::OnGotFocus() { SetFocus(); }

TESSIG_REGISTER_CLASS(kDialogContainerProgId, FDialogWrapper)

}  // namespace vandrel
