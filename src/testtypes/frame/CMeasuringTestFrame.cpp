#include "testtypes/frame/CMeasuringTestFrame.h"

#include "driver/IVandrelK40VTi.h"
#include "host/ITestSetup.h"
#include "model/TestLibraryState.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/CResultFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

com::Variant CMeasuringTestFrame::GetMeasurementList() { return ListedMeasurements(); }

void CMeasuringTestFrame::BeforeShowTest(const std::shared_ptr<FVandrelK40TestGuide>& guide) {
    guide->ShowResultStatus(mResult);
}

void CMeasuringTestFrame::AfterShowTest(const std::shared_ptr<FVandrelK40TestGuide>& guide) {
    if (!mResult) return;
    ShowStoredResult();
    if (Traits().HasWaveformTab)
        if (auto waveform = ResultAs<IVandrelK40WaveformResult>()) guide->ShowDischargeWaveform(waveform->Waveform());
}

// The operator's answer may pump the message loop: a second failure in there must not replace
// the one being told.
void CMeasuringTestFrame::PerformFailed(const com::Error& error) {
    com::IgnoreErrors([&] { ui::MsgBox(error.Description(), ui::vbOKOnly, kLibraryTitle); });
}

bool CMeasuringTestFrame::RunCounts() const { return (mfPerformed && !mfStop) || mfNA; }

void CMeasuringTestFrame::Judge(const std::shared_ptr<CResultFrame>& result) {
    auto setup = Setup();
    result->UpdateStatus(shared_from_this(), setup ? setup->SelectedStandards() : nullptr, mfNA);
}

void CMeasuringTestFrame::StartTest() {
    auto keepAlive = shared_from_this();  // a nested Abort may close the guide under the run
    TestLibrary().ResultValueRequested = false;
    if (!BeginRun()) return;
    auto guide = mfrmTestGuide;
    try {
        FreshResultForRun();
        if (guide) {
            guide->SetToolbarState(1, false);
            guide->ShowStatusText("20180::Test in progress");
            if (!Traits().WaitIcon.empty()) guide->ShowInstruction(Traits().WaitIcon, Traits().WaitText, false);
        }
        bool ran = RunOnChannel();
        // No channel (the connector utility gave up quietly): nothing was measured.
        if (!ran && !mfStop) mfPerformed = false;
        if (guide) {
            guide->HideInstruction();
            guide->ShowResult(mResult);
            guide->ShowStatusText("");
            guide->ShowResultStatus(mResult);
            guide->SetToolbarState(0, !mfStop);
            HighlightAllSteps();
        }
        if (Traits().HasAutoAdvance) AutoAdvanceWait();
        mfRunning = false;
    } catch (const com::Error& error) {
        if (guide) guide->HideInstruction();  // the guide's calls never fail
        AbandonRun(error);
    }
}

void CMeasuringTestFrame::CompleteMeasuredRun(const std::function<void()>& store) {
    auto result = CurrentResult();
    if (!result) return;
    if (store) store();
    auto setup = Setup();
    result->UpdateStatus(shared_from_this(), setup ? setup->SelectedStandards() : nullptr, false);
    ReadAnalyzerIdentity();
    result->AnalyzerIdentified();
    ShowResult();
}

void CMeasuringTestFrame::PauseAfterMeasurement(int32_t lMs) {
    try {
        Driver()->Wait(lMs);
    } catch (const com::Error&) {
        // The driver's wait fails only on a lost line.
        if (!LineLost()) throw;
    }
}

void CMeasuringTestFrame::AutoAdvanceWait() {
    auto& state = TestLibrary();
    if (!mResult || mResult->Status() != CResultFrame::kPassed || !state.AutoAdvanceFlag) return;
    // The toolbar is idle during the wait: the operator may navigate or stop meanwhile, and
    // then the automatic Next must not navigate a second time.
    if (mfNavigated || mfStop) return;
    mfTimerDone = false;
    mCountdown.Start(1000, {}, 1000, [this] {
        mCountdown.Unload();
        mfTimerDone = true;
    });
    while (!mfTimerDone && !mfNavigated && !mfStop) ui::PumpOnce();
    mCountdown.Unload();
    if (mfNavigated || mfStop) return;
    NextTest();
    state.AutoStartState = asAfterAutoNext;
}

void CMeasuringTestFrame::StopTest() {
    if (Traits().HasAutoAdvance) TestLibrary().AutoStartState = asAfterStop;
    mfStop = true;
    // Stopped before any run, the driver is made here, and that may fail: nothing runs then.
    com::IgnoreErrors([&] { Driver()->Abort(); });
}

void CMeasuringTestFrame::AbortTest() {
    if (mfNavigated) return;
    StopTest();
    Navigate(tessig::ITestSetup::navAbort);
    mfSkip = true;
    com::IgnoreErrors([&] { Driver()->Abort(); });  // as in StopTest
    HideGuide();
}

}  // namespace vandrel
