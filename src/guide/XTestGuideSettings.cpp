/*
 * Shows three check entries for test guide settings: Skip and N/A map to flag bits of the guide
 * configuration, while auto advance is only reported through an AutoAdvance event. Initialize
 * loads the checks from the configuration and the test library with mfLoading set, so the list's
 * ItemCheck events raised during loading are ignored. A user's check then updates the flags and
 * raises Change. The state lives in a shared Impl, so the list handler can reach it through a weak
 * reference.
 */
#include "guide/XTestGuideSettings.h"

#include "model/PlugInIds.h"

#include "host/ITestGuideConfig.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ListBox.h"

namespace vandrel {

// Shared with the list's event handler, which holds it only weakly.
struct XTestGuideSettings::Impl {
    std::shared_ptr<tessig::ITestGuideConfig> mitgSettings;
    bool mfLoading = false;
    std::shared_ptr<ui::ListBox> lstSettings;
};

XTestGuideSettings::XTestGuideSettings() : mImpl(std::make_shared<Impl>()) {
    ui::Control::Move(0, 0, 2415, 960);
}

// Sets or clears the bits of bit, e.g. value 5 with bit 4 turned off gives 1, and value 1 with bit
// 2 turned on gives 3.
int32_t XTestGuideSettings::SetFlagBit(int32_t value, int32_t bit, bool fOn) {
    return fOn ? (value | bit) : (value & ~bit);
}

void XTestGuideSettings::CreateControls() {
    auto list = Controls().Create<ui::ListBox>("lstSettings");
    list->SetStyle(ui::vbListBoxCheckbox);
    list->ui::Control::Move(0, 0, Width(), Height());
    mImpl->lstSettings = list;
    auto translator = tessig::Translator();
    // The entries stand at fixed places: Skip, N/A, auto advance.
    list->AddItem(translator->Translate("", "171::Enable Skip button", {}));
    list->AddItem(translator->Translate("", "172::Enable NA button", {}));
    list->AddItem(translator->Translate(kSection, "20087::Auto Advance", {}));

    std::weak_ptr<Impl> weakImpl = mImpl;
    std::weak_ptr<ui::Control> weakSelf = weak_from_this();
    list->Events().Connect([weakImpl, weakSelf](const std::string& name, com::VariantArray& arguments) {
        auto impl = weakImpl.lock();
        auto self = weakSelf.lock();
        // Events raised while loading, or after either the view or its state has gone, are
        // ignored.
        if (!impl || !self || name != "ItemCheck" || impl->mfLoading) return;
        // The list passes the index of the entry whose check changed.
        int32_t index = arguments.empty() ? -1 : arguments[0].ToLong();
        // Selected reads the entry's check; an index out of range counts as unchecked and matches
        // no flag.
        bool checked = index >= 0 && index < impl->lstSettings->ListCount() && impl->lstSettings->Selected(index);
        // Without a settings object the flags can be neither read nor written; the events are
        // raised all the same.
        auto settings = impl->mitgSettings;
        int32_t flags = settings ? settings->Flags() : 0;
        if (index == 0) flags = SetFlagBit(flags, tessig::ITestGuideConfig::tgSkip, checked);
        if (index == 1) flags = SetFlagBit(flags, tessig::ITestGuideConfig::tgNA, checked);
        // Auto advance is not stored here; only this event carries its new value, while Change
        // follows for every entry.
        if (index == 2) self->RaiseEvent("AutoAdvance", {com::Variant(checked)});
        if (settings) settings->SetFlags(flags);
        self->RaiseEvent("Change");
    });
}

// Reports false before the list exists.
bool XTestGuideSettings::Locked() const { return mImpl->lstSettings && !mImpl->lstSettings->Enabled(); }

void XTestGuideSettings::SetLocked(bool fLock) {
    EnsureCreated();
    mImpl->lstSettings->SetEnabled(!fLock);
}

void XTestGuideSettings::Initialize(const std::shared_ptr<tessig::ITestGuideConfig>& itgSettings) {
    EnsureCreated();
    auto& list = mImpl->lstSettings;
    mImpl->mfLoading = true;
    mImpl->mitgSettings = itgSettings;
    // Without settings the list is only disabled, and its checks stay as they were.
    if (!itgSettings) {
        list->SetEnabled(false);
    } else {
        int32_t flags = itgSettings->Flags();
        // The choices are set out of sight.
        list->SetVisible(false);
        list->SetSelected(0, (flags & tessig::ITestGuideConfig::tgSkip) != 0);
        list->SetSelected(1, (flags & tessig::ITestGuideConfig::tgNA) != 0);
        // The auto advance check comes from the test library, not from the flags.
        list->SetSelected(2, TestLibrary().AutoAdvanceFlag);
        list->SetVisible(true);
        list->SetEnabled(true);
    }
    mImpl->mfLoading = false;
}

void XTestGuideSettings::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    // Keeps the list at the control's full size.
    if (mImpl->lstSettings) mImpl->lstSettings->ui::Control::Move(0, 0, width, height);
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XTestGuideSettings", vandrel::XTestGuideSettings)
