#pragma once
// The frame that every configuration editor follows: the host's ICustomControl members, the
// host's callback, the loading and locked flags, edit-then-notify, the test-guide settings
// control, the help text at the bottom and the helpers that bind controls to settings. A test
// type's editor builds its controls, fills them from its configuration and writes each edit.
//
// The rules it keeps for every editor: captions are translated when the controls are created;
// Initialize fills the controls under the loading flag, so that nothing is written and no
// "Change" is sent meanwhile; each edit writes straight into the configuration and then sends
// "Change" to the host's callback exactly once; Locked disables every input.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/ICustomControl.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlCollection.h"

namespace tessig {
class XHelpText;
class XTestGuideSettings;
}  // namespace tessig

namespace ui {
class CheckBox;
class ComboBox;
class Frame;
class Label;
class Slider;
class TextBox;
class UpDown;
}  // namespace ui

namespace vandrel {

class CConfigFrame;
class XTestGuideSettings;

class XConfigEditorFrame : public ui::Control, public tessig::ICustomControl {
public:
    ~XConfigEditorFrame() override;

    // ICustomControl
    std::shared_ptr<tessig::ICallBack> CallBack() override { return mCallBack; }
    void SetCallBack(const std::shared_ptr<tessig::ICallBack>& icbPipe) override { mCallBack = icbPipe; }
    int32_t hWnd() override { return ui::Control::hWnd(); }
    bool Visible() override { return ui::Control::Visible(); }
    void SetVisible(bool visible) override { ui::Control::SetVisible(visible); }
    bool Locked() override { return mfLocked; }
    void SetLocked(bool fLock) override;
    // Takes the configuration (FillControls fills the controls from it under the loading flag).
    void Initialize(const com::Variant& vInData) override;
    void Refresh() override {}
    void SetFocus() override;
    // Places the help text at the bottom and lets the frames fill what is above it.
    void Move(float left, float top, float width, float height) override;

    bool Loading() const { return mfLoading; }

protected:
    // The editor's size in twips, and the smallest height its layout keeps.
    XConfigEditorFrame(float width, float height, float minimumHeight);

    // ---- Hooks of the test type ----
    // Creates the editor's own controls (the frame translates every caption afterwards).
    virtual void CreateEditorControls() = 0;
    // Keeps the configuration given to Initialize; false when it is not the editor's type.
    virtual bool TakeConfiguration(const com::Variant& vInData) = 0;
    // Fills the controls from the configuration (runs under the loading flag). A failure the
    // editor does not catch is told to the host; ShowStored fills one control at a time.
    virtual void FillControls() = 0;
    // The inputs that Locked disables (the test-guide settings are locked by the frame).
    virtual std::vector<std::shared_ptr<ui::Control>> Inputs() = 0;
    // The control that gets the focus first.
    virtual std::shared_ptr<ui::Control> FirstInput() { return nullptr; }
    // The test-guide settings control reported a change of auto-advance.
    virtual void AutoAdvanceChanged(bool) {}
    // Locked reaches the test-guide settings after the inputs instead of before them.
    virtual bool LocksTestGuideSettingsLast() const { return false; }
    // The configuration being edited, for the test-guide settings (none before Initialize).
    virtual std::shared_ptr<CConfigFrame> EditedConfiguration() const = 0;

    // ---- Verbs ----
    // An edit of the operator: nothing while loading; else `write` (its errors ignored; not run
    // before a configuration was given) and then "Change" to the host, once.
    void Edit(const std::function<void()>& write);
    // "Change" to the host (not while loading).
    void Notify();
    // Writes the number `text` holds with `write` only when the edited configuration's stored
    // setting `child` would load it (the number as the load reads it); an emptied box, a text
    // without a finite number or one outside the setting's range leaves the setting as it was.
    void WriteNumber(const char* child, const std::string& text, const std::function<void(double)>& write);
    // A text box that edits the stored number setting `child`: each of the named events writes
    // the box's number as an edit, through WriteNumber.
    void OnNumberEdit(const std::shared_ptr<ui::TextBox>& box, std::initializer_list<const char*> names,
                      const char* child, std::function<void(double)> write);
    // The editor changes its own controls (showing another setting's controls, re-marking a
    // list): their events must not be written back. Returns the flag as it was, to restore.
    bool SetLoading(bool fLoading) { return std::exchange(mfLoading, fLoading); }
    // Shows a stored value in one control. A value the control cannot take (a text its list
    // does not hold, a number outside its range) leaves that control as it was and the next
    // ones are still filled; the host hears which, since the editor would otherwise show a value
    // that is not the stored one. True when the value is shown.
    bool ShowStored(const std::function<void()>& show);
    // Moves a slider or up-down to a stored value that a box or label beside it shows: a value
    // outside its range leaves it where it is, while the box shows the stored value.
    static void ShowOnScale(ui::Control& scale, int32_t value);
    // The source the editor's errors are told under: its ProgID.
    std::string ErrorSource() const;

    // ---- Building helpers ----
    template <class T>
    static std::shared_ptr<T> Place(ui::ControlCollection& controls, const char* name, float left, float top,
                                    float width, float height, const char* caption = nullptr) {
        auto control = controls.Create<T>(name);
        control->Move(left, top, width, height);
        if (caption) control->SetCaption(caption);
        return control;
    }
    // A slider of that range, tick frequency and position.
    static std::shared_ptr<ui::Slider> PlaceSlider(ui::ControlCollection& controls, const char* name, float left,
                                                   float top, float width, float height, int32_t min, int32_t max,
                                                   int32_t tick, int32_t value);
    // Connects a handler to the named events of a control; the handler runs only while the
    // editor lives (the controls' handlers hold it weakly).
    void On(const std::shared_ptr<ui::Control>& control, std::initializer_list<const char*> names,
            std::function<void(com::VariantArray&)> handler);
    // The same for the editing events of a control ("Click" and "Change" of a list, "Change" of a
    // text box, "Click" of a check box): runs `write` as an edit.
    void OnEdit(const std::shared_ptr<ui::Control>& control, std::initializer_list<const char*> names,
                std::function<void()> write);
    // Which test-guide settings an editor offers: Skip, N/A and Auto Advance (the plug-in's own
    // control), or only Skip and N/A for a test that never advances by itself (the host's control).
    enum class GuideChecks { SkipNAAndAutoAdvance, SkipAndNA };
    // The test-guide settings in a frame of their own, with their heading, at the given place
    // (the settings control itself settingsHeight high).
    void AddTestGuideSettings(ui::ControlCollection& controls, float left, float top, float width, float height,
                              float settingsHeight = 975, GuideChecks checks = GuideChecks::SkipNAAndAutoAdvance);
    // The help text (a text id) along the bottom, the full width.
    void AddHelpText(ui::ControlCollection& controls, const char* textId, float top, float height);
    // The frames that fill the height above the help text, side by side with a gap of 120.
    void SetLayoutFrames(std::vector<std::shared_ptr<ui::Control>> frames) { mLayoutFrames = std::move(frames); }
    // Selects a text box's whole text when it gets the focus.
    void SelectAllOnFocus(const std::shared_ptr<ui::TextBox>& box);
    // An input that is enabled only while a check box is checked: unlocking enables it only
    // then (the editor's check-box handler enables and disables it meanwhile).
    void EnableWithCheckBox(const std::shared_ptr<ui::Control>& input, const std::shared_ptr<ui::CheckBox>& check);
    // A box for whole numbers: any key but a digit or backspace is dropped before it reaches it.
    void AcceptDigitsOnly(const std::shared_ptr<ui::TextBox>& box);
    // A slider that writes its value into a text box: moving it sets the box's text to
    // `toText(position)` (the box's own "Change" handler writes the setting) and shows the same
    // text as the slider's tip.
    void BindSliderToText(const std::shared_ptr<ui::Slider>& slider, const std::shared_ptr<ui::TextBox>& box,
                          std::function<std::string(int32_t)> toText);
    // An up-down whose value a label shows as `toText(value)`; each step writes the value with
    // `write` as an edit.
    void BindUpDownToLabel(const std::shared_ptr<ui::UpDown>& upDown, const std::shared_ptr<ui::Label>& label,
                           std::function<std::string(int32_t)> toText, std::function<void(int32_t)> write);
    // A list of translated texts: fills it from the text ids, and finds the text id of the entry
    // chosen (by the translated text shown; empty when none matches).
    static void FillTranslatedList(ui::ComboBox& list, const std::vector<const char*>& textIds);
    // The ECG amplitudes that every editor with an ECG simulation offers: 0.05 to 0.45 mV by
    // 0.05, then 0.50 to 5.00 by 0.50, in the user's locale.
    static void FillEcgAmplitudes(ui::ComboBox& list);
    static std::string ChosenTextId(const ui::ComboBox& list, const std::vector<const char*>& textIds);

    // The rule by which an editor takes the data given to Initialize (a family's editor frame
    // may declare its own under this name): a configuration of exactly the editor's class is
    // taken; any other object, or none, keeps the one held so far. True while one is held.
    template <class Config>
    static bool Take(const com::Variant& data, std::shared_ptr<Config>& held) {
        if (auto config = OwnConfiguration<Config>(data)) held = config;
        return held != nullptr;
    }
    // The data given to Initialize when it is a configuration of exactly that class (not of a
    // class derived from it: a derived configuration has an editor of its own).
    template <class Config>
    static std::shared_ptr<Config> OwnConfiguration(const com::Variant& data) {
        auto config = data.As<Config>();
        if (config && typeid(*config) == typeid(Config)) return config;
        return nullptr;
    }

    std::shared_ptr<XTestGuideSettings> TestGuideSettings() const { return mTestGuideSettings; }
    std::shared_ptr<tessig::XHelpText> HelpText() const { return mHelpText; }

private:
    void CreateControls() final;
    void LockTestGuideSettings(bool fLock);

    // The controls' handlers reach the editor through this; it outlives no editor.
    std::shared_ptr<XConfigEditorFrame*> mSelf;
    std::shared_ptr<tessig::ICallBack> mCallBack;
    bool mfLoading = false;
    bool mfLocked = false;
    float mMinimumHeight = 0;
    std::shared_ptr<XTestGuideSettings> mTestGuideSettings;
    std::shared_ptr<tessig::XTestGuideSettings> mHostTestGuideSettings;
    std::shared_ptr<tessig::XHelpText> mHelpText;
    std::vector<std::shared_ptr<ui::Control>> mLayoutFrames;
    std::vector<std::pair<std::weak_ptr<ui::Control>, std::weak_ptr<ui::CheckBox>>> mCheckedInputs;
};

// An editor of one configuration class on an editor frame (`Base`, by default the frame itself):
// it holds the configuration being edited, takes it by the frame's rule and offers it to the
// frame. A type's editor declares only its own controls and how they show and write settings.
template <class Config, class Base = XConfigEditorFrame>
class XConfigEditorOf : public Base {
public:
    // The configuration being edited (none before Initialize).
    std::shared_ptr<Config> Configuration() const { return mConfig; }

protected:
    using Base::Base;

    bool TakeConfiguration(const com::Variant& data) override { return Base::template Take<Config>(data, mConfig); }
    std::shared_ptr<CConfigFrame> EditedConfiguration() const override { return mConfig; }

private:
    std::shared_ptr<Config> mConfig;
};

}  // namespace vandrel
