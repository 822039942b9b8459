#include "testtypes/frame/CTestElementFrame.h"

#include "driver/IVandrelK40VTi.h"
#include "guide/FTimer.h"
#include "host/IErrorService.h"
#include "host/ILimitData.h"
#include "host/IStandardCollection.h"
#include "host/ITestElementBase.h"
#include "host/ITestSetup.h"
#include "host/IToolbarItem.h"
#include "host/IXmlElement.h"
#include "host/HostErrors.h"
#include "host/Services.h"
#include "host/XTgToolbar.h"
#include "model/CLimitData.h"
#include "model/CMtiData2.h"
#include "model/MMiscUtils.h"
#include "model/TestLibraryState.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/CResultFrame.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {
namespace {

constexpr const char* kPlugInId = "VandrelK40";
constexpr const char* kLibraryTitle = "TessigVandrelK40Test";
constexpr const char* kResponseTitle = "20192::Tessig Plug-In VANDREL response";
constexpr int32_t kNextItem = 103;

void ShowErrorNumberBox(const com::Error& error) {
    ui::MsgBox("Error #" + std::to_string(error.Number()) + "\r\n" + error.Description(), ui::vbExclamation,
               kLibraryTitle);
}

}  // namespace

CTestElementFrame::CTestElementFrame(TestTraits traits) : mTraits(std::move(traits)) {}

CTestElementFrame::~CTestElementFrame() = default;

void CTestElementFrame::Construct() {
    mBase = tessig::CreateTestElementBase();
    mBase->Initialize(kPlugInId, mTraits.TestID, 0);
    mBase->SetConfiguration(NewConfiguration());
    auto limits = std::make_shared<CLimitData>();
    limits->AttachOwner(shared_from_this(), true);
    mBase->SetLimits(limits);
    if (IsVerdict()) {
        TestLibrary().VerdictEntryEnabled = false;
        mfVerdictAllowed = false;
    }
}

// Plain forwarders: errors of the base object reach the host.
std::string CTestElementFrame::PlugInID() { return mBase->PlugInID(); }
int32_t CTestElementFrame::TestID() { return mBase->TestID(); }
int32_t CTestElementFrame::ID() { return mBase->ID(); }
void CTestElementFrame::SetID(int32_t lNewValue) { mBase->SetID(lNewValue); }
std::shared_ptr<tessig::ITestElement> CTestElementFrame::Parent() { return mBase->Parent(); }
void CTestElementFrame::SetParent(const std::shared_ptr<tessig::ITestElement>& parent) {
    com::IgnoreErrors([&] { mBase->SetParent(parent); });
}
std::shared_ptr<tessig::ITestElementInfo> CTestElementFrame::Info() { return mBase->Info(); }
std::shared_ptr<tessig::IFilter> CTestElementFrame::Filter() {
    std::shared_ptr<tessig::IFilter> filter;
    com::IgnoreErrors([&] { filter = mBase->Filter(); });
    return filter;
}
std::shared_ptr<tessig::IResultData> CTestElementFrame::Result() { return mBase->Result(); }
std::shared_ptr<tessig::ILimitData> CTestElementFrame::Limits() { return mBase->Limits(); }
std::shared_ptr<tessig::IConfigData> CTestElementFrame::Configuration() { return mBase->Configuration(); }

void CTestElementFrame::Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) {
    com::IgnoreErrors([&] { mBase->Initialize(sPlugInID, lTestID, lID); });
    if (IsVerdict()) {
        com::IgnoreErrors([&] {
            auto limits = std::make_shared<CLimitData>();
            limits->AttachOwner(shared_from_this(), false);
            mBase->SetLimits(limits);
        });
    }
}

std::shared_ptr<tessig::ITestElementBase> CTestElementFrame::BaseData() {
    std::shared_ptr<tessig::ITestElementBase> copy;
    com::IgnoreErrors([&] { copy = mBase->Clone(); });
    return copy;
}

void CTestElementFrame::CopyFrom(const std::shared_ptr<CTestElementFrame>& source) {
    com::IgnoreErrors([&] { mBase->Terminate(); });
    mBase.reset();
    com::IgnoreErrors([&] { mBase = source->BaseData(); });
    com::IgnoreErrors([&] {
        if (auto limits = std::dynamic_pointer_cast<CLimitData>(mBase->Limits()))
            limits->AttachOwner(shared_from_this(), !IsVerdict());
    });
}

std::shared_ptr<tessig::ITestElement> CTestElementFrame::Clone() {
    try {
        auto copy = NewInstance();
        copy->Construct();
        copy->CopyFrom(shared_from_this());
        return copy;
    } catch (const com::Error& error) {
        com::IgnoreErrors([&] { tessig::ErrorService()->Report(error, ElementSource()); });
        return nullptr;
    }
}

void CTestElementFrame::Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn,
                             const std::shared_ptr<tessig::IProtocol>& iprLog) {
    try {
        // A fresh result receives the stored one, also when it comes inside a whole stored element.
        if (ixeIn && (ixeIn->Name() == "ResultItem" ||
                      (ixeIn->Name() == "TestElement" && ixeIn->FindChild("ResultItem", 0))))
            EnsureResult(true);
        mBase->Load(ixeIn, iprLog);
        // Keep the typed reference in step with what the base object now holds.
        mResult = std::dynamic_pointer_cast<CResultFrame>(mBase->Result());
    } catch (const com::Error& error) {
        int32_t n = error.Number();
        if (n == tessig::errors::eeBaseWrongElement || n == tessig::errors::eeBaseWrongPlugIn ||
            n == tessig::errors::eeBaseWrongTestType || n == tessig::errors::eeBaseNoPart)
            tessig::ErrorService()->Raise("", 0, "", 1);
        com::IgnoreErrors([&] { tessig::ErrorService()->Report(error, ElementSource()); });
    }
}

std::shared_ptr<tessig::IXmlElement> CTestElementFrame::Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner,
                                                             int32_t lSaveMode) {
    try {
        return mBase->Save(ixdOwner, lSaveMode);
    } catch (const com::Error& error) {
        if (error.Number() == tessig::errors::eeBaseSave) tessig::ErrorService()->Raise("", 0, "", 1);
        com::IgnoreErrors([&] { tessig::ErrorService()->Report(error, ElementSource()); });
        return nullptr;
    }
}

void CTestElementFrame::PrintReport(const std::shared_ptr<tessig::IReport>& iarReport,
                                    const std::shared_ptr<tessig::ITestSetup>& itsSetup) {
    com::IgnoreErrors([&] { mBase->PrintReport(iarReport, itsSetup); });
}

void CTestElementFrame::Terminate() {
    com::IgnoreErrors([&] { mBase->Terminate(); });
}

void CTestElementFrame::UpdateReferences() {
    com::IgnoreErrors([&] {
        if (auto limits = mBase->Limits()) limits->Standards()->UpdateReferences(shared_from_this());
    });
}

com::Variant CTestElementFrame::GetMeasurementList() {
    if (IsVerdict()) return {};
    com::VariantArray rows;
    for (const auto& [key, name] : mTraits.MeasurementList)
        rows.emplace_back(com::VariantArray{com::Variant(key), com::Variant(TranslateText(name))});
    return com::Variant(rows);
}

void CTestElementFrame::EnsureResult(bool fForce) {
    auto make = [&] {
        if (fForce || !mBase->Result()) {
            auto result = NewResult();
            mResult = result;
            mBase->SetResult(result);
        } else {
            mResult = std::dynamic_pointer_cast<CResultFrame>(mBase->Result());
        }
    };
    if (IsVerdict()) com::IgnoreErrors(make);
    else make();
}

std::shared_ptr<IVandrelK40VTi> CTestElementFrame::Driver() {
    if (!mDriver) mDriver = com::CreateObjectAs<IVandrelK40VTi>(kVandrelK40VTiProgId);
    return mDriver;
}

void CTestElementFrame::CloseChannelQuietly() {
    com::IgnoreErrors([&] { Driver()->CloseChannel(); });
}

std::vector<int32_t> CTestElementFrame::AllSteps() {
    std::vector<int32_t> steps;
    for (size_t i = 1; i <= mStepCount; ++i) steps.push_back(static_cast<int32_t>(i));
    return steps;
}

// ---- Perform -------------------------------------------------------------------------------

void CTestElementFrame::Perform(const std::shared_ptr<tessig::ITestSetup>& itsSetup) {
    try {
        if (!itsSetup || !itsSetup->CanPerform(shared_from_this())) return;
        PerformInGuide(itsSetup);
    } catch (const com::Error& error) {
        if (!IsVerdict()) com::IgnoreErrors([&] { ui::MsgBox(error.Description(), ui::vbOKOnly, kLibraryTitle); });
        CloseChannelQuietly();
        if (auto guide = mfrmTestGuide) {
            com::IgnoreErrors([&] { guide->SetToolbarState(0, false); });
            // A window left behind by a failed Perform would never be taken down.
            com::IgnoreErrors([&] { guide->Unload(); });
            mfrmTestGuide.reset();
        }
        mfPerformed = false;
        mfRunning = false;
        if (error.Number() != com::errors::eeVTI_Error) com::IgnoreErrors([&] { ShowErrorNumberBox(error); });
    }
}

void CTestElementFrame::PerformInGuide(const std::shared_ptr<tessig::ITestSetup>& itsSetup) {
    auto& state = TestLibrary();
    EnsureResult(false);
    if (IsVerdict()) mfClicked = false;
    bool tested = mResult && mResult->Status() != 0;
    mitsSetup = itsSetup;
    mfNavigated = false;
    auto guide = std::make_shared<FVandrelK40TestGuide>();
    mfrmTestGuide = guide;
    guide->Load();
    guide->Advise(std::weak_ptr<ITestGuideEvents>(std::static_pointer_cast<ITestGuideEvents>(
        std::dynamic_pointer_cast<CTestElementFrame>(shared_from_this()))));
    std::vector<std::string> steps = GetInstructions();
    mStepCount = steps.size();
    com::VariantArray stepTexts(steps.begin(), steps.end());
    guide->SetToolbarState(0, tested);
    if (!IsVerdict()) guide->ShowResultStatus(mResult);
    guide->ShowTest(shared_from_this(), itsSetup, com::Variant(stepTexts));
    if (IsVerdict()) {
        bool enabled = false;
        if (mResult && mResult->Status() != CResultFrame::kNotApplicable) {
            com::IgnoreErrors([&] { enabled = guide->xtbToolbar()->Item(kNextItem)->Enabled(); });
            if (!enabled) enabled = mfVerdictAllowed;
        }
        state.VerdictEntryEnabled = enabled;
        guide->ShowResultStatus(mResult);
    } else {
        ShowStoredResult();
    }
    if (!state.ResultValueRequested && state.AutoStartState == asAfterAutoNext) state.AutoStartState = asStartWhenShown;
    mMtiData = guide->CurrentMtiData();
    guide->Show();
    guide->Unload();
    mfrmTestGuide.reset();
    FinishTest(mMtiData);
}

void CTestElementFrame::FinishTest(const std::shared_ptr<CMtiData2>& mtiData) {
    bool keep = mTraits.KeepsResultAfterStop && mfStop && !mfAbortedRunning;
    if (mfSkip && !keep) {
        com::IgnoreErrors([&] { mBase->SetResult(nullptr); });
        mResult.reset();
        return;
    }
    bool judge = IsVerdict() ? mfPerformed : ((mfPerformed && !mfStop) || mfNA);
    if (!judge) return;
    std::shared_ptr<CResultFrame> result;
    com::IgnoreErrors([&] { result = std::dynamic_pointer_cast<CResultFrame>(mBase->Result()); });
    if (!result) return;
    auto self = shared_from_this();
    auto setup = Setup();
    com::IgnoreErrors([&] {
        if (IsVerdict()) result->UpdateStatus(self, mfNA);
        else result->UpdateStatus(self, setup ? setup->SelectedStandards() : nullptr, mfNA);
    });
    if (!setup) return;
    com::IgnoreErrors([&] { result->SetMTIID(RegisterMti(setup->MtiList(), mtiData)); });
    com::IgnoreErrors([&] { setup->TestDone(self); });
}

// ---- StartTest -----------------------------------------------------------------------------

void CTestElementFrame::StartTest() {
    auto keepAlive = shared_from_this();  // a nested Abort may close the guide under the run
    if (IsVerdict()) StartTestVerdict();
    else StartTestMeasuring();
}

void CTestElementFrame::StartTestMeasuring() {
    auto& state = TestLibrary();
    state.ResultValueRequested = false;
    if (!BeginRun()) return;
    auto guide = mfrmTestGuide;
    try {
        if (mResult && mResult->Status() != 0) {
            EnsureResult(true);
            ShowFreshResult();
            if (guide) {
                guide->ShowResult(mResult);
                guide->ShowResultStatus(mResult);
            }
        }
        if (guide) {
            guide->SetToolbarState(1, false);
            guide->ShowStatusText("20180::Test in progress");
            if (!mTraits.WaitIcon.empty()) guide->ShowInstruction(mTraits.WaitIcon, mTraits.WaitText, false);
        }
        Driver()->OpenChannel();
        bool ran = false;
        if (Driver()->State() == evtiIdle && !mfStop) {
            ran = true;
            RunTest();
        }
        // No channel (the connector utility gave up quietly): nothing was measured.
        if (!ran && !mfStop) mfPerformed = false;
        Driver()->CloseChannel();
        if (guide) {
            guide->HideInstruction();
            guide->ShowResult(mResult);
            guide->ShowStatusText("");
            guide->ShowResultStatus(mResult);
            guide->SetToolbarState(0, !mfStop);
            com::VariantArray steps;
            for (int32_t step : AllSteps()) steps.emplace_back(step);
            guide->HighlightSteps(com::Variant(steps));
        }
        if (mTraits.HasAutoAdvance) AutoAdvanceWait();
        mfRunning = false;
    } catch (const com::Error& error) {
        if (guide) com::IgnoreErrors([&] { guide->HideInstruction(); });
        AbandonRun(guide, error);
    }
}

void CTestElementFrame::StartTestVerdict() {
    auto& state = TestLibrary();
    state.ResultValueRequested = false;
    if (state.VerdictEntryEnabled) {
        state.VerdictEntryEnabled = false;
        mfVerdictAllowed = false;
    }
    if (!BeginRun()) return;
    mfSimulating = false;
    mfClicked = false;
    auto guide = mfrmTestGuide;
    try {
        if (mResult && mResult->Status() != 0) {
            EnsureResult(true);
            if (guide) {
                guide->ShowResult(mResult);
                guide->ShowResultStatus(mResult);
            }
        }
        if (guide) {
            guide->SetToolbarState(1, false);
            guide->ShowStatusText("20179::Test in progress, please wait...");
        }
        Driver()->OpenChannel();
        if (Driver()->State() == evtiIdle && !mfStop) RunTest();
        Driver()->CloseChannel();
        if (guide) {
            guide->SetToolbarState(0, mfClicked && mfSimulating);
            com::VariantArray steps;
            for (int32_t step : AllSteps()) steps.emplace_back(step);
            guide->HighlightSteps(com::Variant(steps));
            guide->ShowStatusText("");
            guide->ShowResultStatus(mResult);
        }
        mfRunning = false;
    } catch (const com::Error& error) {
        AbandonRun(guide, error);
    }
}

// A Start while a run is going on (a nested click) is ignored; otherwise the run's flags start
// afresh.
bool CTestElementFrame::BeginRun() {
    if (mfRunning) return false;
    mfRunning = true;
    mfStop = false;
    mfAbortedRunning = false;
    mfPerformed = true;
    mfNA = false;
    mfSkip = false;
    return true;
}

// A run stopped by a failure: the channel is closed, the toolbar reset and the run counts as
// not performed; the error is shown unless it is the driver's, which has been told already.
void CTestElementFrame::AbandonRun(const std::shared_ptr<FVandrelK40TestGuide>& guide, const com::Error& error) {
    CloseChannelQuietly();
    if (guide) {
        com::IgnoreErrors([&] { guide->SetToolbarState(0, false); });
        com::IgnoreErrors([&] { guide->ShowStatusText(""); });
    }
    mfPerformed = false;
    mfRunning = false;
    if (error.Number() != com::errors::eeVTI_Error) com::IgnoreErrors([&] { ShowErrorNumberBox(error); });
}

void CTestElementFrame::AutoAdvanceWait() {
    auto& state = TestLibrary();
    if (!mResult || mResult->Status() != CResultFrame::kPassed || !state.AutoAdvanceFlag) return;
    // The toolbar is idle during the wait: the operator may navigate or stop meanwhile, and
    // then the automatic Next must not navigate a second time.
    if (mfNavigated || mfStop) return;
    mfTimerDone = false;
    StartTimerWindow(1000);
    while (!mfTimerDone && !mfNavigated && !mfStop) ui::PumpOnce();
    if (auto still = mfrmTimer) {
        com::IgnoreErrors([&] { still->StopTimer(); });
        com::IgnoreErrors([&] { still->Unload(); });
        mfrmTimer.reset();
    }
    if (mfNavigated || mfStop) return;
    NextTest();
    state.AutoStartState = asAfterAutoNext;
}

void CTestElementFrame::StartTimerWindow(int32_t lMilliseconds) {
    auto timer = std::make_shared<FTimer>();
    mfrmTimer = timer;
    timer->Load();
    std::weak_ptr<CTestElementFrame> weak = shared_from_this();
    timer->Timer.Connect([weak] {
        if (auto self = weak.lock()) self->OnTimer();
    });
    timer->StartTimer(lMilliseconds);
}

bool CTestElementFrame::RunSimulationStep(int32_t lMilliseconds) {
    mfRunning = true;
    mfSimulating = true;
    mfTimeOver = false;
    if (lMilliseconds > 0 && !mfStop) StartTimerWindow(lMilliseconds);
    while (!mfTimeOver && !mfStop) ui::PumpOnce();
    return mfTimeOver && !mfStop;
}

bool CTestElementFrame::WaitUnlessStopped(int32_t lMilliseconds) {
    if (mfStop) return false;
    auto timer = std::make_shared<FTimer>();
    timer->Load();
    mfWaitOver = false;
    std::weak_ptr<CTestElementFrame> weak = shared_from_this();
    timer->Timer.Connect([weak] {
        if (auto self = weak.lock()) self->mfWaitOver = true;
    });
    timer->StartTimer(lMilliseconds);
    while (!mfWaitOver && !mfStop) ui::PumpOnce();
    com::IgnoreErrors([&] { timer->StopTimer(); });
    com::IgnoreErrors([&] { timer->Unload(); });
    return mfWaitOver && !mfStop;
}

void CTestElementFrame::SimulationEnded() {
    ReadAnalyzerIdentity(mMtiData, Driver());
    TestLibrary().VerdictEntryEnabled = true;
    mfVerdictAllowed = true;
}

void CTestElementFrame::OnTimer() {
    if (IsVerdict()) {
        com::IgnoreErrors([&] { EndSimulation(); });
        return;
    }
    if (auto timer = mfrmTimer) {
        com::IgnoreErrors([&] { timer->StopTimer(); });
        com::IgnoreErrors([&] { timer->Unload(); });
    }
    mfrmTimer.reset();
    mfTimerDone = true;
}

void CTestElementFrame::EndSimulation() {
    if (auto timer = mfrmTimer) {
        com::IgnoreErrors([&] { timer->StopTimer(); });
        com::IgnoreErrors([&] { timer->Unload(); });
        mfrmTimer.reset();
    }
    mfTimeOver = true;
    mfRunning = false;
    com::IgnoreErrors([&] {
        if (Driver()->State() != evtiIdle) Driver()->Abort();
    });
}

// ---- The other guide events ------------------------------------------------------------------

bool CTestElementFrame::Navigate(int32_t code) {
    if (mfNavigated) return false;
    mfNavigated = true;
    if (auto setup = Setup()) com::IgnoreErrors([&] { setup->Navigate(code); });
    return true;
}

void CTestElementFrame::HideGuide() {
    if (auto guide = mfrmTestGuide) com::IgnoreErrors([&] { guide->Hide(); });
}

void CTestElementFrame::StopTest() {
    if (IsVerdict()) {
        if (mfRunning) com::IgnoreErrors([&] { EndSimulation(); });
        mfStop = true;
        return;
    }
    if (mTraits.HasAutoAdvance) TestLibrary().AutoStartState = asAfterStop;
    mfStop = true;
    com::IgnoreErrors([&] { Driver()->Abort(); });
}

void CTestElementFrame::AbortTest() {
    if (mfNavigated) return;
    if (IsVerdict()) {
        mfAbortedRunning = !mfStop;
        if (!mfStop) com::IgnoreErrors([&] { EndSimulation(); });
        Navigate(tessig::ITestSetup::navAbort);
        mfSkip = true;
        mfStop = true;
        HideGuide();
        return;
    }
    StopTest();
    Navigate(tessig::ITestSetup::navAbort);
    mfSkip = true;
    com::IgnoreErrors([&] { Driver()->Abort(); });
    HideGuide();
}

void CTestElementFrame::NextTest() {
    if (!Navigate(tessig::ITestSetup::navNext)) return;
    HideGuide();
}

void CTestElementFrame::Previous() {
    if (!Navigate(tessig::ITestSetup::navPrevious)) return;
    HideGuide();
}

void CTestElementFrame::Skip() {
    if (!Navigate(tessig::ITestSetup::navSkip)) return;
    mfSkip = true;
    HideGuide();
}

void CTestElementFrame::NA() {
    if (!Navigate(tessig::ITestSetup::navNext)) return;
    HideGuide();
    mfSkip = false;
    mfNA = true;
    mfPerformed = true;
}

void CTestElementFrame::ItemClicked(bool) {
    if (!IsVerdict()) return;
    mfClicked = true;
    if ((mfSimulating && mfTimeOver) || TestLibrary().VerdictEntryEnabled) {
        com::IgnoreErrors([&] {
            if (mResult) mResult->UpdateStatus(shared_from_this(), false);
        });
        if (auto guide = mfrmTestGuide) {
            com::IgnoreErrors([&] { guide->ShowResultStatus(mResult); });
            com::IgnoreErrors([&] { guide->EnableNextButton(true); });
        }
    }
}

// ---- The reply frame ---------------------------------------------------------------------------

std::string CTestElementFrame::SendCommand(const std::string& sCommand) {
    com::Variant reply = Driver()->SendCommand(sCommand, false);
    return reply.IsEmpty() || reply.IsNull() ? std::string() : reply.ToString();
}

bool CTestElementFrame::IsAccepted(const std::string& sReply) const { return IsAcceptedReply(sReply) && !mfStop; }

void CTestElementFrame::ShowRunMessage(const std::string& sText, int32_t icon) {
    com::IgnoreErrors([&] { ui::MsgBox(TranslateText(sText), icon, TranslateText(kResponseTitle)); });
}

void CTestElementFrame::ShowCommunicationError() {
    ShowRunMessage("20196::The test could not be completed due to a communication error.", ui::vbCritical);
}

void CTestElementFrame::EndRunWithoutResult(const std::string& sLastReply) {
    if (mfStop) return;  // the operator stopped the run: nothing to tell
    if (IsErrorReply(sLastReply)) {
        int32_t code = ErrorReplyCode(sLastReply);
        if (!IsCommunicationErrorCode(code) && ShowOwnErrorReply(code)) {
            mfStop = true;
            return;
        }
    }
    ShowCommunicationError();
    mfStop = true;
}

}  // namespace vandrel
