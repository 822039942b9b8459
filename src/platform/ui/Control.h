#pragma once
// The base of every headless control: the properties that the system's windows set and read
// (caption, text, value, enabled, visible, position and size in twips, z-order, colours, font),
// a window handle, child controls for the controls that contain others, and events that travel
// by name ("Click", "Change", "MouseDown", ...).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/Object.h"
#include "platform/com/Signal.h"
#include "platform/com/Variant.h"

namespace ui {

class ControlCollection;
class Window;

// Colours as OLE_COLOR: 0x00BBGGRR, or a system colour 0x800000nn.
constexpr int32_t RGB(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
constexpr int32_t vbBlack = 0x000000;
constexpr int32_t vbWhite = 0xFFFFFF;
constexpr int32_t vbRed = 0x0000FF;
constexpr int32_t vbGreen = 0x00FF00;
constexpr int32_t vbBlue = 0xFF0000;
constexpr int32_t vbWindowBackground = static_cast<int32_t>(0x80000005);
constexpr int32_t vbWindowText = static_cast<int32_t>(0x80000008);
constexpr int32_t vbHighlight = static_cast<int32_t>(0x8000000D);
constexpr int32_t vbButtonFace = static_cast<int32_t>(0x8000000F);
constexpr int32_t vbGrayText = static_cast<int32_t>(0x80000011);

// Mouse buttons of "MouseDown" and friends.
constexpr int16_t vbLeftButton = 1;
constexpr int16_t vbRightButton = 2;

// ZOrder positions.
constexpr int16_t vbBringToFront = 0;
constexpr int16_t vbSendToBack = 1;

struct Font {
    std::string Name = "MS Sans Serif";
    float Size = 8.25f;
    bool Bold = false;
    bool Italic = false;
    bool operator==(const Font&) const = default;
};

class Control : public virtual com::Object, public std::enable_shared_from_this<Control> {
public:
    Control();
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The name under which the control sits in its container ("txtEnergy", "isc").
    const std::string& Name() const { return mName; }

    virtual std::string Caption() const { return mCaption; }
    virtual void SetCaption(const std::string& caption) { mCaption = caption; }
    virtual std::string Text() const { return mText; }
    virtual void SetText(const std::string& text) { mText = text; }
    virtual com::Variant Value() const { return mValue; }
    virtual void SetValue(const com::Variant& value) { mValue = value; }

    bool Enabled() const { return mEnabled; }
    virtual void SetEnabled(bool enabled) { mEnabled = enabled; }
    // Enabled, and so is every container up to the window: what an operator can work.
    bool IsOperable() const;
    bool Visible() const { return mVisible; }
    virtual void SetVisible(bool visible) { mVisible = visible; }

    float Left() const { return mLeft; }
    float Top() const { return mTop; }
    float Width() const { return mWidth; }
    float Height() const { return mHeight; }
    void SetLeft(float value) { Move(value, mTop, mWidth, mHeight); }
    void SetTop(float value) { Move(mLeft, value, mWidth, mHeight); }
    void SetWidth(float value) { Move(mLeft, mTop, value, mHeight); }
    void SetHeight(float value) { Move(mLeft, mTop, mWidth, value); }
    void Move(float left, float top) { Move(left, top, mWidth, mHeight); }
    // Raises "Resize" on the control when its size changes.
    virtual void Move(float left, float top, float width, float height);

    // vbBringToFront or vbSendToBack within the container; ZPosition is larger in front.
    void ZOrder(int16_t position = vbBringToFront);
    int64_t ZPosition() const { return mZ; }

    int32_t BackColor() const { return mBackColor; }
    void SetBackColor(int32_t colour) { mBackColor = colour; }
    int32_t ForeColor() const { return mForeColor; }
    void SetForeColor(int32_t colour) { mForeColor = colour; }
    const ui::Font& Font() const { return mFont; }
    void SetFont(const ui::Font& font) { mFont = font; }
    const std::string& ToolTipText() const { return mToolTip; }
    void SetToolTipText(const std::string& text) { mToolTip = text; }
    const std::string& Tag() const { return mTag; }
    void SetTag(const std::string& tag) { mTag = tag; }

    // The control's window; 0 once the control is destroyed.
    int32_t hWnd() const { return mHandle; }
    bool IsDestroyed() const { return mDestroyed; }

    // The controls inside this one (a frame's, a picture box's, a user control's).
    ControlCollection& Controls();
    // The window or control whose collection holds this control; empty when it sits in none.
    std::shared_ptr<com::Object> Container() const { return mContainer.lock(); }
    // The window that holds the control, through any containers.
    std::shared_ptr<Window> Parent() const;

    // Events by name with their arguments.
    com::EventSource& Events() { return mEvents; }
    void RaiseEvent(const std::string& name, com::VariantArray arguments = {});

    // What a click does: raises "Click" (a check box toggles, an option button is chosen).
    virtual void Click();
    // Takes the focus: "LostFocus" on the control that had it, then "GotFocus" on this one.
    void SetFocus();
    static std::shared_ptr<Control> ActiveControl();

    // Creates the control's own controls (CreateControls) once. The container calls it when the
    // control is placed; a control made on its own (std::make_shared in a test) calls it itself.
    void EnsureCreated();

    // Destroys the control with its window: its children first, then OnDestroy (timers stop,
    // no events); its event handlers are dropped. Called by the container when it unloads or
    // removes the control.
    void Destroy();

protected:
    // A user control creates its child controls here (it is owned by its shared_ptr by then, so
    // weak_from_this works); runs once, before the control is placed in its container.
    virtual void CreateControls() {}
    virtual void OnDestroy() {}

private:
    friend class ControlCollection;
    void Attach(const std::string& name, std::shared_ptr<com::Object> container, int32_t parentHandle);

    std::string mName;
    std::string mCaption;
    std::string mText;
    com::Variant mValue;
    bool mEnabled = true;
    bool mVisible = true;
    float mLeft = 0, mTop = 0, mWidth = 1215, mHeight = 495;
    int64_t mZ = 0;
    int32_t mBackColor = vbButtonFace;
    int32_t mForeColor = vbWindowText;
    ui::Font mFont;
    std::string mToolTip;
    std::string mTag;
    int32_t mHandle = 0;
    bool mDestroyed = false;
    bool mCreated = false;
    std::weak_ptr<com::Object> mContainer;
    std::unique_ptr<ControlCollection> mChildren;
    com::EventSource mEvents;
};

}  // namespace ui
