/*
 * Checks ui::Window loading, showing, unloading and its controls against a message loop whose time
 * comes from a test clock. VirtualTimeTest installs that clock for each test and resets the loop
 * afterwards, so posted work and timers do not reach the next test. RunForm creates two buttons
 * and a disabled timer and appends each lifecycle event to its log, which the tests compare with
 * the expected order. ui::Operator actions stand for what a user does; they are posted and take
 * effect only when the loop runs, through a modal Show, WaitUntil or DoEvents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/ClassTable.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlExtender.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Operator.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHandles.h"

using namespace std::chrono_literals;

namespace {

class VirtualTimeTest : public testing::Test {
protected:
    // The loop reads the time from the test's clock, so timer intervals and delayed posts depend
    // on that clock rather than on wall time.
    void SetUp() override { loop().SetTimeSource(clock); }
    void TearDown() override {
        // Reset comes before the clock is removed, so pending timers and posts from this test are
        // dropped first.
        loop().Reset();
        loop().SetTimeSource(nullptr);
    }
    static ui::MessageLoop& loop() { return ui::MessageLoop::Current(); }
    // Each test gets a clock of its own.
    std::shared_ptr<ui::ManualClock> clock = std::make_shared<ui::ManualClock>();
};

// A form with a start and a stop button and a timer, as a test guide uses them.
class RunForm : public ui::Window {
public:
    std::shared_ptr<ui::CommandButton> cmdStart, cmdStop;
    std::shared_ptr<ui::Timer> tmrTick;
    // Lifecycle events and handler steps in the order they happened.
    std::vector<std::string> log;

protected:
    // The timer starts disabled so that nothing ticks until a test enables it.
    void CreateControls() override {
        cmdStart = Controls().Create<ui::CommandButton>("cmdStart");
        cmdStop = Controls().Create<ui::CommandButton>("cmdStop");
        tmrTick = Controls().Create<ui::Timer>("tmrTick");
        tmrTick->SetEnabled(false);
    }
    void OnLoad() override { log.push_back("load"); }
    void OnResize() override { log.push_back("resize"); }
    void OnActivate() override { log.push_back("activate"); }
    void OnUnload() override { log.push_back("unload"); }
};

using WindowTest = VirtualTimeTest;

TEST_F(WindowTest, HidingFromANestedClickEndsTheModalShowOnlyAfterTheOuterHandlerReturned) {
    auto form = std::make_shared<RunForm>();
    form->Load();
    int ticks = 0;
    bool stopped = false;
    form->tmrTick->Events().Connect([&](const std::string& name, com::VariantArray&) {
        if (name == "Timer") {
            ++ticks;
            form->log.push_back("tick");
        }
    });
    form->cmdStop->Events().Connect([&](const std::string& name, com::VariantArray&) {
        if (name != "Click") return;
        form->log.push_back("stop");
        stopped = true;
        form->Hide();
    });
    form->cmdStart->Events().Connect([&](const std::string& name, com::VariantArray&) {
        if (name != "Click") return;
        form->log.push_back("start");
        form->tmrTick->SetInterval(1000);
        form->tmrTick->SetEnabled(true);
        // The operator presses Stop while the run waits: the click arrives inside the wait.
        loop().PostDelayed(1500ms, [&] { ui::Operator::Click(form->cmdStop); });
        // The nested wait pumps the loop: the tick at 1000 ms and the stop click at 1500 ms both
        // arrive inside it, so ticks ends at 1.
        ui::WaitUntil([&] { return stopped; });
        form->log.push_back(form->Visible() ? "outer end, visible" : "outer end, hidden");
        form->tmrTick->SetEnabled(false);
    });

    // The click is only posted; the loop that the modal Show runs delivers it, after load, resize
    // and activate.
    ui::Operator::Click(form->cmdStart);
    form->Show(ui::vbModal);
    // The hide from the nested stop click ends the modal Show only once the start handler has
    // returned. That is why "outer end, hidden" comes before "show returned".
    form->log.push_back("show returned");

    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(form->log, (std::vector<std::string>{"load", "resize", "activate", "start", "tick", "stop",
                                                   "outer end, hidden", "show returned"}));
}

TEST_F(WindowTest, ModalShowOfAVisibleWindowFails) {
    auto form = std::make_shared<RunForm>();
    form->Show();
    // A modal Show of a window that is already visible throws com::Error.
    EXPECT_THROW(form->Show(ui::vbModal), com::Error);
    form->Unload();
}

// A timer asked for a shorter interval than the platform's timers can give ticks at their
// shortest, so that a view polling "every millisecond" does not keep the thread busy.
TEST_F(WindowTest, TimerTicksNoFasterThanThePlatformsShortestInterval) {
    auto form = std::make_shared<RunForm>();
    form->Load();
    struct Case {
        int32_t interval;
        int expectedTicks;  // in one second
    } cases[] = {{1, 100}, {9, 100}, {10, 100}, {25, 40}};
    for (auto c : cases) {
        int ticks = 0;
        auto connection = form->tmrTick->Events().Connect([&](const std::string&, com::VariantArray&) { ++ticks; });
        form->tmrTick->SetInterval(c.interval);
        form->tmrTick->SetEnabled(true);
        auto end = loop().Now() + 1000ms;
        while (loop().Now() < end)
            loop().PumpOnceFor(std::chrono::duration_cast<ui::Milliseconds>(end - loop().Now()));
        form->tmrTick->SetEnabled(false);
        // The handler refers to this iteration's ticks, so it must be disconnected before that
        // variable goes out of scope.
        form->tmrTick->Events().Disconnect(connection);
        EXPECT_EQ(ticks, c.expectedTicks) << "interval " << c.interval;
        // Interval still reports the value asked for, not the 10 ms used.
        EXPECT_EQ(form->tmrTick->Interval(), c.interval);
    }
    form->Unload();
}

TEST_F(WindowTest, UnloadDestroysControlsAndStopsTimersWithoutAnEvent) {
    auto form = std::make_shared<RunForm>();
    form->Load();
    int ticks = 0;
    auto timer = form->tmrTick;
    timer->Events().Connect([&](const std::string&, com::VariantArray&) { ++ticks; });
    timer->SetInterval(100);
    timer->SetEnabled(true);
    int32_t handle = form->cmdStart->hWnd();
    EXPECT_EQ(ui::GetParent(handle), form->hWnd());

    form->Unload();
    // A second of pumping after Unload shows that the enabled timer was stopped without firing a
    // last tick.
    loop().PumpOnceFor(1000ms);

    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(timer->IsDestroyed());
    EXPECT_FALSE(ui::IsWindow(handle));
    EXPECT_EQ(form->hWnd(), 0);
    EXPECT_EQ(form->log.back(), "unload");
    // Loading again creates the controls afresh.
    form->Load();
    EXPECT_NE(form->tmrTick, timer);
    // The three controls are created again; none are carried over from the first load.
    EXPECT_EQ(form->Controls().Count(), 3);
    form->Unload();
}

TEST_F(WindowTest, UnloadInsideAClickHandlerKeepsTheControlAlive) {
    auto form = std::make_shared<RunForm>();
    form->Load();
    std::weak_ptr<ui::CommandButton> button = form->cmdStart;
    bool unloaded = false;
    form->cmdStart->Events().Connect([&](const std::string&, com::VariantArray&) {
        form->Unload();
        form->cmdStart.reset();
        unloaded = true;
    });
    // The temporary from lock() owns the button until Click returns, so the handler's Unload and
    // reset do not free it mid-call.
    button.lock()->Click();
    EXPECT_TRUE(unloaded);
    // After Click, the test held the last owner, so Unload has released the collection's
    // reference.
    EXPECT_TRUE(button.expired());
}

TEST_F(WindowTest, ResizeFiresOnFirstShowAndOnSizeChangesOnly) {
    auto form = std::make_shared<RunForm>();
    form->Move(0, 0, 4800, 3600);
    form->Show();
    form->Move(100, 100, 4800, 3600);  // moved, same size
    form->Move(100, 100, 6000, 3600);
    form->Hide();
    form->Show();
    // A move that keeps the size fires no resize, and a width change on a shown window fires one.
    // The second Show fires activate again but neither load nor resize.
    EXPECT_EQ(form->log, (std::vector<std::string>{"load", "resize", "activate", "resize", "activate"}));
    EXPECT_FLOAT_EQ(form->ScaleWidth(), 6000 - 120);
    form->Unload();
}

TEST_F(WindowTest, ControlWindowCanBeReparentedByHandle) {
    auto host = std::make_shared<ui::Window>();
    auto form = std::make_shared<RunForm>();
    host->Load();
    form->Load();
    int32_t button = form->cmdStop->hWnd();
    // SetParent returns nonzero on success. A target that is no window, or a handle of 0, returns
    // 0 and leaves the parent as it was.
    EXPECT_NE(ui::SetParent(button, host->hWnd()), 0);
    EXPECT_EQ(ui::GetParent(button), host->hWnd());
    EXPECT_EQ(ui::SetParent(button, 12345), 0);  // not a window: nothing changes
    EXPECT_EQ(ui::GetParent(button), host->hWnd());
    EXPECT_EQ(ui::SetParent(0, host->hWnd()), 0);
    host->Unload();
    // Unloading the host leaves its adopted child with no parent.
    EXPECT_EQ(ui::GetParent(button), 0);
    form->Unload();
}

// A user control that can be added by ProgID; it raises "ItemClicked" with an argument that a
// handler may answer through.
class ProbeView : public ui::Control {
public:
    // Handlers get the arguments by reference, and Raise returns the first one afterwards, so a
    // handler can answer by overwriting it.
    int32_t Raise(int32_t value) {
        com::VariantArray arguments{com::Variant(value)};
        Events().RaiseEventRef("ItemClicked", arguments);
        return arguments[0].ToLong();
    }
};
TESSIG_REGISTER_CLASS("TessigUiTest.ProbeView", ProbeView)
TESSIG_REGISTER_CLASS("TessigUiTest.NotAControl", com::Object)

TEST_F(WindowTest, ControlsAddReturnsAnExtenderThatForwardsEventsByName) {
    auto form = std::make_shared<RunForm>();
    auto extender = form->Controls().Add("TessigUiTest.ProbeView", "irvResult");
    ASSERT_TRUE(extender);
    EXPECT_EQ(extender->Name(), "irvResult");
    auto view = std::dynamic_pointer_cast<ProbeView>(extender->Object());
    ASSERT_TRUE(view);
    // Item finds the control whatever the case of the name.
    EXPECT_EQ(form->Controls().Item("IRVRESULT"), view);

    std::vector<std::string> seen;
    extender->Events().Connect([&](const std::string& name, com::VariantArray& arguments) {
        if (name != "ItemClicked") return;
        seen.push_back(name + ":" + arguments.at(0).ToString());
        // Writing to the argument is how the handler answers Raise, which returns 99 instead of 7.
        arguments[0] = com::Variant(int32_t(99));
    });
    EXPECT_EQ(view->Raise(7), 99);
    EXPECT_EQ(seen, std::vector<std::string>{"ItemClicked:7"});

    // Moves and visibility set on the extender reach the view itself.
    extender->Move(330, 2310, 8550, 2895);
    EXPECT_FLOAT_EQ(view->Width(), 8550);
    extender->SetVisible(false);
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(ui::GetParent(view->hWnd()), form->hWnd());
    form->Unload();
    EXPECT_TRUE(view->IsDestroyed());
}

TEST_F(WindowTest, ControlsAddFailsForATakenNameAnUnknownProgIdOrANonControl) {
    auto form = std::make_shared<RunForm>();
    auto first = form->Controls().Add("TessigUiTest.ProbeView", "isc");
    // Names collide whatever their case, and "cmdStart" collides with a control from
    // CreateControls.
    EXPECT_THROW(form->Controls().Add("TessigUiTest.ProbeView", "ISC"), com::Error);
    EXPECT_THROW(form->Controls().Add("TessigUiTest.ProbeView", "cmdStart"), com::Error);
    EXPECT_THROW(form->Controls().Add("TessigUiTest.NoSuchView", "other"), com::Error);
    EXPECT_THROW(form->Controls().Add("TessigUiTest.NotAControl", "other"), com::Error);
    EXPECT_EQ(form->Controls().Extender("isc"), first);
    // The three controls from CreateControls plus "isc": the failed Adds left nothing behind.
    EXPECT_EQ(form->Controls().Count(), 4);
    form->Unload();
}

TEST_F(WindowTest, OperatorActionsOnDisabledControlsDoNothing) {
    auto form = std::make_shared<RunForm>();
    form->Load();
    int clicks = 0;
    form->cmdStart->Events().Connect([&](const std::string& name, com::VariantArray&) { clicks += name == "Click"; });
    form->cmdStart->SetEnabled(false);
    // A click on a disabled control is not delivered even after DoEvents, so clicks stays 0 at the
    // later check.
    ui::Operator::Click(form->cmdStart);
    ui::DoEvents();
    form->cmdStart->SetEnabled(true);
    ui::Operator::Click(form->cmdStart);
    EXPECT_EQ(clicks, 0);  // posted, not yet delivered
    ui::DoEvents();
    EXPECT_EQ(clicks, 1);
    form->Unload();
}

}  // namespace

namespace {

// Refuses only a close-box unload while a run is in progress; other unload modes always go ahead.
class GuardedForm : public RunForm {
public:
    bool running = false;
    std::vector<int16_t> modes;

protected:
    void OnQueryUnload(bool& cancel, int16_t unloadMode) override {
        modes.push_back(unloadMode);
        cancel = running && unloadMode == ui::vbFormControlMenu;
    }
};

TEST_F(WindowTest, CloseBoxAsksTheWindowWhichMayRefuseWhileARunIsInProgress) {
    auto form = std::make_shared<GuardedForm>();
    form->Show();
    form->running = true;
    // The close box is posted, and DoEvents delivers it to OnQueryUnload, which cancels the
    // unload.
    ui::Operator::CloseBox(form);
    ui::DoEvents();
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_TRUE(form->Visible());
    form->running = false;
    // CloseBox returns true when the window did unload. Both attempts record vbFormControlMenu in
    // modes.
    EXPECT_TRUE(form->CloseBox());
    EXPECT_FALSE(form->IsLoaded());
    EXPECT_EQ(form->modes, (std::vector<int16_t>{ui::vbFormControlMenu, ui::vbFormControlMenu}));
}

TEST_F(WindowTest, LoadedWindowsInLoadOrderAndAProcessWideSignalWhenOneIsShown) {
    auto first = std::make_shared<RunForm>();
    auto second = std::make_shared<RunForm>();
    second->Load();
    first->Load();
    std::vector<ui::Window*> shown;
    auto connection = ui::Window::Shown().Connect([&](ui::Window& window) {
        shown.push_back(&window);
        // A host answers a modal window as it appears: here it closes it at once.
        ui::Operator::Do([&window] { window.Hide(); });
    });
    auto loaded = ui::Window::LoadedWindows();
    ASSERT_GE(loaded.size(), 2u);
    // Windows are listed in the order they were loaded: second was loaded before first.
    EXPECT_EQ(loaded[loaded.size() - 2], second);
    EXPECT_EQ(loaded.back(), first);
    first->Show(ui::vbModal);
    ui::Window::Shown().Disconnect(connection);
    EXPECT_EQ(shown, std::vector<ui::Window*>{first.get()});
    EXPECT_EQ(first->Controls().Item("cmdStop"), first->cmdStop);
    first->Unload();
    loaded = ui::Window::LoadedWindows();
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), first), 0);
    size_t before = loaded.size();
    // Clearing the copy drops the test's extra reference to second, so the reset below releases
    // its last owner.
    loaded.clear();
    second.reset();  // released without an unload: it is gone from the list too
    // The list holds no ownership of its windows: releasing a loaded window removes it.
    EXPECT_EQ(ui::Window::LoadedWindows().size(), before - 1);
}

}  // namespace

namespace {

TEST_F(WindowTest, AnUnloadedWindowsControlsDropTheirHandlersSoNoCycleKeepsTheWindow) {
    std::weak_ptr<RunForm> weak;
    {
        auto form = std::make_shared<RunForm>();
        form->Load();
        // A handler that holds its own window, as event handlers of forms do.
        form->cmdStart->Events().Connect([form](const std::string&, com::VariantArray&) { form->Hide(); });
        weak = form;
        form->Unload();
    }
    // The window is freed only because Unload dropped the controls' handlers and so broke the
    // cycle.
    EXPECT_TRUE(weak.expired());
}

}  // namespace
