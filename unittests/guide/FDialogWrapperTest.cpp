/*
 * Exercises FDialogWrapper, a container window that creates one setup control by ProgID, forwards
 * the host's ICustomControl calls to it and docks it into a host window. ProbeEditor is registered
 * in the class table beside the interface-less PlainView; it logs what reaches it and can be set
 * to throw. The fixture loads a host frame and the container before each test and unloads them
 * after. Tests drive creation, docking, showing, moving and unloading, then check the editor's
 * log, its parent window and what an installed CErrorService records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "guide/FDialogWrapper.h"
#include "host/CErrorService.h"
#include "host/ICallBack.h"
#include "host/Services.h"
#include "host/ICustomControl.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/WindowHandles.h"

namespace {

// An editor as the container hosts it; it records what the container forwards.
class ProbeEditor : public ui::Control, public tessig::ICustomControl {
public:
    // Static so the fixture can read what reached the editor that the container created. SetUp
    // clears it because it outlives each test.
    static inline std::vector<std::string> log;
    // The parent window handle seen when the editor's window is destroyed; -1 means it has not
    // been destroyed yet.
    static inline int32_t parentAtDestroy = -1;
    // When true, the members that call Fail throw; hWnd, Visible, SetVisible, Refresh and SetFocus
    // never do.
    bool failing = false;

    std::shared_ptr<tessig::ICallBack> CallBack() override {
        Fail();
        return mCallBack;
    }
    void SetCallBack(const std::shared_ptr<tessig::ICallBack>& callBack) override {
        Fail();
        mCallBack = callBack;
    }
    int32_t hWnd() override { return ui::Control::hWnd(); }
    bool Visible() override { return ui::Control::Visible(); }
    void SetVisible(bool visible) override { ui::Control::SetVisible(visible); }
    bool Locked() override {
        Fail();
        return mLocked;
    }
    void SetLocked(bool locked) override {
        Fail();
        mLocked = locked;
    }
    void Initialize(const com::Variant& data) override {
        Fail();
        log.push_back("Initialize " + data.ToString());
    }
    void Refresh() override { log.push_back("Refresh"); }
    void SetFocus() override { log.push_back("SetFocus"); }

protected:
    void OnDestroy() override { parentAtDestroy = ui::GetParent(ui::Control::hWnd()); }

private:
    void Fail() {
        // The thrown error's description is "refused", and the reporting tests expect to find it
        // passed on unchanged.
        if (failing) throw com::Error(com::ErrorCode(0x800A0000u + 5), "ProbeEditor", "refused");
    }
    std::shared_ptr<tessig::ICallBack> mCallBack;
    bool mLocked = false;
};

class PlainView : public ui::Control {};

// Registration under these ProgIDs lets CreateSetupCtrl make the controls by name. PlainView lacks
// ICustomControl.
TESSIG_REGISTER_CLASS("TessigDialogTest.ProbeEditor", ProbeEditor)
TESSIG_REGISTER_CLASS("TessigDialogTest.PlainView", PlainView)

class HostCallBack : public tessig::ICallBack {
public:
    // Does nothing; tests only compare its identity with what CallBack returns.
    void Notify(const std::string&, const com::VariantArray&) override {}
};

class FDialogWrapperTest : public testing::Test {
protected:
    void SetUp() override {
        ProbeEditor::log.clear();
        ProbeEditor::parentAtDestroy = -1;
        host->Load();
        dialog->Load();
    }
    void TearDown() override {
        dialog->Unload();
        host->Unload();
    }
    std::shared_ptr<ProbeEditor> Editor(const std::shared_ptr<ui::ControlExtender>& isc) {
        // Returns null both for a null extender and for a hosted control that is not a
        // ProbeEditor.
        return std::dynamic_pointer_cast<ProbeEditor>(isc ? isc->Object() : nullptr);
    }
    std::shared_ptr<ui::Window> host = std::make_shared<ui::Window>();  // the host's dialog frame
    std::shared_ptr<vandrel::FDialogWrapper> dialog = std::make_shared<vandrel::FDialogWrapper>();
};

TEST_F(FDialogWrapperTest, IsANeverShownWindowOfItsDesignSize) {
    EXPECT_EQ(dialog->Caption(), "CTestGroup setup");
    EXPECT_FLOAT_EQ(dialog->Width(), 7035);
    EXPECT_FLOAT_EQ(dialog->Height(), 3705);
    dialog->Show(ui::vbModal);  // the IDialog member: never shows the container, never blocks
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(dialog->IsDocked());
}

TEST_F(FDialogWrapperTest, EmptyProgIdOnANewContainerReturnsNoneAndHostsNothing) {
    // With nothing hosted, an empty ProgID creates nothing and returns null.
    EXPECT_EQ(dialog->CreateSetupCtrl(""), nullptr);
    EXPECT_EQ(dialog->Controls().Count(), 0);
}

TEST_F(FDialogWrapperTest, SecondProgIdReturnsNoneAndKeepsTheFirstControl) {
    auto first = dialog->CreateSetupCtrl("TessigDialogTest.ProbeEditor");
    ASSERT_TRUE(Editor(first));
    EXPECT_EQ(first->Name(), "isc");
    // Once a control is hosted, another ProgID is ignored and returns null, while an empty ProgID
    // returns the hosted control, so "" serves to ask for it.
    EXPECT_EQ(dialog->CreateSetupCtrl("TessigDialogTest.PlainView"), nullptr);
    EXPECT_EQ(dialog->CreateSetupCtrl(""), first);
    EXPECT_EQ(dialog->Controls().Count(), 1);
    dialog->Initialize(com::Variant("config"));
    // Initialize reaches the editor once, with the data as given.
    EXPECT_EQ(ProbeEditor::log, std::vector<std::string>{"Initialize config"});
}

// The dialog stays empty, and the host hears why.
TEST_F(FDialogWrapperTest, AProgIdThatCannotBeCreatedIsReportedAsTheReasonForAnEmptyDialog) {
    auto errors = std::make_shared<tessig::CErrorService>();
    tessig::SetErrorService(errors);
    // The failed creation is reported once, by FDialogWrapper, with the ProgID in its description.
    EXPECT_EQ(dialog->CreateSetupCtrl("TessigDialogTest.NoSuchEditor"), nullptr);
    ASSERT_EQ(errors->Reported().size(), 1u);
    EXPECT_EQ(errors->Reported()[0].ReportedBy, "TessigVandrelK40Test.FDialogWrapper");
    EXPECT_NE(errors->Reported()[0].Description.find("NoSuchEditor"), std::string::npos) << errors->Reported()[0].Description;
    // Removing the error service keeps it from reaching later tests.
    tessig::SetErrorService(nullptr);
}

TEST_F(FDialogWrapperTest, AProgIdThatCannotBeCreatedLeavesTheContainerAsItWas) {
    EXPECT_EQ(dialog->CreateSetupCtrl("TessigDialogTest.NoSuchEditor"), nullptr);
    EXPECT_EQ(dialog->Controls().Count(), 0);
    EXPECT_FALSE(dialog->Locked());
    EXPECT_EQ(dialog->CallBack(), nullptr);
    // Every forwarding call is a no-op while nothing is hosted, and none of them throws.
    dialog->Initialize(com::Variant("config"));
    dialog->Refresh();
    dialog->SetLocked(true);
    dialog->Dock(host->hWnd());  // nothing to place, yet the host now owns the layout
    EXPECT_TRUE(dialog->IsDocked());
    dialog->Show(0);
    dialog->Hide();
    dialog->Move(1, 2, 3, 4);
    // A later call can still host a control.
    EXPECT_TRUE(Editor(dialog->CreateSetupCtrl("TessigDialogTest.ProbeEditor")));
}

TEST_F(FDialogWrapperTest, AControlWithoutTheEditorInterfaceStaysHostedButGetsNoCalls) {
    auto isc = dialog->CreateSetupCtrl("TessigDialogTest.PlainView");
    ASSERT_TRUE(isc);
    EXPECT_EQ(dialog->CreateSetupCtrl(""), isc);
    // Docking still counts when the control has no ICustomControl hWnd, but the control stays
    // parented to the container.
    dialog->Dock(host->hWnd());
    EXPECT_TRUE(dialog->IsDocked());
    EXPECT_EQ(ui::GetParent(isc->Control()->hWnd()), dialog->hWnd());  // no ICustomControl.hWnd to place
    dialog->Show(0);
    EXPECT_TRUE(isc->Visible());
}

TEST_F(FDialogWrapperTest, ShowBeforeDockDoesNothingAndAfterDockShowsTheControl) {
    auto isc = dialog->CreateSetupCtrl("TessigDialogTest.ProbeEditor");
    isc->SetVisible(false);
    // Before docking, Show leaves both the control and the container hidden.
    dialog->Show(0);
    EXPECT_FALSE(isc->Visible());
    EXPECT_FALSE(dialog->Visible());

    // A zero handle is refused and the container stays undocked.
    dialog->Dock(0);
    EXPECT_FALSE(dialog->IsDocked());
    dialog->Dock(host->hWnd());
    EXPECT_TRUE(dialog->IsDocked());
    // Docking moves the editor's window into the host. From then on Show, Move and Hide act on the
    // hosted control, so Move gives it width 3000 while the container keeps 7035.
    EXPECT_EQ(ui::GetParent(Editor(isc)->hWnd()), host->hWnd());
    dialog->Show(0);
    EXPECT_TRUE(isc->Visible());
    dialog->Move(10, 20, 3000, 2000);
    EXPECT_FLOAT_EQ(isc->Width(), 3000);
    EXPECT_FLOAT_EQ(dialog->Width(), 7035);
    dialog->Hide();
    EXPECT_FALSE(isc->Visible());
}

TEST_F(FDialogWrapperTest, DockIntoAWindowThatIsGoneStillCountsAsDocked) {
    auto isc = dialog->CreateSetupCtrl("TessigDialogTest.ProbeEditor");
    // As the test's name says, this handle is a window that is gone: the docked state is still
    // set, but the editor stays in the container.
    dialog->Dock(0x7FFFFFF0);
    EXPECT_TRUE(dialog->IsDocked());
    EXPECT_EQ(ui::GetParent(Editor(isc)->hWnd()), dialog->hWnd());
}

TEST_F(FDialogWrapperTest, UnloadOfADockedContainerTakesTheControlBackBeforeItGoes) {
    auto isc = dialog->CreateSetupCtrl("TessigDialogTest.ProbeEditor");
    std::weak_ptr<ProbeEditor> editor = Editor(isc);
    int32_t container = dialog->hWnd();
    dialog->Dock(host->hWnd());
    // With the test's reference dropped, only the container holds the editor.
    isc.reset();
    // Unload reparents the editor to the container before destroying it, as parentAtDestroy shows,
    // and afterwards an empty ProgID returns null.
    dialog->Unload();
    EXPECT_EQ(ProbeEditor::parentAtDestroy, container);
    EXPECT_TRUE(editor.expired());
    EXPECT_EQ(dialog->CreateSetupCtrl(""), nullptr);
}

TEST_F(FDialogWrapperTest, UnDockGivesTheControlBackAndEndsTheDockedState) {
    auto isc = dialog->CreateSetupCtrl("TessigDialogTest.ProbeEditor");
    dialog->Dock(host->hWnd());
    // UnDock returns the editor to the container and clears the docked state, so Move sizes the
    // container again and not the control.
    dialog->UnDock();
    EXPECT_EQ(ui::GetParent(Editor(isc)->hWnd()), dialog->hWnd());
    EXPECT_FALSE(dialog->IsDocked());
    dialog->Move(0, 0, 5000, 3000);  // acts on the container again
    EXPECT_FLOAT_EQ(dialog->Width(), 5000);
    EXPECT_NE(isc->Width(), 5000);
}

TEST_F(FDialogWrapperTest, ForwardsToTheEditorAndAnswersDefaultsWhenItFails) {
    auto isc = dialog->CreateSetupCtrl("TessigDialogTest.ProbeEditor");
    auto editor = Editor(isc);
    auto callBack = std::make_shared<HostCallBack>();
    dialog->SetCallBack(callBack);
    dialog->SetLocked(true);
    EXPECT_EQ(dialog->CallBack(), callBack);
    EXPECT_TRUE(dialog->Locked());
    dialog->Refresh();
    dialog->SetFocus();
    dialog->ui::Window::SetFocus();  // the container window's own focus event
    // The container's own focus event is forwarded too, which gives the second SetFocus.
    EXPECT_EQ(ProbeEditor::log, (std::vector<std::string>{"Refresh", "SetFocus", "SetFocus"}));

    // Once the editor throws, the getters answer false and null and the setters swallow the error.
    editor->failing = true;
    EXPECT_FALSE(dialog->Locked());
    EXPECT_EQ(dialog->CallBack(), nullptr);
    dialog->SetLocked(false);
    dialog->Initialize(com::Variant("config"));  // no error reaches the host
}

// What the host hands on to an editor that refuses it: the host hears why the editor shows or
// keeps something else than it believes, and no error reaches it as a failure of the call.
TEST_F(FDialogWrapperTest, AnEditorRefusingWhatTheHostHandsOnIsReported) {
    struct Case {
        const char* Name;
        std::function<void(vandrel::FDialogWrapper&)> Hand;
    };
    // Each case hands the failing editor one thing, and each must produce exactly one report whose
    // description is the editor's own error text.
    const Case cases[] = {
        {"Data", [](vandrel::FDialogWrapper& d) { d.Initialize(com::Variant("config")); }},
        {"Lock", [](vandrel::FDialogWrapper& d) { d.SetLocked(true); }},
        {"CallBack", [](vandrel::FDialogWrapper& d) { d.SetCallBack(std::make_shared<HostCallBack>()); }},
    };
    auto errors = std::make_shared<tessig::CErrorService>();
    tessig::SetErrorService(errors);
    auto editor = Editor(dialog->CreateSetupCtrl("TessigDialogTest.ProbeEditor"));
    ASSERT_TRUE(editor);
    editor->failing = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clearing before each case keeps the count per case.
        errors->Clear();
        c.Hand(*dialog);
        ASSERT_EQ(errors->Reported().size(), 1u);
        EXPECT_EQ(errors->Reported()[0].ReportedBy, "TessigVandrelK40Test.FDialogWrapper");
        EXPECT_EQ(errors->Reported()[0].Description, "refused");
    }
    // The questions the host asks have their default answers, without a word.
    errors->Clear();
    // Getter failures are answered with defaults and produce no report.
    EXPECT_FALSE(dialog->Locked());
    EXPECT_EQ(dialog->CallBack(), nullptr);
    EXPECT_TRUE(errors->Reported().empty());
    tessig::SetErrorService(nullptr);
}

}  // namespace
