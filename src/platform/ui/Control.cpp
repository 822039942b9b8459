/*
 * Implements the control base. Focus and z-order rest on process-wide state shared by every
 * control. A control gets its handle when it is made, its name and container from Attach, and its
 * own children once through EnsureCreated. Destroy tears all of these down.
 */
#include "platform/ui/Control.h"

#include "platform/ui/ControlCollection.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHandles.h"

namespace ui {

namespace {
std::weak_ptr<Control>& Focused() {
    static std::weak_ptr<Control> focused;
    return focused;
}
// Shared counters: each bring-to-front gets a value above every earlier one and each send-to-back
// a value below, with an unplaced control's 0 in between.
int64_t NextFront() {
    static int64_t front = 0;
    return ++front;
}
int64_t NextBack() {
    static int64_t back = 0;
    return --back;
}
}  // namespace

Control::Control() : mHandle(CreateWindowHandle(0)) {}

Control::~Control() {
    if (mHandle) DestroyWindowHandle(mHandle);
}

bool Control::IsOperable() const {
    if (!mEnabled || mDestroyed) return false;
    auto container = mContainer.lock();
    // The walk ends at the first container that is not a control, such as a window, and that
    // container's own state is not checked.
    if (auto parent = std::dynamic_pointer_cast<Control>(container)) return parent->IsOperable();
    return true;
}

void Control::Move(float left, float top, float width, float height) {
    // Only a change of size raises Resize; a move alone raises nothing.
    bool resized = width != mWidth || height != mHeight;
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    if (resized) RaiseEvent("Resize");
}

void Control::ZOrder(int16_t position) { mZ = position == vbSendToBack ? NextBack() : NextFront(); }

ControlCollection& Control::Controls() {
    if (!mChildren) {
        std::weak_ptr<Control> self = weak_from_this();
        // The collection holds its owner weakly and reads the handle at each placement, so there
        // is no cycle, and children placed after Destroy get parent 0.
        mChildren = std::make_unique<ControlCollection>(std::weak_ptr<com::Object>(self), [self] {
            auto control = self.lock();
            return control ? control->hWnd() : 0;
        });
    }
    return *mChildren;
}

std::shared_ptr<Window> Control::Parent() const {
    auto container = mContainer.lock();
    if (auto window = std::dynamic_pointer_cast<Window>(container)) return window;
    if (auto control = std::dynamic_pointer_cast<Control>(container)) return control->Parent();
    return nullptr;
}

void Control::RaiseEvent(const std::string& name, com::VariantArray arguments) {
    // A handler may unload the window that holds this control; the control lives until the
    // event has been delivered.
    auto self = weak_from_this().lock();
    mEvents.RaiseEventRef(name, arguments);
}

void Control::Click() { RaiseEvent("Click"); }

void Control::SetFocus() {
    auto previous = Focused().lock();
    // shared_from_this requires the control to be owned by a shared_ptr already.
    auto self = shared_from_this();
    // Giving the focus to the control that already has it raises no events.
    if (previous == self) return;
    Focused() = self;
    if (previous && !previous->IsDestroyed()) previous->RaiseEvent("LostFocus");
    RaiseEvent("GotFocus");
}

std::shared_ptr<Control> Control::ActiveControl() { return Focused().lock(); }

void Control::EnsureCreated() {
    if (mCreated) return;
    mCreated = true;
    CreateControls();
}

void Control::Destroy() {
    if (mDestroyed) return;
    mDestroyed = true;
    if (mChildren) mChildren->DestroyAll();
    OnDestroy();
    if (mHandle) DestroyWindowHandle(mHandle);
    // Zeroing the handle keeps the destructor from destroying it a second time.
    mHandle = 0;
    // A destroyed control raises nothing any more; dropping the handlers also breaks the cycles
    // of handlers that hold the window that held the control.
    mEvents = com::EventSource();
}

void Control::Attach(const std::string& name, std::shared_ptr<com::Object> container, int32_t parentHandle) {
    mName = name;
    mContainer = container;
    if (mHandle) SetParent(mHandle, parentHandle);
    ZOrder(vbBringToFront);
}

}  // namespace ui
