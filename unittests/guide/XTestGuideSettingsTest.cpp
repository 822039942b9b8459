/*
 * Tests the settings control that shows three checkable list rows bound to a test-guide config.
 * The fixture builds the control, looks up its list box by name, and records every raised event as
 * its name, with the first argument in parentheses when there is one. Initialize copies flag bit 1
 * into row 0, bit 2 into row 1 and the library's auto-advance state into row 2, and raises no
 * events. Later checks either edit the config's bits or raise AutoAdvance, and each is followed by
 * Change. A null config disables the list until SetLocked(false).
 */
#include "guide/XTestGuideSettings.h"

#include <gtest/gtest.h>

#include <vector>

#include "GuideFixture.h"
#include "host/ITestGuideConfig.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ListBox.h"

namespace vandrel {
namespace {

class XTestGuideSettingsTest : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        mControl = std::make_shared<XTestGuideSettings>();
        // EnsureCreated must run first so that the "lstSettings" child exists when Controls().Item
        // looks it up below.
        mControl->EnsureCreated();
        mList = std::dynamic_pointer_cast<ui::ListBox>(mControl->Controls().Item("lstSettings"));
        mControl->Events().Connect([this](const std::string& name, com::VariantArray& arguments) {
            // An event with arguments is recorded as, for example, "AutoAdvance(True)", and one
            // without arguments as just "Change", which is the form the tests compare against.
            mEvents.push_back(name + (arguments.empty() ? "" : "(" + arguments[0].ToString() + ")"));
        });
        // Each test gets its own config, so flags set in one test never leak into another.
        mSettings = tessig::CreateTestGuideConfig();
    }

    std::shared_ptr<XTestGuideSettings> mControl;
    std::shared_ptr<ui::ListBox> mList;
    std::shared_ptr<tessig::ITestGuideConfig> mSettings;
    std::vector<std::string> mEvents;
};

TEST_F(XTestGuideSettingsTest, ListsTheThreeEntriesTranslated) {
    ASSERT_EQ(mList->ListCount(), 3);
    EXPECT_EQ(mList->List(0), "Enable Skip button");
    EXPECT_EQ(mList->List(1), "Enable NA button");
    EXPECT_EQ(mList->List(2), "Auto Advance");
}

TEST_F(XTestGuideSettingsTest, InitializeChecksTheFlagBitsAndAutoAdvanceWithoutEvents) {
    struct Case { int32_t flags; bool autoAdvance; bool skip, na; };
    // Traced for flags 6 (4+2): bit 1 is clear, so Skip is unchecked, and bit 2 is set, so NA is
    // checked. Bit 4 has no row.
    for (Case c : {Case{3, false, true, true}, Case{0, true, false, false}, Case{1, false, true, false},
                   Case{6, true, false, true}}) {
        mSettings->SetFlags(c.flags);
        TestLibrary().AutoAdvanceFlag = c.autoAdvance;
        // The same control is initialized four times, and each call overwrites all three rows from
        // the current inputs.
        mControl->Initialize(mSettings);
        EXPECT_EQ(mList->Selected(0), c.skip) << c.flags;
        EXPECT_EQ(mList->Selected(1), c.na) << c.flags;
        EXPECT_EQ(mList->Selected(2), c.autoAdvance) << c.flags;
        EXPECT_TRUE(mList->Enabled());
    }
    // Four Initialize calls that changed checks raised nothing, because showing values is not an
    // edit.
    EXPECT_TRUE(mEvents.empty());
}

TEST_F(XTestGuideSettingsTest, UncheckingSkipClearsOnlyItsBitThenRaisesChange) {
    // 7 is 1|2|4. Unchecking row 0 clears only bit 1 (7 → 6), and unchecking row 1 then clears bit
    // 2 (6 → 4), leaving bit 4 untouched.
    mSettings->SetFlags(7);
    mControl->Initialize(mSettings);
    mList->SetSelected(0, false);
    EXPECT_EQ(mSettings->Flags(), 6);
    EXPECT_EQ(mEvents, std::vector<std::string>{"Change"});
    mList->SetSelected(1, false);
    EXPECT_EQ(mSettings->Flags(), 4);
}

TEST_F(XTestGuideSettingsTest, AutoAdvanceRaisesItsStateThenChangeAndKeepsTheFlags) {
    mSettings->SetFlags(5);
    mControl->Initialize(mSettings);
    // The auto-advance row leaves the flags alone. It raises AutoAdvance with the new state first,
    // then Change.
    mList->SetSelected(2, true);
    EXPECT_EQ(mSettings->Flags(), 5);
    EXPECT_EQ(mEvents, (std::vector<std::string>{"AutoAdvance(True)", "Change"}));
    EXPECT_FALSE(TestLibrary().AutoAdvanceFlag);  // the editor stores it, not the control
}

TEST_F(XTestGuideSettingsTest, InitializeWithNothingDisablesAndLockedFalseEnablesAgain) {
    // With no config the list is disabled, but unlocking re-enables it, and edits then still raise
    // Change even though no flags can be written.
    mControl->Initialize(nullptr);
    EXPECT_FALSE(mList->Enabled());
    mControl->SetLocked(false);
    EXPECT_TRUE(mList->Enabled());
    // A check that still changes without settings raises the events as usual.
    mList->SetSelected(0, true);
    EXPECT_EQ(mEvents, std::vector<std::string>{"Change"});
}

TEST_F(XTestGuideSettingsTest, InitializeWithSettingsAfterLockedLeavesTheListEnabled) {
    mControl->SetLocked(true);
    EXPECT_TRUE(mControl->Locked());
    // Initialize with a real config clears an earlier lock.
    mControl->Initialize(mSettings);
    EXPECT_FALSE(mControl->Locked());
}

}  // namespace
}  // namespace vandrel
