#pragma once
// The modal test guide window of one Perform: the host's toolbar and content pane, the step
// list, the analyzer data panel, the instruction pop-up, the result view of the test type and,
// for the energy test, the discharge-curve tab. It turns the operator's clicks into the events
// below and offers the operations that a running test calls to show what it does.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/Object.h"
#include "platform/com/Variant.h"

namespace tessig {
class XTestWizard;
class ITestElement;
class ITestSetup;
class IResultData;
class XTgToolbar;
class XTgContentPane;
}  // namespace tessig

namespace ui {
class Control;
class Window;
}

namespace vandrel {

class CMtiData2;
class IWaveform;
class XMTIData;
class XTestInstruction;
class XDischargeWaveform;
class IVandrelK40Result;

// The events of the guide, raised synchronously to the test element that shows it (its only
// listener). StartTest runs the whole test before it returns; StopTest and AbortTest may
// arrive nested inside it, from the waits of the running test.
class ITestGuideEvents {
public:
    virtual ~ITestGuideEvents() = default;
    virtual void StartTest() = 0;
    virtual void StopTest() = 0;
    virtual void AbortTest() = 0;
    virtual void NA() = 0;
    virtual void NextTest() = 0;
    virtual void Previous() = 0;
    virtual void Skip() = 0;
    virtual void ItemClicked(bool fCurrentItem) = 0;
};

class FVandrelK40TestGuide : public virtual com::Object,
                             public std::enable_shared_from_this<FVandrelK40TestGuide> {
public:
    // Modes of the host toolbar chosen by SetToolbarState.
    static constexpr int32_t kToolbarIdle = 0;
    static constexpr int32_t kToolbarRunning = 1;
    static constexpr int32_t kToolbarIdleTested = 2;

    FVandrelK40TestGuide();
    ~FVandrelK40TestGuide() override;

    // Creates the window and its controls (the first access of Perform).
    void Load();
    // The element whose handlers receive the events; held weakly (the element owns the guide).
    void Advise(std::weak_ptr<ITestGuideEvents> listener);

    // Shows the window modally: returns when a handler has hidden it and the outermost event
    // handler running inside the window has returned.
    void Show();
    // Ends the modal display (the test's handlers of Next, Previous, Skip, N/A and Abort).
    void Hide();
    // Takes the window down: unbinds the content pane and releases the test and the result view.
    // Never destroys the window under a modal display that is still running.
    void Unload();
    bool Visible() const;

    // Operations offered to the running test.
    void ShowTest(const std::shared_ptr<tessig::ITestElement>& iteTest,
                  const std::shared_ptr<tessig::ITestSetup>& itsSetup, const com::Variant& vSteps);
    void SetToolbarState(int32_t lState, bool fTested);
    void ShowStatusText(const std::string& sText);
    void ShowResultStatus(const std::shared_ptr<tessig::IResultData>& irdResult);
    void ShowResult(const std::shared_ptr<tessig::IResultData>& irdResult);
    void HighlightSteps(const com::Variant& aiSteps);
    // Raises a failure to the caller.
    void ShowInstruction(const std::string& sIconID, const std::string& sMsgLid, bool fFlash);
    // Raises a failure to the caller.
    void HideInstruction();
    void EnableNextButton(bool fEnable);
    // Enables or disables the toolbar item of miWirelessItem. Nothing assigns that id, so no
    // item answers to it and the call fails; the failure is raised to the caller.
    void EnableWirelessConnect(bool wEnable);
    std::shared_ptr<CMtiData2> CurrentMtiData();
    void ShowDischargeWaveform(const std::shared_ptr<IWaveform>& iwf);

    // The window's parts, as a form exposes its controls (the tests read the toolbar's Next
    // item and switch the content pane back to its first page).
    ui::Window& Window();
    std::shared_ptr<tessig::XTgToolbar> xtbToolbar() const;
    std::shared_ptr<tessig::XTgContentPane> xtwWizard() const;
    std::shared_ptr<XMTIData> xmdMtiData() const;
    std::shared_ptr<XTestInstruction> xtipopup() const;
    // The step list: a run may show lines of its own there in place of the steps.
    std::shared_ptr<tessig::XTestWizard> xtwDetails() const;
    std::shared_ptr<XDischargeWaveform> xdwDischargeWaveform() const;
    std::shared_ptr<IVandrelK40Result> ResultView() const;

    // The result view's control as the window holds it (empty when none could be added).
    std::shared_ptr<ui::Control> ResultViewControl() const;
    // Whether a run (a StartTest raised by this window) is in progress.
    bool RunInProgress() const;
    // The operator closes the window by its close box (as ui::Window::CloseBox): refused while
    // a run is in progress. Returns whether the window closed (or closes once its modal display
    // has returned).
    bool CloseBox();

    // Whether a status text is a text id: "::" at a position from 1 to 6.
    static bool IsTextId(const std::string& sText);

private:
    struct Impl;
    std::shared_ptr<Impl> mImpl;
};

}  // namespace vandrel
