#include "testtypes/ecg/common/XEcgConfigFrame.h"

#include <algorithm>
#include <clocale>
#include <vector>

#include "guide/XTestGuideSettings.h"
#include "host/ICallBack.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "host/XHelpText.h"
#include "model/MMiscUtils.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/ecg/common/CConfigEcgFrame.h"

namespace vandrel {
namespace {

constexpr const char* kSection = "VandrelK40";
constexpr float kMinimumHeight = 2055;
constexpr float kGap = 120;
constexpr float kGuideSettingsWidth = 2600;

}  // namespace

int32_t BoxNumber(const std::string& text) { return com::ToLongRounded(com::Val(text)); }

bool ReadListNumber(std::string text, double& value) {
    const char* point = std::localeconv()->decimal_point;
    if (point && *point && *point != '.')
        for (char& c : text)
            if (c == *point) c = '.';
    return com::TryParseNumber(text, value);
}

XEcgConfigFrame::XEcgConfigFrame(EcgEditorLayout layout) : mLayout(layout) {
    ui::Control::Move(0, 0, mLayout.DesignWidth, mLayout.DesignHeight);
}

void XEcgConfigFrame::On(const std::shared_ptr<ui::Control>& control, std::initializer_list<const char*> names,
                         std::function<void()> handler) {
    std::vector<std::string> wanted(names.begin(), names.end());
    // The editor is held weakly: its controls die with it.
    std::weak_ptr<ui::Control> weak = shared_from_this();
    control->Events().Connect([weak, wanted, handler](const std::string& name, com::VariantArray&) {
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) return;
        if (weak.lock()) handler();
    });
}

void XEcgConfigFrame::OnEvent(const std::shared_ptr<ui::Control>& control, const char* name,
                              std::function<void(const com::VariantArray&)> handler) {
    std::string wanted = name;
    std::weak_ptr<ui::Control> weak = shared_from_this();
    control->Events().Connect([weak, wanted, handler](const std::string& event, com::VariantArray& arguments) {
        if (event != wanted) return;
        if (weak.lock()) handler(arguments);
    });
}

void XEcgConfigFrame::CreateControls() {
    auto& top = Controls();
    fraContent = PlaceControl<ui::Frame>(top, mLayout.ContentName, 0, 0, mLayout.ContentWidth,
                                         mLayout.DesignHeight - 735 - kGap);
    fraTestGuideSettings = PlaceControl<ui::Frame>(top, "fraTestGuideSettings", mLayout.ContentWidth + kGap, 0,
                                                   kGuideSettingsWidth, mLayout.DesignHeight - 735 - kGap);
    auto& guide = fraTestGuideSettings->Controls();
    lblTestGuideSettings =
        PlaceControl<ui::Label>(guide, "lblTestGuideSettings", 120, 240, 2295, 240, "20080::Test Guide Settings:");
    lblTestGuideSettings->SetFont(ui::Font{"Arial", 9.75f, true, false});
    lblTestGuideSettings->SetForeColor(ui::vbHighlight);
    xtgTestGuideConfig = PlaceControl<XTestGuideSettings>(guide, "xtgTestGuideConfig", 120, 520, 2055, 855);
    xhtHelpText = PlaceControl<tessig::XHelpText>(top, "xhtHelpText", 0, mLayout.DesignHeight - 735,
                                                  mLayout.DesignWidth, 735, mLayout.HelpTextId);
    CreateOwnControls(fraContent->Controls());
    com::IgnoreErrors([&] { tessig::Translator()->TranslateControls(kSection, Controls()); });
    // The settings control edits the configuration's own test-guide settings: the editor only
    // passes the change on.
    On(xtgTestGuideConfig, {"Change"}, [this] {
        if (!mfLoading) Notify();
    });
}

void XEcgConfigFrame::CreateDurationGroup(ui::ControlCollection& content, float left, float top, bool indefinite) {
    lblDuration = PlaceControl<ui::Label>(content, "lblDuration", left, top, 975, 255, "20089::Duration");
    if (indefinite)
        chkIndefiniteDuration =
            PlaceControl<ui::CheckBox>(content, "chkIndefiniteDuration", left + 1080, top, 1095, 255, "20090::Indefinite");
    txtTimeSlider = PlaceControl<ui::TextBox>(content, "txtTimeSlider", left + 2280, top - 15, 615, 285);
    txtTimeSlider->SetAlignment(ui::vbCenter);
    txtTimeSlider->SetLocked(true);  // read-only: the slider sets it
    lblSec = PlaceControl<ui::Label>(content, "lblSec", left + 3000, top, 375, 255, "20201::s");
    sldTimeSlider = PlaceControl<ui::Slider>(content, "sldTimeSlider", left - 120, top + 360, 3420, 510);
    sldTimeSlider->SetMin(1);
    sldTimeSlider->SetMax(60);
    sldTimeSlider->SetTickFrequency(2);
    sldTimeSlider->SetValue(com::Variant(int32_t{1}));

    On(txtTimeSlider, {"GotFocus"}, [this] { SelectAllText(*txtTimeSlider); });
    On(sldTimeSlider, {"Scroll"}, [this] {
        if (!mfLoading) txtTimeSlider->SetText(std::to_string(sldTimeSlider->Position()));
    });
    On(txtTimeSlider, {"Change"}, [this] { TimeBoxChanged(); });
    if (chkIndefiniteDuration) On(chkIndefiniteDuration, {"Click"}, [this] { IndefiniteClicked(); });
}

void XEcgConfigFrame::TimeBoxChanged() {
    if (mfInChange) return;
    mfInChange = true;
    if (!mfLoading) {
        com::IgnoreErrors([&] {
            if (auto duration = std::dynamic_pointer_cast<IEcgDuration>(Configuration()))
                duration->SetDuration(BoxNumber(txtTimeSlider->Text()));
        });
        Notify();
    }
    mfInChange = false;
}

// Indefinite: the simulation runs until Stop (a duration of 0). The check writes the duration
// without a "Change" of its own.
void XEcgConfigFrame::IndefiniteClicked() {
    bool indefinite = chkIndefiniteDuration->Checked() == ui::vbChecked;
    txtTimeSlider->SetBackColor(indefinite ? ui::vbButtonFace : ui::vbWindowBackground);
    txtTimeSlider->SetEnabled(!indefinite);
    sldTimeSlider->SetEnabled(!indefinite);
    if (auto duration = std::dynamic_pointer_cast<IEcgDuration>(Configuration()))
        duration->SetDuration(indefinite ? 0 : BoxNumber(txtTimeSlider->Text()));
}

void XEcgConfigFrame::ShowDuration(int32_t duration) {
    if (!txtTimeSlider) return;
    txtTimeSlider->SetText(std::to_string(duration));
    sldTimeSlider->SetValue(com::Variant(std::clamp(duration, sldTimeSlider->Min(), sldTimeSlider->Max())));
    if (chkIndefiniteDuration) chkIndefiniteDuration->SetChecked(duration <= 0 ? ui::vbChecked : ui::vbUnchecked);
}

void XEcgConfigFrame::Initialize(const com::Variant& vInData) {
    EnsureCreated();
    mfLoading = true;
    try {
        TakeConfiguration(vInData);
        if (auto config = Configuration()) {
            com::IgnoreErrors([&] { ShowSettings(); });
            if (auto duration = std::dynamic_pointer_cast<IEcgDuration>(config))
                com::IgnoreErrors([&] { ShowDuration(duration->Duration()); });
            com::IgnoreErrors([&] { xtgTestGuideConfig->Initialize(config->TestGuideConfig()); });
        }
    } catch (...) {
        mfLoading = false;  // never left set: the editor must stay usable
        throw;
    }
    mfLoading = false;
}

void XEcgConfigFrame::SetLocked(bool fLock) {
    EnsureCreated();
    if (fLock == mfLocked) return;
    mfLocked = fLock;
    if (sldTimeSlider) com::IgnoreErrors([&] { sldTimeSlider->SetEnabled(!fLock); });
    if (txtTimeSlider) {
        com::IgnoreErrors([&] { txtTimeSlider->SetLocked(fLock); });
        com::IgnoreErrors([&] { txtTimeSlider->SetEnabled(!fLock); });
    }
    if (chkIndefiniteDuration) com::IgnoreErrors([&] { chkIndefiniteDuration->SetEnabled(!fLock); });
    com::IgnoreErrors([&] { LockInputs(fLock); });
    com::IgnoreErrors([&] { xtgTestGuideConfig->SetLocked(fLock); });
}

void XEcgConfigFrame::Edit(const std::function<void()>& write) {
    if (mfLoading) return;
    mfLoading = true;
    if (Configuration()) com::IgnoreErrors(write);
    mfLoading = false;
    Notify();
}

void XEcgConfigFrame::Notify() {
    if (!mCallBack) return;
    com::IgnoreErrors([&] { mCallBack->Notify("Change", {}); });
}

// The frames take the editor's height (at least 2055 twips) above the help text; the width
// plays no part.
void XEcgConfigFrame::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    if (!xhtHelpText) return;
    float h = std::max(height, kMinimumHeight);
    com::IgnoreErrors([&] {
        float helpHeight = xhtHelpText->AdjustHeight(735);
        xhtHelpText->Move(0, h - helpHeight, std::max(width, mLayout.DesignWidth), helpHeight);
        float frames = h - helpHeight - kGap;
        fraContent->Move(0, 0, mLayout.ContentWidth, frames);
        fraTestGuideSettings->Move(mLayout.ContentWidth + kGap, 0, kGuideSettingsWidth, frames);
        if (auto list = StretchedList()) list->Move(220, 1450, 2100, std::max(0.0f, frames - 1500));
    });
}

}  // namespace vandrel
