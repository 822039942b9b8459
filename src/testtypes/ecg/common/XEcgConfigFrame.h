#pragma once
// What the configuration editors of the ECG tests add to the editor frame: their layout (the
// content frame on the left, the test-guide settings right of it, the help text along the
// bottom) and the duration group (time box, slider and Indefinite check) that edits the
// configuration's Duration. An editor adds its own controls, the showing of its settings and
// its inputs.
#include <functional>
#include <memory>
#include <vector>

#include "platform/com/Variant.h"
#include "testtypes/frame/XConfigEditorFrame.h"

namespace ui {
class CheckBox;
class ComboBox;
}  // namespace ui

namespace vandrel {

struct EcgEditorLayout {
    const char* ContentName;   // "fraArrhythmia"
    float ContentWidth;        // the content frame's width; the test-guide settings stand right of it
    float DesignWidth;
    float DesignHeight;
    const char* HelpTextId;
};

class XEcgConfigFrame : public XConfigEditorFrame {
public:
    // Locking also makes the time box read-only; unlocking leaves it editable.
    void SetLocked(bool fLock) override;

    // The duration group (none in an editor without one).
    std::shared_ptr<ui::TextBox> TimeBox() const { return txtTimeSlider; }
    std::shared_ptr<ui::Slider> TimeSlider() const { return sldTimeSlider; }
    std::shared_ptr<ui::CheckBox> IndefiniteCheck() const { return chkIndefiniteDuration; }
    std::shared_ptr<ui::Frame> ContentFrame() const { return fraContent; }
    using XConfigEditorFrame::TestGuideSettings;

protected:
    explicit XEcgConfigFrame(EcgEditorLayout layout);

    // Hooks of the editor.
    virtual void CreateOwnControls(ui::ControlCollection& content) = 0;
    // Shows the settings of the configuration in the editor's own controls (under the loading flag).
    virtual void ShowSettings() = 0;
    virtual std::vector<std::shared_ptr<ui::Control>> OwnInputs() = 0;

    // The ECG amplitude list of the ECG editors: 0.05 to 0.45 mV by 0.05, then 0.50 to 5.00 by
    // 0.50, in the user's locale. Choosing an entry writes its number with `write` as an edit.
    void AddAmplitudeList(const std::shared_ptr<ui::ComboBox>& list, std::function<void(float)> write);
    // Shows the amplitude's entry (none when the amplitude has no entry).
    static void ShowAmplitude(ui::ComboBox& list, float amplitude);

    // The duration group, at the place of its label; the Indefinite check when asked for.
    void CreateDurationGroup(ui::ControlCollection& content, float left, float top, bool indefinite,
                             const char* captionId = "20089::Duration", float captionWidth = 975);
    // The rule by which an ECG editor takes the data given to Initialize: a configuration of
    // the editor's class is taken; another kind of data keeps the one held before (and fills
    // nothing), none clears it.
    template <class Config>
    static bool Take(const com::Variant& data, std::shared_ptr<Config>& held) {
        if (data.IsEmpty() || data.IsNull() || !data.ToObject()) {
            held.reset();
            return false;
        }
        auto config = OwnConfiguration<Config>(data);
        if (config) held = config;
        return config != nullptr;
    }

private:
    void CreateEditorControls() final;
    void FillControls() final;
    std::vector<std::shared_ptr<ui::Control>> Inputs() final;
    void ShowDuration(int32_t duration);
    void IndefiniteClicked();
    void TimeBoxChanged();
    int32_t TypedDuration() const;

    EcgEditorLayout mLayout;
    bool mfInChange = false;
    std::shared_ptr<ui::Frame> fraContent;
    std::shared_ptr<ui::TextBox> txtTimeSlider;
    std::shared_ptr<ui::Slider> sldTimeSlider;
    std::shared_ptr<ui::CheckBox> chkIndefiniteDuration;
};

// A number of a box's text as the editors read it: its leading number, "." decimals whatever
// the locale, rounded to a whole number (halves to even); 0 when it does not start with one.
int32_t BoxNumber(const std::string& text);
// The same, kept within low to high (a text of more digits than any setting takes gives high).
int32_t BoxNumberWithin(const std::string& text, int32_t low, int32_t high);

}  // namespace vandrel
