#pragma once
// What the configuration editors of the ECG tests share: the host's ICustomControl members,
// the callback and its "Change", the loading flag that keeps the editor's own settings of its
// controls from being written back, the locked state, the test-guide settings control and the
// help text, the layout for the editor's height, and the duration group (time box, slider and
// Indefinite check) that edits the configuration's Duration. An editor adds its own controls,
// the showing of its settings and the locking of its inputs.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "host/ICustomControl.h"
#include "platform/ui/Control.h"

namespace tessig {
class ICallBack;
class XHelpText;
}  // namespace tessig

namespace ui {
class CheckBox;
class ControlCollection;
class Frame;
class Label;
class Slider;
class TextBox;
}  // namespace ui

namespace vandrel {

class CConfigFrame;
class XTestGuideSettings;

struct EcgEditorLayout {
    const char* ContentName;   // "fraArrhythmia"
    float ContentWidth;        // the content frame's width; the test-guide settings stand right of it
    float DesignWidth;
    float DesignHeight;
    const char* HelpTextId;
};

class XEcgConfigFrame : public ui::Control, public tessig::ICustomControl {
public:
    // ICustomControl
    std::shared_ptr<tessig::ICallBack> CallBack() override { return mCallBack; }
    void SetCallBack(const std::shared_ptr<tessig::ICallBack>& icbPipe) override { mCallBack = icbPipe; }
    int32_t hWnd() override { return ui::Control::hWnd(); }
    bool Visible() override { return ui::Control::Visible(); }
    void SetVisible(bool visible) override { ui::Control::SetVisible(visible); }
    bool Locked() override { return mfLocked; }
    void SetLocked(bool fLock) override;
    // Shows the configuration; writes nothing into it and tells the host nothing.
    void Initialize(const com::Variant& vInData) override;
    void Refresh() override {}
    void SetFocus() override {}
    void Move(float left, float top, float width, float height) override;

    // The duration group (none in an editor without one).
    std::shared_ptr<ui::TextBox> TimeBox() const { return txtTimeSlider; }
    std::shared_ptr<ui::Slider> TimeSlider() const { return sldTimeSlider; }
    std::shared_ptr<ui::CheckBox> IndefiniteCheck() const { return chkIndefiniteDuration; }
    std::shared_ptr<XTestGuideSettings> TestGuideSettings() const { return xtgTestGuideConfig; }
    std::shared_ptr<ui::Frame> ContentFrame() const { return fraContent; }

protected:
    explicit XEcgConfigFrame(EcgEditorLayout layout);

    // Hooks of the editor.
    virtual void CreateOwnControls(ui::ControlCollection& content) = 0;
    // Takes the data as the editor's configuration (a type mismatch fails and keeps the one
    // before); none clears it.
    virtual void TakeConfiguration(const com::Variant& data) = 0;
    virtual std::shared_ptr<CConfigFrame> Configuration() const = 0;
    // Shows the settings of the configuration (there is one) in the editor's own controls.
    virtual void ShowSettings() = 0;
    virtual void LockInputs(bool fLock) = 0;
    // A list that the resize stretches to the frames' height (none: nothing).
    virtual std::shared_ptr<ui::Control> StretchedList() const { return nullptr; }

    // The duration group, at the place of its label; the Indefinite check when asked for.
    void CreateDurationGroup(ui::ControlCollection& content, float left, float top, bool indefinite);

    // Runs the write of an edit: nothing while loading; the loading flag is set while it writes
    // (the editor's own changes to its controls are not written back), then "Change".
    void Edit(const std::function<void()>& write);
    // Tells the host "Change" (when it has given a callback).
    void Notify();
    bool Loading() const { return mfLoading; }
    void SetLoading(bool loading) { mfLoading = loading; }
    // Connects a handler to events of a control, holding the editor weakly.
    void On(const std::shared_ptr<ui::Control>& control, std::initializer_list<const char*> names,
            std::function<void()> handler);
    // The same, for a handler that reads the event's arguments.
    void OnEvent(const std::shared_ptr<ui::Control>& control, const char* name,
                 std::function<void(const com::VariantArray&)> handler);

private:
    void CreateControls() final;
    void ShowDuration(int32_t duration);
    void IndefiniteClicked();
    void TimeBoxChanged();

    EcgEditorLayout mLayout;
    std::shared_ptr<tessig::ICallBack> mCallBack;
    bool mfLoading = false;
    bool mfLocked = false;
    bool mfInChange = false;
    std::shared_ptr<ui::Frame> fraContent, fraTestGuideSettings;
    std::shared_ptr<ui::Label> lblTestGuideSettings, lblDuration, lblSec;
    std::shared_ptr<XTestGuideSettings> xtgTestGuideConfig;
    std::shared_ptr<tessig::XHelpText> xhtHelpText;
    std::shared_ptr<ui::TextBox> txtTimeSlider;
    std::shared_ptr<ui::Slider> sldTimeSlider;
    std::shared_ptr<ui::CheckBox> chkIndefiniteDuration;
};

// A control placed in a container: left, top, width, height in twips, and its caption.
template <class T>
std::shared_ptr<T> PlaceControl(ui::ControlCollection& controls, const char* name, float left, float top, float width,
                                float height, const char* caption = nullptr);

// A number of a box's text as the editors read it: its leading number, "." decimals whatever
// the locale, rounded to a whole number (halves to even); 0 when it does not start with one.
int32_t BoxNumber(const std::string& text);

// A number that a list shows in the user's locale (its decimal separator); false when none.
bool ReadListNumber(std::string text, double& value);

}  // namespace vandrel

#include "platform/ui/ControlCollection.h"

namespace vandrel {
template <class T>
std::shared_ptr<T> PlaceControl(ui::ControlCollection& controls, const char* name, float left, float top, float width,
                                float height, const char* caption) {
    auto control = controls.Create<T>(name);
    control->Move(left, top, width, height);
    if (caption) control->SetCaption(caption);
    return control;
}
}  // namespace vandrel
