#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/com/Error.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/WindowHandles.h"

namespace ui {

namespace {
// Frame and caption of a window with a border, in twips.
constexpr float kFrame = 60;
constexpr float kCaptionBar = 300;
constexpr int32_t kAlreadyShown = com::ErrorCode(0x800A0000u + 400);

std::vector<std::weak_ptr<Window>>& Loaded() {
    static std::vector<std::weak_ptr<Window>> loaded;
    return loaded;
}

void Forget(const Window* window) {
    auto& loaded = Loaded();
    std::erase_if(loaded, [window](const std::weak_ptr<Window>& w) {
        auto locked = w.lock();
        return !locked || locked.get() == window;
    });
}
}  // namespace

std::vector<std::shared_ptr<Window>> Window::LoadedWindows() {
    std::vector<std::shared_ptr<Window>> result;
    for (auto& weak : Loaded())
        if (auto window = weak.lock(); window && window->IsLoaded()) result.push_back(window);
    return result;
}

com::Signal<Window&>& Window::Shown() {
    static com::Signal<Window&> shown;
    return shown;
}

Window::Window() = default;

Window::~Window() {
    Forget(this);
    if (mControls) mControls->DestroyAll();
    if (mHandle) DestroyWindowHandle(mHandle);
}

void Window::Raise(const char* name) { mEvents.RaiseEvent(name); }

void Window::Load() {
    if (mLoaded) return;
    auto self = shared_from_this();
    mLoaded = true;
    mShownSinceLoad = false;
    mHandle = CreateWindowHandle(0);
    Loaded().push_back(self);
    std::weak_ptr<Window> weak = self;
    mControls = std::make_unique<ControlCollection>(std::weak_ptr<com::Object>(weak), [weak] {
        auto window = weak.lock();
        return window ? window->hWnd() : 0;
    });
    CreateControls();
    OnLoad();
    Raise("Load");
}

ControlCollection& Window::Controls() {
    Load();
    return *mControls;
}

void Window::Show(int32_t mode) {
    auto self = shared_from_this();  // a handler may drop the last reference while we wait
    if (mode == vbModal && (mVisible || mModalDepth > 0))
        throw com::Error(kAlreadyShown, "Window", "Form already displayed; can't show modally");
    Load();
    if (!mVisible) {
        mVisible = true;
        if (!mShownSinceLoad) {
            mShownSinceLoad = true;
            OnResize();
            Raise("Resize");
        }
        if (mVisible) {
            OnActivate();
            Raise("Activate");
        }
        if (mVisible) Shown().Emit(*this);
    }
    if (mode != vbModal) return;
    ++mModalDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{mModalDepth};
    // The handler that hides the window runs inside PumpOnce; the condition is looked at again
    // only after that handler, and every handler around it, has returned.
    while (mVisible && mLoaded) PumpOnce();
}

void Window::Hide() { mVisible = false; }

bool Window::Unload() { return DoUnload(vbFormCode); }

bool Window::CloseBox() { return DoUnload(vbFormControlMenu); }

bool Window::DoUnload(int16_t unloadMode) {
    if (!mLoaded) return true;
    auto self = shared_from_this();
    bool cancel = false;
    OnQueryUnload(cancel, unloadMode);
    if (cancel) return false;
    OnUnload();
    Raise("Unload");
    mVisible = false;
    // The window counts as loaded until its controls are gone, so that a control that looks at
    // its window while it is destroyed does not load it again.
    if (mControls) mControls->DestroyAll();
    mControls.reset();
    mLoaded = false;
    Forget(this);
    DestroyWindowHandle(mHandle);
    mHandle = 0;
    return true;
}

void Window::Move(float left, float top, float width, float height) {
    bool resized = width != mWidth || height != mHeight;
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    if (resized && mLoaded) {
        OnResize();
        Raise("Resize");
    }
}

float Window::ScaleWidth() const {
    float frame = mBorderStyle == vbBSNone ? 0 : 2 * kFrame;
    return std::max(0.0f, mWidth - frame);
}

float Window::ScaleHeight() const {
    float frame = mBorderStyle == vbBSNone ? 0 : 2 * kFrame + kCaptionBar;
    return std::max(0.0f, mHeight - frame);
}

void Window::SetFocus() {
    Load();
    OnGotFocus();
    Raise("GotFocus");
}

}  // namespace ui
