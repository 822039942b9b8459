/*
 * Base frame for a configuration editor: it creates and translates the controls, wires their
 * events to the edited configuration, and tells the host of changes through its callback. Each
 * handler connects through On, which holds the editor only weakly via mSelf, so no handler runs
 * for an editor that is gone. Initialize keeps mfLoading set while it takes the data and fills the
 * controls. Edit and Notify do nothing during that time, so filling the controls is neither
 * written back nor reported. SetLocked decides which inputs are enabled, and Move places the help
 * text and layout frames.
 */
#include "testtypes/frame/XConfigEditorFrame.h"

#include <algorithm>

#include "guide/MTextBoxInput.h"
#include "guide/XTestGuideSettings.h"
#include "host/ICallBack.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "host/XHelpText.h"
#include "host/XTestGuideSettings.h"
#include "model/ReportErrors.h"
#include "model/ValueFormat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

// Only a shared pointer can be held weakly, hence this shared holder of the raw pointer; it exists
// before any handler connects through On.
XConfigEditorFrame::XConfigEditorFrame(float width, float height, float minimumHeight)
    : mSelf(std::make_shared<XConfigEditorFrame*>(this)), mMinimumHeight(minimumHeight) {
    ui::Control::Move(0, 0, width, height);
}

// The pointer is cleared first, so a handler that fires while the remaining members are torn down
// finds nullptr and does nothing; once mSelf itself is gone, lock fails instead.
XConfigEditorFrame::~XConfigEditorFrame() { *mSelf = nullptr; }

void XConfigEditorFrame::CreateControls() {
    // The editor's own controls exist before the translation pass, so that pass covers them all.
    CreateEditorControls();
    // The host's translator may fail: the controls then keep the texts they were made with.
    com::IgnoreErrors([&] { tessig::Translator()->TranslateControls(kSection, Controls()); });
}

std::shared_ptr<ui::Slider> XConfigEditorFrame::PlaceSlider(ui::ControlCollection& controls, const char* name,
                                                          float left, float top, float width, float height,
                                                          int32_t min, int32_t max, int32_t tick, int32_t value) {
    auto slider = Place<ui::Slider>(controls, name, left, top, width, height);
    slider->SetMax(max);  // first: a minimum above the old maximum would be refused
    slider->SetMin(min);
    slider->SetTickFrequency(tick);
    // The value is set last, once the range it must fall into is in place.
    slider->SetValue(com::Variant(value));
    return slider;
}

// Connects handler to each event of control whose name is listed; the closure copies the names and
// keeps the editor only weakly, so the connection never keeps the editor alive.
void XConfigEditorFrame::On(const std::shared_ptr<ui::Control>& control, std::initializer_list<const char*> names,
                            std::function<void(com::VariantArray&)> handler) {
    std::vector<std::string> wanted(names.begin(), names.end());
    std::weak_ptr<XConfigEditorFrame*> self = mSelf;
    control->Events().Connect([self, wanted, handler](const std::string& name, com::VariantArray& arguments) {
        // Every event of the control reaches this closure; names outside the list are dropped
        // here.
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) return;
        auto editor = self.lock();
        // Both checks are needed: lock fails once mSelf is destroyed, and *editor is nullptr from
        // the start of the destructor.
        if (editor && *editor) handler(arguments);
    });
}

void XConfigEditorFrame::OnEdit(const std::shared_ptr<ui::Control>& control, std::initializer_list<const char*> names,
                                std::function<void()> write) {
    // Capturing this is enough here, because On's weak check runs before this handler does.
    On(control, names, [this, write](com::VariantArray&) { Edit(write); });
}

// Writes to the edited configuration and notifies the host, except while Initialize fills the
// controls; otherwise those programmatic changes would be written back and reported as user edits.
void XConfigEditorFrame::Edit(const std::function<void()>& write) {
    if (mfLoading) return;
    // A text the setting cannot take is refused as the typed numbers are: the setting keeps
    // its value.
    if (EditedConfiguration()) com::IgnoreErrors(write);
    // Notify runs even when no configuration is edited or write failed; it does its own checks.
    Notify();
}

void XConfigEditorFrame::WriteNumber(const char* child, const std::string& text,
                                     const std::function<void(double)>& write) {
    auto config = EditedConfiguration();
    if (!config) return;
    // AcceptedNumber judges the text for that child; when it yields nothing, write is not called
    // and the setting keeps its value.
    if (auto number = config->AcceptedNumber(child, text)) write(*number);
}

void XConfigEditorFrame::OnNumberEdit(const std::shared_ptr<ui::TextBox>& box, std::initializer_list<const char*> names,
                                      const char* child, std::function<void(double)> write) {
    std::weak_ptr<ui::TextBox> weakBox = box;  // the box's own handler must not keep it alive
    OnEdit(box, names, [this, weakBox, child, write = std::move(write)] {
        // The box's text is read at the moment of the event; if the box is already destroyed, the
        // write is skipped.
        if (auto held = weakBox.lock()) WriteNumber(child, held->Text(), write);
    });
}

void XConfigEditorFrame::Notify() {
    // The callback may not be set; while loading, changes that come from filling the controls are
    // not passed on.
    if (mfLoading || !mCallBack) return;
    mCallBack->Notify("Change", {});
}

// Runs show and reports any error to the host under the editor's error source, returning whatever
// ReportErrors returns.
bool XConfigEditorFrame::ShowStored(const std::function<void()>& show) { return ReportErrors(ErrorSource(), show); }

void XConfigEditorFrame::ShowOnScale(ui::Control& scale, int32_t value) {
    com::IgnoreErrors([&] { scale.SetValue(com::Variant(value)); });  // the box beside it shows the value
}

std::string XConfigEditorFrame::ErrorSource() const {
    auto config = EditedConfiguration();
    // Errors are named after the edited configuration's editor ProgId; before any configuration is
    // taken, a fixed source name is used.
    return config ? config->Traits().EditorProgId : std::string("TessigVandrelK40Test");
}

void XConfigEditorFrame::Initialize(const com::Variant& vInData) {
    EnsureCreated();
    mfLoading = true;
    // Data that is no configuration, or a stored value the controls cannot show, would leave
    // the editor showing what is not stored: the host hears why.
    bool taken = false;
    ReportErrors(ErrorSource(), [&] { taken = TakeConfiguration(vInData); });
    // Controls are filled only from data that was taken, so refused data leaves them showing what
    // they showed before.
    if (taken) {
        ReportErrors(ErrorSource(), [&] { FillControls(); });
        if (auto config = EditedConfiguration()) {
            // Each call to AddTestGuideSettings creates one of these two controls; whichever
            // exists gets the configuration's test-guide part.
            if (mTestGuideSettings) mTestGuideSettings->Initialize(config->TestGuideConfig());
            if (mHostTestGuideSettings) mHostTestGuideSettings->Initialize(config->TestGuideConfig());
        }
    }
    // This is cleared only after the guide settings are initialised, so their Change events during
    // initialisation are not passed on by Notify.
    mfLoading = false;
}

void XConfigEditorFrame::SetLocked(bool fLock) {
    EnsureCreated();
    // A repeated call with the same state does nothing, so the check-box pass below runs only on a
    // real unlock.
    if (fLock == mfLocked) return;
    mfLocked = fLock;
    // The type chooses whether the guide settings lock before or after its own inputs.
    bool last = LocksTestGuideSettingsLast();
    if (!last) LockTestGuideSettings(fLock);
    for (const auto& control : Inputs()) control->SetEnabled(!fLock);
    if (last) LockTestGuideSettings(fLock);
    // Unlocking enables every input, so each input governed by a check box is then set back to its
    // box's state; locking needs no such pass.
    if (fLock) return;
    for (const auto& [weakInput, weakCheck] : mCheckedInputs) {
        auto input = weakInput.lock();
        auto check = weakCheck.lock();
        // A pair whose input or check box is already destroyed is skipped.
        if (input && check) input->SetEnabled(check->Checked() == ui::vbChecked);
    }
}

void XConfigEditorFrame::LockTestGuideSettings(bool fLock) {
    if (mTestGuideSettings) mTestGuideSettings->SetLocked(fLock);
    if (mHostTestGuideSettings) mHostTestGuideSettings->SetLocked(fLock);
}

void XConfigEditorFrame::EnableWithCheckBox(const std::shared_ptr<ui::Control>& input,
                                            const std::shared_ptr<ui::CheckBox>& check) {
    // The pair is only recorded here; SetLocked applies it on unlock and keeps neither control
    // alive.
    mCheckedInputs.emplace_back(input, check);
}

void XConfigEditorFrame::SetFocus() {
    EnsureCreated();
    auto first = FirstInput();
    if (!first) return;
    first->SetFocus();
    // For a text box, the whole text is selected, so typing replaces it.
    if (auto box = std::dynamic_pointer_cast<ui::TextBox>(first)) {
        box->SetSelStart(0);
        box->SetSelLength(static_cast<int32_t>(box->Text().size()));
    }
}

// Example: height 3000, minimum 4000 and help height 600 put the help text at top 3400 and make
// the frames 3280 tall. Each frame then starts 120 to the right of the previous frame's right
// edge.
void XConfigEditorFrame::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    if (!mHelpText) return;
    // The help text is placed as if the editor were at least mMinimumHeight tall.
    float h = std::max(height, mMinimumHeight);
    // The help text keeps to the bottom; the frames fill what is above it.
    float helpHeight = mHelpText->AdjustHeight(mHelpText->Height());
    // The help text is never made narrower than its current width.
    mHelpText->Move(0, h - helpHeight, std::max(width, mHelpText->Width()), helpHeight);
    float bottom = mHelpText->Top() - 120;
    float x = 0;
    for (const auto& frame : mLayoutFrames) {
        frame->Move(x, 0, frame->Width(), bottom);
        x += frame->Width() + 120;
    }
}

void XConfigEditorFrame::AddTestGuideSettings(ui::ControlCollection& controls, float left, float top, float width,
                                              float height, float settingsHeight, GuideChecks checks) {
    auto frame = Place<ui::Frame>(controls, "fraTestGuideSettings", left, top, width, height);
    auto& inside = frame->Controls();
    auto heading = Place<ui::Label>(inside, "lblTestGuideSettings", 120, 240, 2295, 240, "20080::Test Guide Settings:");
    heading->SetFont(ui::Font{"Arial", 9.75f, true, false});
    heading->SetForeColor(ui::vbHighlight);
    // With SkipAndNA the host's control is used, and it only raises Change; otherwise the
    // library's own control is used, which also reports AutoAdvance.
    if (checks == GuideChecks::SkipAndNA) {
        mHostTestGuideSettings =
            Place<tessig::XTestGuideSettings>(inside, "xtgTestGuideConfig", 120, 520, 2055, settingsHeight);
        On(mHostTestGuideSettings, {"Change"}, [this](com::VariantArray&) { Notify(); });
        return;
    }
    mTestGuideSettings = Place<XTestGuideSettings>(inside, "xtgTestGuideConfig", 120, 520, 2055, settingsHeight);
    On(mTestGuideSettings, {"Change"}, [this](com::VariantArray&) { Notify(); });
    On(mTestGuideSettings, {"AutoAdvance"}, [this](com::VariantArray& arguments) {
        // An AutoAdvance event without arguments is ignored; its first argument is read as a flag.
        if (arguments.empty()) return;
        AutoAdvanceChanged(arguments[0].ToBool());
    });
}

void XConfigEditorFrame::AddHelpText(ui::ControlCollection& controls, const char* textId, float top, float height) {
    // At creation it spans the editor's width; Move later keeps it at the bottom and widens it as
    // the editor grows.
    mHelpText = Place<tessig::XHelpText>(controls, "xhtHelpText", 0, top, ui::Control::Width(), height, textId);
}

void XConfigEditorFrame::SelectAllOnFocus(const std::shared_ptr<ui::TextBox>& box) {
    // The box is held weakly: a strong hold from its own handler would keep it alive forever.
    On(box, {"GotFocus"}, [weakBox = std::weak_ptr<ui::TextBox>(box)](com::VariantArray&) {
        auto box = weakBox.lock();
        if (!box) return;
        box->SetSelStart(0);
        box->SetSelLength(static_cast<int32_t>(box->Text().size()));
    });
}

void XConfigEditorFrame::AcceptDigitsOnly(const std::shared_ptr<ui::TextBox>& box) {
    // Each KeyPress passes through KeepDigitKeysOnly together with the event's arguments.
    On(box, {"KeyPress"}, KeepDigitKeysOnly);
}

void XConfigEditorFrame::BindSliderToText(const std::shared_ptr<ui::Slider>& slider,
                                          const std::shared_ptr<ui::TextBox>& box,
                                          std::function<std::string(int32_t)> toText) {
    // On Scroll, the slider's position becomes the box's text; the box's own handler then writes
    // the setting.
    On(slider, {"Scroll"},
       [weakSlider = std::weak_ptr<ui::Slider>(slider), weakBox = std::weak_ptr<ui::TextBox>(box),
        toText](com::VariantArray&) {
           auto slider = weakSlider.lock();
           auto box = weakBox.lock();
           if (!slider || !box) return;
           std::string text = toText(slider->Position());
           // An empty text means nothing to show: neither the box nor the tip changes.
           if (text.empty()) return;
           box->SetText(text);     // its handler writes the setting and notifies
           slider->SetText(text);  // shown as a tip while dragging
       });
}

void XConfigEditorFrame::BindUpDownToLabel(const std::shared_ptr<ui::UpDown>& upDown,
                                           const std::shared_ptr<ui::Label>& label,
                                           std::function<std::string(int32_t)> toText,
                                           std::function<void(int32_t)> write) {
    // A label has no handler of its own, so the write goes through Edit here, which skips it while
    // loading.
    On(upDown, {"Change"},
       [this, weakUpDown = std::weak_ptr<ui::UpDown>(upDown), weakLabel = std::weak_ptr<ui::Label>(label), toText,
        write](com::VariantArray&) {
           auto upDown = weakUpDown.lock();
           if (!upDown) return;
           int32_t value = upDown->Position();
           // The caption updates even while loading; only the write and the notification are held
           // back.
           if (auto label = weakLabel.lock()) label->SetCaption(toText(value));
           // Capturing by reference is sound here, because Edit runs write before it returns.
           Edit([&] { write(value); });
       });
}

void XConfigEditorFrame::FillTranslatedList(ui::ComboBox& list, const std::vector<const char*>& textIds) {
    // Items keep the order of textIds, and ChosenTextId maps them back by the same translation.
    for (const char* textId : textIds) list.AddItem(TranslateText(textId));
}

void XConfigEditorFrame::FillEcgAmplitudes(ui::ComboBox& list) {
    // Nineteen items: 0.05 to 0.45 in steps of 0.05, then 0.50 to 5.00 in steps of 0.5, each with
    // two decimals in the user's format.
    for (int step = 1; step <= 9; ++step) list.AddItem(FormatLocal(step * 0.05, "0.00"));
    for (int step = 1; step <= 10; ++step) list.AddItem(FormatLocal(step * 0.5, "0.00"));
}

std::string XConfigEditorFrame::ChosenTextId(const ui::ComboBox& list, const std::vector<const char*>& textIds) {
    // Each id is compared through its translation now; the first match wins, and if none matches
    // the result is empty.
    std::string shown = list.Text();
    for (const char* textId : textIds)
        if (TranslateText(textId) == shown) return textId;
    return {};
}

}  // namespace vandrel
