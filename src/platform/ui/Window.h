#pragma once
// A headless top-level window (a form): load, show (modeless or modal), hide, unload, with its
// controls, a window handle, and the events Load, Resize, Activate, GotFocus and Unload.
// A form derives from it, creates its design-time controls in CreateControls and handles its
// events in the On... members. Windows are held by std::shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/Object.h"
#include "platform/com/Signal.h"
#include "platform/ui/Control.h"

namespace ui {

class ControlCollection;

// Show modes.
constexpr int32_t vbModeless = 0;
constexpr int32_t vbModal = 1;

// Why a window unloads, as QueryUnload is told.
constexpr int16_t vbFormControlMenu = 0;  // the operator closed it by its close box
constexpr int16_t vbFormCode = 1;         // the program unloaded it

// Border styles: a window without a border has no caption and no frame.
constexpr int16_t vbBSNone = 0;
constexpr int16_t vbSizable = 2;

class Window : public virtual com::Object, public std::enable_shared_from_this<Window> {
public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window's handle and controls and raises Load; nothing when already loaded.
    void Load();
    bool IsLoaded() const { return mLoaded; }
    // Shows the window (loading it first). The first show after a load raises Resize; a window
    // that becomes visible raises Activate. vbModal runs a nested message loop until the window
    // is hidden; it returns only once the handler that was running when it was hidden has
    // returned too, since that handler runs inside the loop.
    void Show(int32_t mode = vbModeless);
    // Hides the window; this is what ends a modal show.
    void Hide();
    // Asks OnQueryUnload (vbFormCode), which may cancel; then raises Unload, hides the window,
    // destroys its controls (their timers stop without an event) and its handle. Showing or
    // loading it again creates everything afresh. Returns whether the window was unloaded.
    bool Unload();
    // What the operator's click on the close box does: OnQueryUnload with vbFormControlMenu,
    // then, unless cancelled, the unload. Returns whether the window was unloaded.
    bool CloseBox();
    bool Visible() const { return mVisible; }
    bool IsModal() const { return mModalDepth > 0; }

    const std::string& Caption() const { return mCaption; }
    void SetCaption(const std::string& caption) { mCaption = caption; }
    int16_t BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int16_t style) { mBorderStyle = style; }
    bool ShowInTaskbar() const { return mShowInTaskbar; }
    void SetShowInTaskbar(bool show) { mShowInTaskbar = show; }
    int32_t BackColor() const { return mBackColor; }
    void SetBackColor(int32_t colour) { mBackColor = colour; }
    // The picture key of the window's icon.
    const std::string& Icon() const { return mIcon; }
    void SetIcon(const std::string& key) { mIcon = key; }

    // Outer position and size in twips; a change of size raises Resize while loaded.
    float Left() const { return mLeft; }
    float Top() const { return mTop; }
    float Width() const { return mWidth; }
    float Height() const { return mHeight; }
    void Move(float left, float top, float width, float height);
    void Move(float left, float top) { Move(left, top, mWidth, mHeight); }
    void SetWidth(float value) { Move(mLeft, mTop, value, mHeight); }
    void SetHeight(float value) { Move(mLeft, mTop, mWidth, value); }
    // Inner size: the outer size less frame and caption (none without a border).
    float ScaleWidth() const;
    float ScaleHeight() const;

    // The window's handle; 0 while not loaded.
    int32_t hWnd() const { return mHandle; }
    // The window's controls (loads the window).
    ControlCollection& Controls();
    // Gives the window the focus: raises GotFocus.
    void SetFocus();

    // "Load", "Resize", "Activate", "GotFocus", "Unload", for listeners outside the form.
    com::EventSource& Events() { return mEvents; }

    // The loaded windows of the process, in the order they were loaded.
    static std::vector<std::shared_ptr<Window>> LoadedWindows();
    // Raised whenever a window becomes visible (after its Resize and Activate), so that a host
    // can act on a window as it appears, for example a modal one.
    static com::Signal<Window&>& Shown();

protected:
    // The design-time controls, created at every load before OnLoad.
    virtual void CreateControls() {}
    virtual void OnLoad() {}
    virtual void OnResize() {}
    virtual void OnActivate() {}
    virtual void OnGotFocus() {}
    // Set cancel to keep the window loaded.
    virtual void OnQueryUnload(bool& cancel, int16_t unloadMode) {
        (void)cancel;
        (void)unloadMode;
    }
    virtual void OnUnload() {}

private:
    void Raise(const char* name);
    bool DoUnload(int16_t unloadMode);

    std::string mCaption = "Form";
    int16_t mBorderStyle = vbSizable;
    bool mShowInTaskbar = true;
    int32_t mBackColor = vbButtonFace;
    std::string mIcon;
    float mLeft = 0, mTop = 0, mWidth = 4800, mHeight = 3600;
    bool mLoaded = false;
    bool mVisible = false;
    bool mShownSinceLoad = false;
    int mModalDepth = 0;
    int32_t mHandle = 0;
    std::unique_ptr<ControlCollection> mControls;
    com::EventSource mEvents;
};

}  // namespace ui
