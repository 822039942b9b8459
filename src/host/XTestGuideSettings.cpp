/*
 * Builds two check boxes when the control is created and keeps them in step with the Flags of an
 * ITestGuideConfig. Initialize copies the bits into the boxes, and a Click copies one box back
 * into its bit and raises "Change". Each public method calls EnsureCreated before it touches the
 * boxes. UpdateEnabled enables both boxes only while settings are held and the control is not
 * locked.
 */
#include "host/XTestGuideSettings.h"

#include "host/ITestGuideConfig.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlCollection.h"

namespace tessig {

void XTestGuideSettings::CreateControls() {
    mSkip = Controls().Create<ui::CheckBox>("chkSkip");
    mNA = Controls().Create<ui::CheckBox>("chkNA");
    mSkip->SetCaption(Translator()->Translate("", "171::Enable Skip button"));
    mNA->SetCaption(Translator()->Translate("", "172::Enable NA button"));
    mSkip->Move(120, 120, 3000, 255);
    mNA->Move(120, 420, 3000, 255);
    // The handler stored in each box holds only weak pointers, so it keeps neither the control nor
    // the box alive; a click after either is gone does nothing.
    std::weak_ptr<XTestGuideSettings> self = std::static_pointer_cast<XTestGuideSettings>(shared_from_this());
    auto connect = [&](const std::shared_ptr<ui::CheckBox>& box, int32_t bit) {
        std::weak_ptr<ui::CheckBox> weakBox = box;
        box->Events().Connect([self, weakBox, bit](const std::string& name, com::VariantArray&) {
            auto control = self.lock();
            auto checkBox = weakBox.lock();
            if (control && checkBox && name == "Click") control->BoxClicked(bit, checkBox);
        });
    };
    connect(mSkip, ITestGuideConfig::tgSkip);
    connect(mNA, ITestGuideConfig::tgNA);
    // No settings are held yet at creation, so both boxes start disabled.
    UpdateEnabled();
}

std::shared_ptr<ui::CheckBox> XTestGuideSettings::SkipBox() {
    EnsureCreated();
    return mSkip;
}

std::shared_ptr<ui::CheckBox> XTestGuideSettings::NABox() {
    EnsureCreated();
    return mNA;
}

void XTestGuideSettings::Initialize(const std::shared_ptr<ITestGuideConfig>& settings) {
    EnsureCreated();
    mSettings = settings;
    int32_t flags = 0;
    if (settings) flags = settings->Flags();
    // mLoading makes BoxClicked ignore any Click that setting Checked may raise, so loading never
    // writes flags back or raises "Change".
    mLoading = true;
    mSkip->SetChecked((flags & ITestGuideConfig::tgSkip) ? ui::vbChecked : ui::vbUnchecked);
    mNA->SetChecked((flags & ITestGuideConfig::tgNA) ? ui::vbChecked : ui::vbUnchecked);
    mLoading = false;
    UpdateEnabled();
}

void XTestGuideSettings::SetLocked(bool locked) {
    EnsureCreated();
    mLocked = locked;
    UpdateEnabled();
}

void XTestGuideSettings::UpdateEnabled() {
    bool enabled = mSettings && !mLocked;
    if (mSkip) mSkip->SetEnabled(enabled);
    if (mNA) mNA->SetEnabled(enabled);
}

void XTestGuideSettings::BoxClicked(int32_t bit, const std::shared_ptr<ui::CheckBox>& box) {
    if (mLoading || !mSettings) return;
    int32_t flags = mSettings->Flags();
    // Only this box's bit changes and the others are kept: flags 3 with Skip (1) unchecked become
    // 2.
    flags = box->Checked() == ui::vbChecked ? (flags | bit) : (flags & ~bit);
    mSettings->SetFlags(flags);
    RaiseEvent("Change");
}

TESSIG_REGISTER_CLASS("tessigView.XTestGuideSettings", XTestGuideSettings)
TESSIG_REGISTER_CLASS("TessigView.XTestGuideSettings", XTestGuideSettings)

}  // namespace tessig
