/*
 * Exercises FVandrelK40TestGuide, the window that shows a test's steps, result view, toolbar and
 * instruction pop-up, and turns toolbar clicks into events for an advised Recorder. For each test,
 * GuideTest builds a fake element, setup and recorder and calls ShowTest as Perform would, then
 * shows the guide modally. Operator actions queued through ui::Operator::Do run inside that
 * display, and navigation handlers hide the guide to end it. Tests then compare the recorded
 * events, the toolbar state, the chosen result view and what the error service heard.
 */
#include "guide/FVandrelK40TestGuide.h"

#include <gtest/gtest.h>

#include "GuideFakes.h"
#include "GuideFixture.h"
#include "support/ScriptedMessageBoxes.h"
#include "guide/CWaveform.h"
#include "guide/XChargeResult.h"
#include "guide/XDischargeWaveform.h"
#include "model/CLimitData.h"
#include "model/CMtiData2.h"
#include "guide/XMTIData.h"
#include "guide/XTestInstruction.h"
#include "guide/XTestResult.h"
#include "host/ILimit.h"
#include "host/IRegistry.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "model/CMeasurement.h"
#include "platform/ui/ListView.h"
#include "host/ITestGuideConfig.h"
#include "host/IToolbarItem.h"
#include "host/IToolbarStatus.h"
#include "host/XTestWizard.h"
#include "host/XTgContentPane.h"
#include "host/XTgToolbar.h"
#include "model/IVandrelK40Result.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Window.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/ecg/nsw/XNSWTestResult.h"

namespace vandrel {
namespace {

using guidetest::FakeConnector;
using guidetest::FakeElement;
using guidetest::FakeGuideHelper;
using guidetest::FakeSetup;
using guidetest::MarkingTranslator;
using guidetest::Recorder;
using Events = std::vector<std::string>;

class GuideTest : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        // These counters are static on FakeConnector and outlive a test, so each SetUp sets them
        // to zero.
        FakeConnector::sDWaveOn = 0;
        FakeConnector::sDisconnects = 0;
        FakeConnector::sDWaveQuestions = 0;
        mElement = std::make_shared<FakeElement>();
        mElement->mLimits = std::make_shared<CLimitData>();
        mSetup = std::make_shared<FakeSetup>();
        mRecorder = std::make_shared<Recorder>();
        mGuide = std::make_shared<FVandrelK40TestGuide>();
        mGuide->Load();
        // Advising the recorder makes it receive the guide's events in mEvents.
        mGuide->Advise(mRecorder);
        // Navigation ends the modal display, as the test elements' handlers do.
        mRecorder->mOnNavigate = [this] { mGuide->Hide(); };
    }
    void TearDown() override {
        // A test may already have reset the guide, hence the check.
        if (mGuide) mGuide->Unload();
        mGuide.reset();
        GuideFixture::TearDown();
    }

    // The result view that a test type's element names: the normal-sinus test its own, the
    // other operator-verdict types the pass/fail grid, the measuring types the list.
    static std::string ViewOf(int32_t testId) {
        // For example, 400 gives the normal-sinus view, 800 the pass/fail grid, and 900 and 100
        // fall to the charge-result list.
        switch (testId) {
            case 400: return "TessigVandrelK40Test.XNSWTestResult";
            case 500: case 600: case 700: case 800: case 1200: case 1300: case 1400:
                return "TessigVandrelK40Test.XTestResult";
            default: return "TessigVandrelK40Test.XChargeResult";
        }
    }

    // Prepares the guide for a test type as Perform does.
    void ShowTest(int32_t testId) {
        mElement->mTestID = testId;
        mElement->mResultView = ViewOf(testId);
        // The toolbar is set idle, offering no Next, before ShowTest.
        mGuide->SetToolbarState(0, false);
        mGuide->ShowTest(mElement, mSetup, com::Variant(com::VariantArray{com::Variant("Step 1"), com::Variant("Step 2")}));
    }

    // Shows the guide modally; the operator's actions posted before run inside the display.
    // A watchdog hides the window should a test forget to.
    void ShowModal() {
        bool watchdog = false;
        // If no test step closes the display, the watchdog's own Hide ends it, and its flag then
        // fails the test instead of leaving it blocked.
        auto id = ui::MessageLoop::Current().PostDelayed(std::chrono::seconds(5), [&] {
            watchdog = true;
            mGuide->Hide();
        });
        // Show blocks while it processes messages; that is when queued clicks and closes run.
        mGuide->Show();
        ui::MessageLoop::Current().Cancel(id);
        ASSERT_FALSE(watchdog) << "the guide was never closed";
    }

    void Click(int32_t id, bool fFlag = false) {
        auto toolbar = mGuide->xtbToolbar();
        // The click is queued rather than called, so it happens inside the modal display that
        // ShowModal starts later.
        ui::Operator::Do([toolbar, id, fFlag] { toolbar->ClickItem(id, fFlag); });
    }
    void Close() {
        auto guide = mGuide;
        ui::Operator::Do([guide] { guide->Hide(); });
    }
    std::shared_ptr<tessig::IToolbarItem> Item(int32_t id) { return mGuide->xtbToolbar()->Item(id); }

    std::shared_ptr<FakeElement> mElement;
    std::shared_ptr<FakeSetup> mSetup;
    std::shared_ptr<Recorder> mRecorder;
    std::shared_ptr<FVandrelK40TestGuide> mGuide;
};

TEST_F(GuideTest, EachToolbarItemRaisesItsEvent) {
    struct Case {
        int32_t id;
        bool tested;  // idle with a result: Next is offered
        Events events;
    };
    // Item 103 raises NextTest only with a result (tested true); 999 names no item and raises
    // nothing.
    const Case cases[] = {
        {102, false, {"Previous"}}, {103, true, {"NextTest"}}, {201, false, {"StopTest"}},
        {202, false, {"StartTest"}}, {301, false, {"NA"}},     {302, false, {"Skip"}},
        {999, false, {}},
    };
    for (const Case& c : cases) {
        // Each case calls SetUp and TearDown itself, so it starts from a fresh guide and recorder.
        SetUp();
        ShowTest(900);
        mGuide->SetToolbarState(0, c.tested);
        // Item 201 is enabled by hand because Stop is otherwise off when idle; without that, the
        // click would raise nothing.
        if (c.id == 201) mGuide->xtbToolbar()->Item(201)->SetEnabled(true);
        Click(c.id);
        Close();
        ShowModal();
        EXPECT_EQ(mRecorder->mEvents, c.events) << "item " << c.id;
        TearDown();
    }
}

TEST_F(GuideTest, NextSavesTheAnalyzerRecordsBeforeRaisingNextTest) {
    ShowTest(900);
    mGuide->SetToolbarState(0, true);
    bool savedFirst = false;
    mRecorder->mOnNavigate = [&] {
        auto registry = tessig::CreateRegistry();
        // The check runs inside the NextTest handler, so the key exists only if the records were
        // saved before the event.
        savedFirst = registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, XMTIData::kKey);
        mGuide->Hide();
    };
    Click(103);
    ShowModal();
    EXPECT_EQ(mRecorder->mEvents, Events{"NextTest"});
    EXPECT_TRUE(savedFirst);
}

TEST_F(GuideTest, StartStopItemWithItsFlagIsNextStopOrStart) {
    struct Case {
        bool flag;
        bool nextEnabled;
        bool pressed;
        Events events;
    };
    // With its flag, item 202 chooses in order: Next when Next is offered, Stop when the item is
    // pressed, Start otherwise. Without the flag it starts.
    const Case cases[] = {
        {false, true, true, {"StartTest"}},   // without its flag it always starts
        {false, false, false, {"StartTest"}},
        {true, true, true, {"NextTest"}},     // Next offered: Next, even while pressed
        {true, false, true, {"StopTest"}},
        {true, false, false, {"StartTest"}},
    };
    for (const Case& c : cases) {
        SetUp();
        ShowTest(900);
        mGuide->EnableNextButton(c.nextEnabled);
        Item(202)->SetState(c.pressed);
        // Start and Stop do not navigate, so these handlers hide the guide to end the display.
        mRecorder->mOnStart = [this] { mGuide->Hide(); };
        mRecorder->mOnStop = [this] { mGuide->Hide(); };
        Click(202, c.flag);
        ShowModal();
        EXPECT_EQ(mRecorder->mEvents, c.events) << c.flag << c.nextEnabled << c.pressed;
        TearDown();
    }
}

TEST_F(GuideTest, AbortAsksTheConnectorThenTheHost) {
    struct Case {
        int dwaveOn;  // 1 True, 0 False, -1 fails
        int answer;   // the host's box: vbYes or vbNo
        Events events;
        int questions;
    };
    // Item 101 asks the connector once in every case. Only when it answers no transfer, or its
    // question fails, does the host's box ask, and only Yes raises AbortTest.
    const Case cases[] = {
        {1, ui::vbYes, {}, 0},              // a waveform transfer runs: no abort, no question
        {0, ui::vbYes, {"AbortTest"}, 1},
        {0, ui::vbNo, {}, 1},
        {-1, ui::vbYes, {"AbortTest"}, 1},  // a failing question counts as False
    };
    for (const Case& c : cases) {
        SetUp();
        ShowTest(900);
        FakeConnector::sDWaveOn = c.dwaveOn;
        ScriptedMessageBoxes boxes;
        if (c.questions) boxes.Answer(c.answer);
        Click(101);
        Close();
        ShowModal();
        EXPECT_EQ(mRecorder->mEvents, c.events) << c.dwaveOn << " " << c.answer;
        EXPECT_EQ(static_cast<int>(boxes.Count()), c.questions);
        EXPECT_EQ(FakeConnector::sDWaveQuestions, 1);
        TearDown();
    }
}

TEST_F(GuideTest, AbortGoesAheadWhenTheHostsConfirmationFails) {
    auto helper = std::make_shared<FakeGuideHelper>();
    // A confirmation that fails counts as consent: the helper is asked once and AbortTest is
    // raised.
    helper->mFail = true;
    tessig::SetTestGuideHelper(helper);
    ShowTest(900);
    Click(101);
    Close();
    ShowModal();
    EXPECT_EQ(mRecorder->mEvents, Events{"AbortTest"});
    EXPECT_EQ(helper->mQuestions, 1);
}

TEST_F(GuideTest, WirelessItemDisconnectsTheGuidesConnector) {
    ShowTest(900);
    // Item 500 disconnects the connector once and raises no event.
    Click(500);
    Close();
    ShowModal();
    EXPECT_EQ(FakeConnector::sDisconnects, 1);
    EXPECT_TRUE(mRecorder->mEvents.empty());
}

// The item it governs is one no one assigns: no item answers, and the caller learns of it.
TEST_F(GuideTest, EnableWirelessConnectRaisesItsFailureAndLeavesTheWirelessItemAsItWas) {
    ShowTest(900);
    bool enabled = Item(500)->Enabled();
    for (bool enable : {true, false}) {
        // Both values throw, and the wireless item's enabled state stays what it was.
        EXPECT_THROW(mGuide->EnableWirelessConnect(enable), com::Error) << enable;
        EXPECT_EQ(Item(500)->Enabled(), enabled);
    }
}

// The run waits for the analyzer, processing messages; the operator's Stop arrives inside that
// wait and the close box is refused until the run has ended.
TEST_F(GuideTest, StopClickArrivesNestedInsideTheRunningWait) {
    ShowTest(900);
    bool stopped = false;
    bool closedDuringRun = true;
    bool runningSeen = false;
    // The start handler runs while the Start click is being handled, so the queued close attempts
    // and Stop click arrive through the PumpOnce loop nested inside it.
    mRecorder->mOnStart = [&] {
        // The running state makes RunInProgress true, and with it the close box is refused.
        mGuide->SetToolbarState(1, false);
        runningSeen = mGuide->RunInProgress();
        auto guide = mGuide;
        ui::Operator::Do([&, guide] { closedDuringRun = guide->CloseBox(); });
        // The same through the window's own close box.
        ui::Operator::CloseBox(std::static_pointer_cast<ui::Window>(guide->Window().shared_from_this()));
        Click(201);
        while (!stopped) ui::PumpOnce();
        mRecorder->mEvents.push_back("run ended");
        // Idle with a result offers Next, whose NextTest ends the display through mOnNavigate.
        mGuide->SetToolbarState(0, true);
        Click(103);  // the operator moves on once the run has ended
    };
    mRecorder->mOnStop = [&] { stopped = true; };
    Click(202);
    ShowModal();
    EXPECT_EQ(mRecorder->mEvents, (Events{"StartTest", "StopTest", "run ended", "NextTest"}));
    EXPECT_TRUE(runningSeen);
    // closedDuringRun starts true, so this proves that CloseBox ran and returned false.
    EXPECT_FALSE(closedDuringRun);
    EXPECT_TRUE(mGuide->Window().IsLoaded());
    EXPECT_FALSE(mGuide->RunInProgress());
}

TEST_F(GuideTest, CloseBoxWithoutARunClosesTheWindowWithoutAnEvent) {
    ShowTest(900);
    auto guide = mGuide;
    bool closed = false;
    bool loadedInside = false;
    ui::Operator::Do([&, guide] {
        // CloseBox returns true outside a run, but the window stays loaded while its modal display
        // runs and is unloaded only after Show returns.
        closed = guide->CloseBox();
        loadedInside = guide->Window().IsLoaded();  // not destroyed under its modal display
    });
    ShowModal();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(loadedInside);
    EXPECT_TRUE(mRecorder->mEvents.empty());
    EXPECT_FALSE(mGuide->Window().IsLoaded());
}

TEST_F(GuideTest, OperatorsCloseBoxEndsTheModalDisplay) {
    ShowTest(900);
    // No Close is queued here: the operator's close box alone ends the display and unloads the
    // window.
    ui::Operator::CloseBox(std::static_pointer_cast<ui::Window>(mGuide->Window().shared_from_this()));
    ShowModal();
    EXPECT_TRUE(mRecorder->mEvents.empty());
    EXPECT_FALSE(mGuide->Window().IsLoaded());
}

// A handler that unloads the window while its modal display runs: the window stays until the
// display has returned.
TEST_F(GuideTest, UnloadInsideTheModalDisplayWaitsUntilItHasReturned) {
    ShowTest(900);
    mGuide->SetToolbarState(0, true);
    bool loadedAfterUnload = false;
    mRecorder->mOnNavigate = [&] {
        // Unload inside the handler is deferred: the window is still loaded right after it and
        // gone once the display has returned.
        mGuide->Unload();
        loadedAfterUnload = mGuide->Window().IsLoaded();
    };
    Click(103);
    ShowModal();
    EXPECT_TRUE(loadedAfterUnload);
    EXPECT_FALSE(mGuide->Window().IsLoaded());
}

TEST_F(GuideTest, AutoStartOnTheFirstShowOnly) {
    ShowTest(900);
    // The state is set after ShowTest, so the start comes from the first show of the window.
    TestLibrary().AutoStartState = asStartWhenShown;
    int starts = 0;
    mRecorder->mOnStart = [&] {
        ++starts;
        // The guide has set the state back to asIdle by the time it raises StartTest.
        EXPECT_EQ(TestLibrary().AutoStartState, asIdle);
    };
    auto guide = mGuide;
    // A later re-layout (the operator resizes the window) does not start again.
    ui::Operator::Do([guide] { guide->Window().Move(0, 0, 9000, 6000); });
    Close();
    ShowModal();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(mRecorder->mEvents, Events{"StartTest"});
}

TEST_F(GuideTest, NoAutoStartUnlessTheStateSaysSo) {
    ShowTest(900);
    TestLibrary().AutoStartState = asAfterAutoNext;
    Close();
    ShowModal();
    EXPECT_TRUE(mRecorder->mEvents.empty());
    // Any state other than asStartWhenShown is left unchanged and starts nothing.
    EXPECT_EQ(TestLibrary().AutoStartState, asAfterAutoNext);
}

TEST_F(GuideTest, StatusTextIsTranslatedOnlyForColonsAtPositionsOneToSix) {
    auto translator = std::make_shared<MarkingTranslator>();
    tessig::SetTranslator(translator);
    ShowTest(900);
    struct Case {
        const char* text;
        const char* shown;
    };
    // Text is translated when its first "::" starts at position 1 to 6. In "Ab:c::d" the single
    // colon is passed over and "::" begins at 5. In "123456::Seven" it begins at 7, so the text is
    // shown unchanged.
    const Case cases[] = {
        {"20180::Test in progress", "<Test in progress>"},
        {"12345::Five", "<Five>"},             // colons at position 6
        {"123456::Seven", "123456::Seven"},    // position 7: shown unchanged
        {"::Leading", "<Leading>"},            // position 1
        {"Connecting...", "Connecting..."},
        {"", ""},
        {"Ab:c::d", "<d>"},
    };
    for (const Case& c : cases) {
        translator->mCalls.clear();
        mGuide->ShowStatusText(c.text);
        EXPECT_EQ(mGuide->xtbToolbar()->Status()->Text(), c.shown) << c.text;
        if (std::string(c.text) != c.shown) {
            // The translator receives the whole text prefixed with "VandrelK40|", and the toolbar
            // shows the marking translator's output.
            EXPECT_EQ(translator->mCalls, std::vector<std::string>{std::string("VandrelK40|") + c.text});
        }
    }
}

TEST_F(GuideTest, ResultViewIsTheOneTheElementNames) {
    mElement->mResultView = "TessigVandrelK40Test.XTestResult";
    mGuide->SetToolbarState(0, false);
    mGuide->ShowTest(mElement, mSetup, com::Variant(com::VariantArray{com::Variant("Step 1")}));
    // The view is created from the element's ProgID, whatever the test ID.
    EXPECT_TRUE(std::dynamic_pointer_cast<XTestResult>(mGuide->ResultViewControl()));
}

TEST_F(GuideTest, VerdictTypesGetTheGridAndMeasuringTypesTheList) {
    ShowTest(800);
    EXPECT_TRUE(std::dynamic_pointer_cast<XTestResult>(mGuide->ResultViewControl()));
    EXPECT_TRUE(mGuide->ResultViewControl()->Visible());
    TearDown();
    // TearDown then SetUp gives the second half a fresh guide.
    SetUp();
    ShowTest(900);
    EXPECT_TRUE(std::dynamic_pointer_cast<XChargeResult>(mGuide->ResultViewControl()));
    // The charge-result list is also the wizard pane's result control.
    EXPECT_EQ(mGuide->xtwWizard()->ResultControl(), mGuide->ResultViewControl());
}

// The normal-sinus test gets its own view, and the view judges by the standard that the
// toolbar shows from the start, before the operator picks one.
TEST_F(GuideTest, TheNormalSinusViewJudgesByTheStandardShownFromTheStart) {
    auto standard = tessig::CreateStandard();
    standard->Initialize("IEC", "IEC 60601-2-27", 0);
    auto limit = tessig::CreateLimit();
    limit->Initialize("ECGM", "BPM", "", "");
    limit->SetBoundEnabled(tessig::ILimit::lbHigh, true);
    limit->SetBoundValue(tessig::ILimit::lbHigh, 100);
    limit->SetBoundEnabled(tessig::ILimit::lbLow, true);
    limit->SetBoundValue(tessig::ILimit::lbLow, 60);
    standard->AppendLimit(limit);
    auto limits = std::make_shared<guidetest::FakeLimits>();
    limits->mStandards = tessig::CreateStandardCollection();
    limits->mStandards->Add(standard);
    mElement->mLimits = limits;
    mSetup->mSelected = tessig::CreateStandardCollection();
    mSetup->mSelected->Add(standard);
    auto rate = std::make_shared<CMeasurement>();
    rate->Initialize("ECGM", "20127::ECG Monitor", "BPM", 2);
    rate->SetValueFormat("0");
    std::static_pointer_cast<guidetest::FakeResult>(mElement->mResult)->mMeasurements = {rate};
    // The limits 60 and 100 come from the standard selected in the setup, which the toolbar shows
    // from the start.
    ShowTest(400);
    auto view = std::dynamic_pointer_cast<XNSWTestResult>(mGuide->ResultViewControl());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->HighLimit(), 100.0);
    EXPECT_EQ(view->LowLimit(), 60.0);
}

TEST_F(GuideTest, ItemClickedAfterAClearedVerdictOnlyResetsTheStatus) {
    ShowTest(800);
    auto view = mGuide->ResultViewControl();
    mGuide->xtbToolbar()->Status()->SetStatus(1);
    TestLibrary().VerdictCleared = true;
    // With VerdictCleared set, the first ItemClicked only clears the flag and resets the status to
    // 0; the next one raises ItemClicked(False).
    view->RaiseEvent("ItemClicked");
    EXPECT_TRUE(mRecorder->mEvents.empty());
    EXPECT_FALSE(TestLibrary().VerdictCleared);
    EXPECT_EQ(mGuide->xtbToolbar()->Status()->Status(), 0);
    view->RaiseEvent("ItemClicked");
    EXPECT_EQ(mRecorder->mEvents, Events{"ItemClicked(False)"});
}

TEST_F(GuideTest, RightButtonOnTheListReachesTheToolbar) {
    ShowTest(900);
    auto view = mGuide->ResultViewControl();
    auto list = view->Controls().Item("lvwResult");
    ui::Operator::MouseDown(list, ui::vbLeftButton);
    // Mouse events arrive as messages, so DoEvents runs before counting. Only the right button
    // reaches the toolbar.
    ui::DoEvents();
    EXPECT_EQ(mGuide->xtbToolbar()->RightClickCount(), 0);
    ui::Operator::MouseDown(list, ui::vbRightButton);
    ui::DoEvents();
    EXPECT_EQ(mGuide->xtbToolbar()->RightClickCount(), 1);
}

TEST_F(GuideTest, ToolbarStatesSelectTheModes) {
    ShowTest(900);
    auto toolbar = mGuide->xtbToolbar();
    mGuide->SetToolbarState(0, true);
    EXPECT_EQ(toolbar->Mode(), 2);
    EXPECT_FALSE(toolbar->Running());
    mGuide->SetToolbarState(1, false);
    EXPECT_EQ(toolbar->Mode(), 1);
    EXPECT_TRUE(toolbar->Running());
    EXPECT_TRUE(toolbar->Locked());
    mGuide->SetToolbarState(0, false);
    EXPECT_EQ(toolbar->Mode(), 0);
    // An unknown state such as 5 falls to mode 0, even with a result.
    mGuide->SetToolbarState(5, true);
    EXPECT_EQ(toolbar->Mode(), 0);
}

TEST_F(GuideTest, ToolbarFlagsComeFromTheConfigurationsSettings) {
    ShowTest(900);
    // Without a configuration the toolbar gets flags 7 and style 3. A configuration whose
    // test-guide flags are 1 gives 5 below.
    EXPECT_EQ(mGuide->xtbToolbar()->Flags(), 7);  // no configuration
    EXPECT_EQ(mGuide->xtbToolbar()->Style(), 3);
    TearDown();
    SetUp();
    auto configuration = std::make_shared<CConfigEnergy>();
    configuration->TestGuideConfig()->SetFlags(1);
    mElement->mConfiguration = configuration;
    ShowTest(100);
    EXPECT_EQ(mGuide->xtbToolbar()->Flags(), 5);
}

TEST_F(GuideTest, TestWithWaveformTabGetsTheGraphTabAndShowsItsWaveformThere) {
    mElement->mWaveformTab = true;
    ShowTest(100);
    auto pane = mGuide->xtwWizard();
    ASSERT_EQ(pane->TabCount(), 1);
    // The one tab holds the discharge-waveform control, and showing a waveform selects it.
    EXPECT_EQ(pane->TabControl(1), std::static_pointer_cast<ui::Control>(mGuide->xdwDischargeWaveform()));
    EXPECT_EQ(pane->Tab(1)->MaskColor(), 255);
    EXPECT_EQ(pane->Tab(1)->BackColor(), 0xF7DFD6);
    EXPECT_EQ(pane->Tab(1)->Caption(), "Peak I [A]");
    auto waveform = std::make_shared<CWaveform>();
    waveform->Initialize(com::Variant("10.00,20.00,30.00,"));
    mGuide->ShowDischargeWaveform(waveform);
    EXPECT_EQ(pane->SelectedTab(), 1);
}

TEST_F(GuideTest, TestWithoutWaveformTabGetsNoTab) {
    ShowTest(100);
    EXPECT_EQ(mGuide->xtwWizard()->TabCount(), 0);
    // Without the tab, showing a waveform selects nothing and the selected tab stays 0.
    mGuide->ShowDischargeWaveform(std::make_shared<CWaveform>());
    EXPECT_EQ(mGuide->xtwWizard()->SelectedTab(), 0);
}

TEST_F(GuideTest, InstructionPopUpLiesOverTheResultView) {
    ShowTest(900);
    // The third argument makes the pop-up flash. It is laid over the result view at the same
    // bounds and above it in z-order.
    mGuide->ShowInstruction("TI:SHOCK", "20170::Defibrillate Now", true);
    auto popup = mGuide->xtipopup();
    auto view = mGuide->ResultViewControl();
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(popup->Flash());
    EXPECT_EQ(popup->Left(), view->Left());
    EXPECT_EQ(popup->Top(), view->Top());
    EXPECT_EQ(popup->Width(), view->Width());
    EXPECT_EQ(popup->Height(), view->Height());
    EXPECT_GT(popup->ZPosition(), view->ZPosition());
    mGuide->HideInstruction();
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(popup->Flash());
}

TEST_F(GuideTest, StepsAndCaptionAreShownAndHighlighted) {
    ShowTest(900);
    auto steps = std::dynamic_pointer_cast<tessig::XTestWizard>(mGuide->xtwWizard()->DetailsControl());
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->Items(), (std::vector<std::string>{"Step 1", "Step 2"}));
    // HighlightSteps takes an array of step numbers; step 2 is the one checked.
    mGuide->HighlightSteps(com::Variant(com::VariantArray{com::Variant(int32_t{1}), com::Variant(int32_t{2})}));
    EXPECT_TRUE(steps->IsHighlighted(2));
}

TEST_F(GuideTest, ResultAndStatusWithNoResultChangeNothing) {
    ShowTest(900);
    mGuide->xtbToolbar()->Status()->SetStatus(2);
    // Null results leave the status as it was.
    mGuide->ShowResultStatus(nullptr);
    mGuide->ShowResult(nullptr);
    EXPECT_EQ(mGuide->xtbToolbar()->Status()->Status(), 2);
    auto result = std::make_shared<guidetest::FakeResult>();
    result->mStatus = 3;
    mGuide->ShowResultStatus(result);
    EXPECT_EQ(mGuide->xtbToolbar()->Status()->Status(), 3);
}

TEST_F(GuideTest, CurrentMtiDataIsThePanelsSelectedRecord) {
    ShowTest(900);
    EXPECT_EQ(mGuide->CurrentMtiData(), mGuide->xmdMtiData()->GetMtiData());
    EXPECT_EQ(mGuide->CurrentMtiData()->MtiType(), "VANDREL K30D");
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

// The operator picks a standard on the toolbar: the result view shows that standard's limits.
TEST_F(GuideTest, ChosenStandardReachesTheResultView) {
    auto standard = tessig::CreateStandard();
    standard->Initialize("IEC", "IEC 60601-2-4", 0);
    auto limit = tessig::CreateLimit();
    limit->Initialize("ENGY", "J", "", "");
    limit->SetBoundEnabled(tessig::ILimit::lbHigh, true);
    limit->SetBoundValue(tessig::ILimit::lbHigh, 165);
    standard->AppendLimit(limit);
    auto limits = std::make_shared<guidetest::FakeLimits>();
    limits->mStandards = tessig::CreateStandardCollection();
    limits->mStandards->Add(standard);
    mElement->mLimits = limits;
    mSetup->mSelected = tessig::CreateStandardCollection();
    mSetup->mSelected->Add(standard);
    auto energy = std::make_shared<CMeasurement>();
    energy->Initialize("ENGY", "20120::Energy", "J", 1);
    energy->SetValueFormat("0");
    std::static_pointer_cast<guidetest::FakeResult>(mElement->mResult)->mMeasurements = {energy};
    ShowTest(100);
    auto toolbar = mGuide->xtbToolbar();
    // Choosing standard 1 on the toolbar reaches the result view's list. Its row 1 "hi" column
    // shows the limit in the "0" format with its unit, and the standard's name as the tooltip.
    ui::Operator::Do([toolbar] { toolbar->ChooseStandard(1); });
    Close();
    ShowModal();
    auto list = std::dynamic_pointer_cast<ui::ListView>(mGuide->ResultViewControl()->Controls().Item("lvwResult"));
    EXPECT_EQ(list->SubItem(1, "hi").Text, "165 J");
    EXPECT_EQ(list->SubItem(1, "hi").ToolTipText, "IEC 60601-2-4");
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

TEST_F(GuideTest, PopUpFollowsTheResultViewWhenThePaneLaysOutWithoutChangingItsState) {
    ShowTest(900);
    mGuide->ShowInstruction("TI:WAIT", "20178::Please charge the defibrillator and wait...", false);
    mGuide->HideInstruction();
    auto view = mGuide->ResultViewControl();
    view->Move(100, 200, 3000, 1000);
    // Moving the view alone does not move the pop-up; the pane's LayoutChanged event does, and it
    // leaves the hidden pop-up hidden and not flashing.
    mGuide->xtwWizard()->Events().RaiseEvent("LayoutChanged");
    auto popup = mGuide->xtipopup();
    EXPECT_EQ(popup->Left(), view->Left());
    EXPECT_EQ(popup->Top(), view->Top());
    EXPECT_EQ(popup->Width(), view->Width());
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(popup->Flash());
}

TEST_F(GuideTest, ActivationGivesTheResultViewTheFocus) {
    ShowTest(900);
    auto view = mGuide->ResultViewControl();
    bool focused = false;
    // The check runs inside the modal display, after activation has moved the focus.
    ui::Operator::Do([&] { focused = ui::Control::ActiveControl() == view; });
    Close();
    ShowModal();
    EXPECT_TRUE(focused);
}

}  // namespace
}  // namespace vandrel

#include "host/CErrorService.h"
#include "platform/com/ClassTable.h"

namespace vandrel {
namespace {

// A result view that refuses what the guide hands it once it is told to.
class RefusingResultView : public ui::Control, public IVandrelK40Result {
public:
    // When set, ShowTestResult and SelectStandard throw a com::Error naming what was refused.
    bool mRefuse = false;
    void SetLimits(std::shared_ptr<tessig::ILimitData>) override {}
    void Clear() override {}
    void ShowTestResult(std::shared_ptr<tessig::IResultData>) override { Refuse("the result"); }
    void SelectStandard(const std::string&, const std::string&, bool) override { Refuse("the standard"); }

private:
    void Refuse(const std::string& what) {
        if (mRefuse) throw com::Error(5, "RefusingResultView", "refused " + what);
    }
};

TESSIG_REGISTER_CLASS("TessigGuideTest.RefusingResultView", RefusingResultView)

// What the operator would otherwise miss without a word: the host's error service hears it from
// the guide, and the guide goes on.
TEST_F(GuideTest, FailuresTheOperatorWouldMissAreReported) {
    struct Case {
        const char* Name;
        std::function<void()> Provoke;
        const char* Told;  // part of the reported description
    };
    auto showWithView = [this](const char* progId) {
        mElement->mResultView = progId;
        // Passes a single step rather than an array.
        mGuide->ShowTest(mElement, mSetup, com::Variant("Step 1"));
    };
    auto refusingView = [this] { return std::dynamic_pointer_cast<RefusingResultView>(mGuide->ResultViewControl()); };
    const Case cases[] = {
        {"ResultViewThatCannotBeCreated", [&] { showWithView("TessigGuideTest.NoSuchView"); }, "NoSuchView"},
        {"ControlThatIsNoResultView", [&] { showWithView("TessigVandrelK40Test.XDetailedResult"); }, "XDetailedResult"},
        {"ViewRefusingTheRunsResult",
         [&] {
             showWithView("TessigGuideTest.RefusingResultView");
             refusingView()->mRefuse = true;
             mGuide->ShowResult(mElement->mResult);
         },
         "refused the result"},
        {"ViewRefusingTheStandardChosen",
         [&] {
             auto standard = tessig::CreateStandard();
             standard->Initialize("IEC", "IEC 60601-2-4", 0);
             mSetup->mSelected = tessig::CreateStandardCollection();
             mSetup->mSelected->Add(standard);
             showWithView("TessigGuideTest.RefusingResultView");
             refusingView()->mRefuse = true;
             mGuide->xtbToolbar()->ChooseStandard(1);
         },
         "refused the standard"},
        {"CurveTabWithoutItsPictures",
         [&] {
             // Without its pictures the waveform tab is left out, and the report names the missing
             // picture.
             tessig::SetResources(std::make_shared<guidetest::NoPictures>());
             mElement->mWaveformTab = true;
             ShowTest(100);
             EXPECT_EQ(mGuide->xtwWizard()->TabCount(), 0);
         },
         "TAB_GRAPH_1"},
        {"TestsHandlerThatFails",
         [&] {
             // The start handler throws. The click is made directly, so an error escaping the
             // guide would fail the test; the event is still recorded once.
             mRecorder->mOnStart = [] { throw com::Error(5, "Test", "the run broke down"); };
             ShowTest(900);
             mGuide->xtbToolbar()->ClickItem(202);
             EXPECT_EQ(mRecorder->mEvents, Events{"StartTest"});
         },
         "the run broke down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // SetUp per case gives a fresh guide. The error service left installed must be a
        // CErrorService for reports to be counted.
        SetUp();
        auto errors = std::dynamic_pointer_cast<tessig::CErrorService>(tessig::ErrorService());
        ASSERT_TRUE(errors);
        c.Provoke();
        bool told = false;
        // A report matches only if both the reporter and part of the description agree.
        for (const auto& entry : errors->Reported())
            told |= entry.ReportedBy == "TessigVandrelK40Test.FVandrelK40TestGuide" &&
                    entry.Description.find(c.Told) != std::string::npos;
        EXPECT_TRUE(told);
        // The window stays usable with what was set up.
        EXPECT_FALSE(mGuide->xtwDetails()->Items().empty());
        TearDown();
    }
}

}  // namespace
}  // namespace vandrel
