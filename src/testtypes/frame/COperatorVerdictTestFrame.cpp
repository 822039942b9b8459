#include "testtypes/frame/COperatorVerdictTestFrame.h"

#include "driver/IVandrelK40VTi.h"
#include "host/ITestSetup.h"
#include "host/IToolbarItem.h"
#include "host/XTgToolbar.h"
#include "model/TestLibraryState.h"
#include "platform/serial/Interruption.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/CResultFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {
namespace {

constexpr int32_t kNextItem = 103;

}  // namespace

void COperatorVerdictTestFrame::Construct() {
    CTestElementFrame::Construct();
    TestLibrary().VerdictEntryEnabled = false;
    mfVerdictAllowed = false;
}

void COperatorVerdictTestFrame::EnsureResult(bool fForce) { CTestElementFrame::EnsureResult(fForce); }

void COperatorVerdictTestFrame::BeforeShowTest(const std::shared_ptr<FVandrelK40TestGuide>&) { mfClicked = false; }

void COperatorVerdictTestFrame::AfterShowTest(const std::shared_ptr<FVandrelK40TestGuide>& guide) {
    // A verdict may be changed on a shown result that holds one from a run, or given after this
    // element's last run reached it; an enabled Next alone (a fresh element may offer it) never
    // opens the verdict.
    bool enabled = false;
    int32_t status = mResult ? mResult->Status() : CResultFrame::kNotApplicable;
    if (status != CResultFrame::kNotApplicable) {
        if (status == CResultFrame::kPassed || status == CResultFrame::kFailed)
            enabled = guide->xtbToolbar()->Item(kNextItem)->Enabled();
        if (!enabled) enabled = mfVerdictAllowed;
    }
    TestLibrary().VerdictEntryEnabled = enabled;
    guide->ShowResultStatus(mResult);
}

void COperatorVerdictTestFrame::Judge(const std::shared_ptr<CResultFrame>& result) {
    result->UpdateStatus(shared_from_this(), mfNA);
}

void COperatorVerdictTestFrame::StartTest() {
    auto keepAlive = shared_from_this();  // a nested Abort may close the guide under the run
    auto& state = TestLibrary();
    state.ResultValueRequested = false;
    if (state.VerdictEntryEnabled) {
        state.VerdictEntryEnabled = false;
        mfVerdictAllowed = false;
    }
    if (!BeginRun()) return;
    mfSimulating = false;
    mfClicked = false;
    mLastReply.clear();
    auto guide = mfrmTestGuide;
    try {
        FreshResultForRun();
        if (guide) {
            guide->SetToolbarState(1, false);
            guide->ShowStatusText("20179::Test in progress, please wait...");
        }
        bool ran = RunOnChannel();
        // A run that simulated nothing and was not stopped, ended on a reply that was not
        // accepted and that its type gave no word for (silence, garbage, a code of the
        // analyzer's own): the operator learns why there is nothing to judge.
        if (ran && !mfSimulating && !mfStop && !IsAcceptedReply(mLastReply)) EndRunWithoutResult(mLastReply);
        if (guide) {
            guide->SetToolbarState(0, mfClicked && mfSimulating);
            HighlightAllSteps();
            guide->ShowStatusText("");
            guide->ShowResultStatus(mResult);
            AfterRun();
        }
        mfRunning = false;
    } catch (const com::Error& error) {
        AbandonRun(error);
    }
}

bool COperatorVerdictTestFrame::RunSimulationStep(int32_t lMilliseconds, const CCountdown::TickHandler& onTick,
                                                  int32_t lTickMs) {
    mfRunning = true;
    mfSimulating = true;
    mfTimeOver = false;
    // No time: the step lasts until Stop; a stopped run starts no timer.
    if (lMilliseconds > 0 && !mfStop)
        mCountdown.Start(lMilliseconds, onTick, lTickMs, [this] { EndSimulation(); });
    while (!mfTimeOver && !mfStop && !LineLost()) ui::PumpOnce();
    if (!mfTimeOver && !mfStop) {
        // The line vanished while the analyzer simulated: what the monitor showed since cannot be
        // vouched for, so the run ends at once, not completed, and takes no verdict.
        mCountdown.Unload();
        mfSimulating = false;
        Driver()->CheckLine();
    }
    return mfTimeOver && !mfStop;
}

std::string COperatorVerdictTestFrame::SendCommand(const std::string& sCommand) {
    mLastReply = CTestElementFrame::SendCommand(sCommand);
    return mLastReply;
}

void COperatorVerdictTestFrame::EndSimulationAndAllowVerdict() {
    if (!mfSimulating) return;
    // The simulation ran and the operator watched the monitor: that is what is judged. An
    // analyzer that does not answer the closing identity questions (silent, late, its line
    // gone) only leaves the result without an analyzer record; it takes no verdict away.
    ReadAnalyzerIdentity();
    TestLibrary().VerdictEntryEnabled = true;
    mfVerdictAllowed = true;
}

void COperatorVerdictTestFrame::EndSimulationLost() {
    mfSimulating = false;  // no click may take a verdict on it
    mfTimeOver = false;
    TestLibrary().VerdictEntryEnabled = false;
    mfVerdictAllowed = false;
    // An Abort that cut the identity read short closes the guide, and so does the program's
    // interruption: nothing more to tell.
    if (!mfNavigated && !serial::WaitsInterrupted()) ShowCommunicationError();
    mfStop = true;
    mfOperatorStop = false;  // what the operator saw is not vouched for: nothing to keep
}

bool COperatorVerdictTestFrame::ShowOwnErrorReply(int32_t code) {
    ShowRunMessage(TranslateText(texts::kAnalyzerRefusedSimulation, {com::Variant(std::to_string(code))}),
                   ui::vbCritical);
    return true;
}

void COperatorVerdictTestFrame::EndSimulation() {
    mCountdown.Unload();
    mfTimeOver = true;
    mfRunning = false;
    // Aborted before any run, the driver is made here, and that may fail: nothing runs then.
    com::IgnoreErrors([&] {
        if (Driver()->State() != evtiIdle) Driver()->Abort();
    });
}

void COperatorVerdictTestFrame::StopTest() {
    if (mfRunning) EndSimulation();
    // A Stop after the run had ended without a result changes nothing.
    if (!mfStop) mfOperatorStop = true;
    mfStop = true;
}

void COperatorVerdictTestFrame::AbortTest() {
    if (mfNavigated) return;
    mfAbortedRunning = !mfStop;
    if (!mfStop) EndSimulation();
    Navigate(tessig::ITestSetup::navAbort);
    mfSkip = true;
    mfStop = true;
    HideGuide();
}

void COperatorVerdictTestFrame::ItemClicked(bool) {
    mfClicked = true;
    if ((mfSimulating && mfTimeOver) || TestLibrary().VerdictEntryEnabled) {
        if (mResult) mResult->UpdateStatus(shared_from_this(), false);
        // The guide's calls never fail.
        if (auto guide = mfrmTestGuide) {
            guide->ShowResultStatus(mResult);
            guide->EnableNextButton(true);
        }
    }
}

}  // namespace vandrel
