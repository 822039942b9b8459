/*
 * Lays out the ECG configuration editors: a content frame on the left, the test-guide settings
 * beside it and the help text beneath; then the subclass places its own controls in the content
 * frame. It also owns the shared duration group (an optional Indefinite check, a locked time box
 * and a 1–60 s slider) and a helper for the amplitude list. Edits pass from a control's event
 * through Edit into the edited configuration, which the duration reaches through IEcgDuration.
 * FillControls runs the subclass's ShowSettings and then shows the duration, and Inputs gathers
 * the duration controls that exist before the subclass's OwnInputs.
 */
#include "testtypes/ecg/common/XEcgConfigFrame.h"

#include <algorithm>

#include "model/MMiscUtils.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/ecg/common/CConfigEcgFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {
namespace {

constexpr float kMinimumHeight = 2055;
constexpr float kGap = 120;
constexpr float kHelpHeight = 735;
constexpr float kGuideSettingsWidth = 2600;

}  // namespace

// Reads the text as a number and rounds it to a whole one.
int32_t BoxNumber(const std::string& text) { return com::ToLongRounded(com::Val(text)); }

int32_t BoxNumberWithin(const std::string& text, int32_t low, int32_t high) {
    // The value is clamped before it is rounded: with limits 1 and 60, a typed 500 gives 60.
    return com::ToLongRounded(std::clamp(com::Val(text), static_cast<double>(low), static_cast<double>(high)));
}

XEcgConfigFrame::XEcgConfigFrame(EcgEditorLayout layout)
    : XConfigEditorFrame(layout.DesignWidth, layout.DesignHeight, kMinimumHeight), mLayout(layout) {}

void XEcgConfigFrame::CreateEditorControls() {
    auto& top = Controls();
    // The frames take the design height less the help text and one gap: 4560 - 735 - 120 = 3705.
    float frames = mLayout.DesignHeight - kHelpHeight - kGap;
    fraContent = Place<ui::Frame>(top, mLayout.ContentName, 0, 0, mLayout.ContentWidth, frames);
    // The guide settings start one gap right of the content frame: at 8120 for a content width of
    // 8000, and 2600 wide.
    AddTestGuideSettings(top, mLayout.ContentWidth + kGap, 0, kGuideSettingsWidth, frames);
    AddHelpText(top, mLayout.HelpTextId, mLayout.DesignHeight - kHelpHeight, kHelpHeight);
    SetLayoutFrames({fraContent, top.Item("fraTestGuideSettings")});
    // This runs last, so the subclass places its controls into a content frame that already
    // exists.
    CreateOwnControls(fraContent->Controls());
}

void XEcgConfigFrame::AddAmplitudeList(const std::shared_ptr<ui::ComboBox>& list, std::function<void(float)> write) {
    // The fill runs with the loading flag set, and the previous flag is restored afterward.
    bool loading = SetLoading(true);
    FillEcgAmplitudes(*list);
    SetLoading(loading);
    // The handler holds only a weak reference to the list; once the list is gone, it writes
    // nothing.
    std::weak_ptr<ui::ComboBox> weak = list;
    On(list, {"Click"}, [this, weak, write](com::VariantArray&) {
        Edit([&] {
            double value;
            if (auto box = weak.lock(); box && ReadLocalNumber(box->Text(), value)) write(static_cast<float>(value));
        });
    });
}

// Two decimals in the local format, so 1 shows as 1.00.
void XEcgConfigFrame::ShowAmplitude(ui::ComboBox& list, float amplitude) { list.SetText(FormatLocal(amplitude, "0.00")); }

void XEcgConfigFrame::CreateDurationGroup(ui::ControlCollection& content, float left, float top, bool indefinite,
                                          const char* captionId, float captionWidth) {
    Place<ui::Label>(content, "lblDuration", left, top, captionWidth, 255, captionId);
    // Only editors that ask for it get the Indefinite check; otherwise chkIndefiniteDuration stays
    // null, which the hookup, ShowDuration and Inputs each check.
    if (indefinite)
        chkIndefiniteDuration =
            Place<ui::CheckBox>(content, "chkIndefiniteDuration", left + 1080, top, 1095, 255, "20090::Indefinite");
    txtTimeSlider = Place<ui::TextBox>(content, "txtTimeSlider", left + 2280, top - 15, 615, 285);
    txtTimeSlider->SetAlignment(ui::vbCenter);
    txtTimeSlider->SetLocked(true);  // read-only: the slider sets it
    Place<ui::Label>(content, "lblSec", left + 3000, top, 375, 255, "20201::s");
    sldTimeSlider = Place<ui::Slider>(content, "sldTimeSlider", left - 120, top + 360, 3420, 510);
    // The slider covers 1 to 60 s, the range TypedDuration clamps the box to.
    sldTimeSlider->SetMax(60);
    sldTimeSlider->SetMin(1);
    sldTimeSlider->SetTickFrequency(2);
    sldTimeSlider->SetValue(com::Variant(int32_t{1}));

    SelectAllOnFocus(txtTimeSlider);
    On(sldTimeSlider, {"Scroll"}, [this](com::VariantArray&) {
        // While loading, ShowDuration sets the box itself, so the slider's value is not echoed
        // into it.
        if (!Loading()) txtTimeSlider->SetText(std::to_string(sldTimeSlider->Position()));
    });
    On(txtTimeSlider, {"Change"}, [this](com::VariantArray&) { TimeBoxChanged(); });
    if (chkIndefiniteDuration) On(chkIndefiniteDuration, {"Click"}, [this](com::VariantArray&) { IndefiniteClicked(); });
}

void XEcgConfigFrame::TimeBoxChanged() {
    // mfInChange stops a Change raised while the duration is being written from writing again.
    if (mfInChange) return;
    mfInChange = true;
    Edit([this] {
        // Configurations without IEcgDuration are left unchanged.
        if (auto duration = std::dynamic_pointer_cast<IEcgDuration>(EditedConfiguration()))
            duration->SetDuration(TypedDuration());
    });
    mfInChange = false;
}

// What the time box holds, within the slider's range: a box the operator may type into (once the
// editor was unlocked) takes any digits, which would make a simulation time out of all measure.
int32_t XEcgConfigFrame::TypedDuration() const {
    return BoxNumberWithin(txtTimeSlider->Text(), sldTimeSlider->Min(), sldTimeSlider->Max());
}

// Indefinite: the simulation runs until Stop (a duration of 0). The check writes the duration
// without a "Change" of its own, also while the editor fills its controls.
void XEcgConfigFrame::IndefiniteClicked() {
    bool indefinite = chkIndefiniteDuration->Checked() == ui::vbChecked;
    txtTimeSlider->SetBackColor(indefinite ? ui::vbButtonFace : ui::vbWindowBackground);
    txtTimeSlider->SetEnabled(!indefinite);
    sldTimeSlider->SetEnabled(!indefinite);
    if (auto duration = std::dynamic_pointer_cast<IEcgDuration>(EditedConfiguration()))
        duration->SetDuration(indefinite ? 0 : TypedDuration());
}

void XEcgConfigFrame::ShowDuration(int32_t duration) {
    // Editors without a duration group have no time box and show nothing.
    if (!txtTimeSlider) return;
    txtTimeSlider->SetText(std::to_string(duration));
    // A stored duration outside the slider's range: the box shows it, the slider its nearest end.
    sldTimeSlider->SetValue(com::Variant(std::clamp(duration, sldTimeSlider->Min(), sldTimeSlider->Max())));
    // Any duration of 0 or less checks Indefinite.
    if (chkIndefiniteDuration) chkIndefiniteDuration->SetChecked(duration <= 0 ? ui::vbChecked : ui::vbUnchecked);
}

void XEcgConfigFrame::FillControls() {
    // A setting the type's controls cannot show is told to the host; the duration is still shown.
    ShowStored([&] { ShowSettings(); });
    if (auto duration = std::dynamic_pointer_cast<IEcgDuration>(EditedConfiguration()))
        ShowDuration(duration->Duration());  // outside the slider's range, the slider shows its nearest end
}

std::vector<std::shared_ptr<ui::Control>> XEcgConfigFrame::Inputs() {
    std::vector<std::shared_ptr<ui::Control>> inputs;
    // The duration controls come first, then the subclass's; the check is skipped when the editor
    // has none.
    for (const auto& control : std::initializer_list<std::shared_ptr<ui::Control>>{sldTimeSlider, txtTimeSlider,
                                                                                   chkIndefiniteDuration})
        if (control) inputs.push_back(control);
    for (const auto& control : OwnInputs()) inputs.push_back(control);
    return inputs;
}

void XEcgConfigFrame::SetLocked(bool fLock) {
    // The change is computed before the base class updates Locked(), and the box's lock follows
    // only a real change of state.
    bool changes = fLock != Locked();
    XConfigEditorFrame::SetLocked(fLock);
    if (changes && txtTimeSlider) txtTimeSlider->SetLocked(fLock);
}

}  // namespace vandrel
