/*
 * Tests the preferences page hosted by the setup object's dialog. The fixture stores two settings,
 * builds the setup and its dialog, and reaches the page control through the dialog container. Each
 * test then works the page's up-down controls, lock state or re-initialisation. It checks the text
 * boxes, the setup's values, the callback's "Change" notifications and the stored settings. Edits
 * change the setup at once, but the stored settings only after RegSave, and Initialize brings back
 * what is stored.
 */
#include <gtest/gtest.h>

#include "PlugInFixture.h"
#include "host/CCallBack.h"
#include "host/HostErrors.h"
#include "host/IDialog.h"
#include "model/IDialogContainer.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/UpDown.h"
#include "plugin/CVandrelK40Setup.h"
#include "plugin/XPluginPrefs.h"

namespace {

using vandrel::CVandrelK40Setup;
using vandrel::XPluginPrefs;

class PreferencesTest : public PlugInFixture {
protected:
    // The settings are stored before the setup is created and initialised, so the page starts at
    // 900 and 60. Each ASSERT ends SetUp at the first missing link in the chain: dialog,
    // container, hosted control, then the cast to XPluginPrefs.
    void SetUp() override {
        PlugInFixture::SetUp();
        SetSetting("CommTimeOut", com::Variant(int32_t(900)));
        SetSetting("PacerRefractoryTimeout", com::Variant(int32_t(60)));
        mSetup = std::make_shared<CVandrelK40Setup>();
        mSetup->Initialize();
        mDialog = mSetup->CreateDialog();
        ASSERT_TRUE(mDialog);
        // A failed cast gives null, which the assertion below turns into a failed SetUp instead of
        // a crash in the tests.
        auto wrapper = std::dynamic_pointer_cast<vandrel::IDialogContainer>(mDialog);
        ASSERT_TRUE(wrapper);
        // The hosted object is only a holder; the preferences page is its Control(), cast down to
        // XPluginPrefs.
        auto hosted = wrapper->CreateSetupCtrl("");
        ASSERT_TRUE(hosted);
        mPrefs = std::dynamic_pointer_cast<XPluginPrefs>(hosted->Control());
        ASSERT_TRUE(mPrefs);
    }

    // Gives null when the dialog's callback is not a tessig::CCallBack, so the first test can tell
    // that the control made a callback object of its own.
    std::shared_ptr<tessig::CCallBack> OwnCallBack() {
        return std::dynamic_pointer_cast<tessig::CCallBack>(mDialog->CallBack());
    }

    std::shared_ptr<CVandrelK40Setup> mSetup;
    std::shared_ptr<tessig::IDialog> mDialog;
    // Stays null until the cast in SetUp succeeds; the tests reach every page control through it.
    std::shared_ptr<XPluginPrefs> mPrefs;
};

TEST_F(PreferencesTest, ShowsTheStoredValuesWithTranslatedCaptionsAndReportsNoChange) {
    EXPECT_EQ(mPrefs->CommsBox()->Caption(), "900");
    EXPECT_EQ(mPrefs->PacerRefBox()->Caption(), "60");
    EXPECT_EQ(mPrefs->TabStrip()->TabCaption(1), "General");
    auto page = mPrefs->Controls().Item("pboPictureBoxes");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Controls().Item("lblTitle")->Caption(), "General preferences");
    EXPECT_EQ(page->Controls().Item("lblCommsTitle")->Caption(), "Comms time-out");
    EXPECT_EQ(page->Controls().Item("lblMs")->Caption(), "ms");
    // rfind with position 0 can only match at the start, so a result of 0 checks that the help
    // text begins with the phrase, whatever follows.
    EXPECT_EQ(page->Controls().Item("XhtHelpText")->Caption().rfind("Set the maximum time to wait", 0), 0u);

    auto callBack = OwnCallBack();
    ASSERT_TRUE(callBack) << "before the host sets one, the control has its own callback object";
    EXPECT_TRUE(callBack->Notifications().empty());
    EXPECT_FALSE(mDialog->Locked());
}

// One step up takes 900 to 1000 and one step down takes 60 to 50. Each step changes the box, the
// setup value and the notification count together.
TEST_F(PreferencesTest, EachStepStoresTheNewValueAndReportsOneChange) {
    auto callBack = OwnCallBack();
    mPrefs->CommsUpDown()->StepUp();
    EXPECT_EQ(mPrefs->CommsBox()->Caption(), "1000");
    EXPECT_EQ(mSetup->CommTimeOut(), 1000);
    EXPECT_EQ(callBack->Count("Change"), 1);

    // Once the host sets its own callback, later changes are reported there. The control's first
    // callback keeps its single earlier notification.
    auto hostCallBack = std::make_shared<tessig::CCallBack>();
    mDialog->SetCallBack(hostCallBack);
    EXPECT_EQ(mDialog->CallBack(), hostCallBack);
    mPrefs->PacerRefUpDown()->StepDown();
    EXPECT_EQ(mPrefs->PacerRefBox()->Caption(), "50");
    EXPECT_EQ(mSetup->PacerRefractoryTimeout(), 50);
    EXPECT_EQ(hostCallBack->Count("Change"), 1);
    EXPECT_EQ(callBack->Count("Change"), 1);

    EXPECT_EQ(Setting("CommTimeOut"), com::Variant(int32_t(900))) << "edits reach the registry only by RegSave";
    mSetup->RegSave(0, "");
    EXPECT_EQ(Setting("CommTimeOut"), com::Variant(int32_t(1000)));
    EXPECT_EQ(Setting("PacerRefractoryTimeout"), com::Variant(int32_t(50)));
}

TEST_F(PreferencesTest, InitializeAgainShowsTheStoredValuesInPlaceOfUnsavedEdits) {
    mPrefs->CommsUpDown()->StepUp();
    mPrefs->CommsUpDown()->StepUp();
    EXPECT_EQ(mSetup->CommTimeOut(), 1100);
    auto callBack = OwnCallBack();
    size_t before = callBack->Notifications().size();

    // Two steps took 900 to 1100 in the setup only. Initialize reloads 900 from the store and
    // sends no notification, so the count taken before is unchanged.
    mDialog->Initialize(com::Variant(mSetup));
    EXPECT_EQ(mPrefs->CommsBox()->Caption(), "900");
    EXPECT_EQ(mSetup->CommTimeOut(), 900);
    EXPECT_EQ(callBack->Notifications().size(), before);
}

TEST_F(PreferencesTest, LockedDialogLetsNothingBeChanged) {
    // Locking disables only the up-down controls; the text box stays enabled.
    mDialog->SetLocked(true);
    EXPECT_TRUE(mDialog->Locked());
    EXPECT_FALSE(mPrefs->CommsUpDown()->Enabled());
    EXPECT_FALSE(mPrefs->PacerRefUpDown()->Enabled());
    EXPECT_TRUE(mPrefs->CommsBox()->Enabled());

    mDialog->SetLocked(false);
    EXPECT_FALSE(mDialog->Locked());
    EXPECT_TRUE(mPrefs->CommsUpDown()->Enabled());
    EXPECT_TRUE(mPrefs->PacerRefUpDown()->Enabled());
}

TEST_F(PreferencesTest, StoredValueOutsideTheRangeIsShownAsItStands) {
    // 5000 is shown and kept unclamped. After one step down, box and setup must still agree and
    // the value must be 3000 or less.
    SetSetting("CommTimeOut", com::Variant(int32_t(5000)));
    mDialog->Initialize(com::Variant(mSetup));
    EXPECT_EQ(mPrefs->CommsBox()->Caption(), "5000");
    EXPECT_EQ(mSetup->CommTimeOut(), 5000);
    mPrefs->CommsUpDown()->StepDown();
    EXPECT_EQ(mSetup->CommTimeOut(), std::stoi(mPrefs->CommsBox()->Caption()));
    EXPECT_LE(mSetup->CommTimeOut(), 3000);
}

// Settings that cannot be read again (a damaged registry file) leave the values shown as they
// were, and the user is told rather than shown stale values without a word.
TEST_F(PreferencesTest, SettingsThatCannotBeReadAgainAreReportedAndTheValuesStay) {
    // The truncated XML makes the registry file unreadable. Errors are cleared first, so
    // WasReported sees only what this Initialize reports.
    WriteFile("registry.xml", "<Registry><Key");
    Errors().Clear();
    mPrefs->Initialize(com::Variant(mSetup));
    EXPECT_EQ(mPrefs->CommsBox()->Caption(), "900");
    EXPECT_EQ(mPrefs->PacerRefBox()->Caption(), "60");
    EXPECT_TRUE(WasReported(tessig::errors::eeRegStore, "TessigVandrelK40.XPluginPrefs"));
}

TEST_F(PreferencesTest, GetSetupGivesANewDialogEachTime) {
    // GetSetup builds a fresh dialog each call instead of returning the one made in SetUp.
    auto other = mSetup->GetSetup();
    ASSERT_TRUE(other);
    EXPECT_NE(other, mDialog);
}

}  // namespace
