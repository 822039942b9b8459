#pragma once
// The host's test-guide settings control (headless): two check boxes, "chkSkip" and "chkNA",
// that show and edit the Skip (1) and N/A (2) bits of a test-guide settings object. Every
// edit is written into the object at once and raises "Change".
#include "platform/ui/Control.h"

namespace ui {
class CheckBox;
}

namespace tessig {

class ITestGuideConfig;

class XTestGuideSettings : public ui::Control {
public:
    // Shows the settings object (none: both boxes cleared and disabled).
    void Initialize(const std::shared_ptr<ITestGuideConfig>& settings);
    bool Locked() const { return mLocked; }
    void SetLocked(bool locked);

    std::shared_ptr<ui::CheckBox> SkipBox();
    std::shared_ptr<ui::CheckBox> NABox();

protected:
    void CreateControls() override;

private:
    void BoxClicked(int32_t bit, const std::shared_ptr<ui::CheckBox>& box);
    void UpdateEnabled();

    std::shared_ptr<ITestGuideConfig> mSettings;
    std::shared_ptr<ui::CheckBox> mSkip;
    std::shared_ptr<ui::CheckBox> mNA;
    bool mLocked = false;
    bool mLoading = false;
};

}  // namespace tessig
