#include "testtypes/frame/CTestElementFrame.h"

#include "driver/IVandrelK40VTi.h"
#include "host/IErrorService.h"
#include "host/ILimitData.h"
#include "host/IStandardCollection.h"
#include "host/IFilter.h"
#include "host/ITestElementBase.h"
#include "host/ITestElementInfo.h"
#include "host/ITestSetup.h"
#include "host/IToolbarItem.h"
#include "host/IXmlElement.h"
#include "host/IXmlElementList.h"
#include "host/HostErrors.h"
#include "host/Services.h"
#include "host/XTgContentPane.h"
#include "host/XTestWizard.h"
#include "host/XTgToolbar.h"
#include "model/CLimitData.h"
#include "model/CMtiData2.h"
#include "model/MMiscUtils.h"
#include "model/ReportErrors.h"
#include "model/TestLibraryState.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "testtypes/frame/AnalyzerIdentity.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/CResultFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

constexpr int32_t kStopItem = 201;

void ShowErrorNumberBox(const com::Error& error) {
    ui::MsgBox("Error #" + std::to_string(error.Number()) + "\r\n" + error.Description(), ui::vbExclamation,
               kLibraryTitle);
}

constexpr const char* kResultItem = "ResultItem";

// The children of a stored element but those of one name.
class CChildrenWithout : public tessig::IXmlElementList {
public:
    CChildrenWithout(const std::shared_ptr<tessig::IXmlElementList>& all, const std::string& left) {
        for (int32_t i = 0; all && i < all->Count(); ++i)
            if (auto child = all->Item(i); child && child->Name() != left) mChildren.push_back(child);
    }
    int32_t Count() override { return static_cast<int32_t>(mChildren.size()); }
    std::shared_ptr<tessig::IXmlElement> Item(int32_t index) override {
        if (index < 0 || index >= Count())
            throw com::Error(com::errors::eeInvalidArgument, "TessigVandrelK40Test", "No child at that position");
        return mChildren[static_cast<size_t>(index)];
    }

private:
    std::vector<std::shared_ptr<tessig::IXmlElement>> mChildren;
};

// A stored element seen without its children of one name, everything else read from the
// element itself: the base object loads a stored test element's own parts through it, before
// the element makes the result its stored result is read into.
class CElementWithout : public tessig::IXmlElement {
public:
    CElementWithout(std::shared_ptr<tessig::IXmlElement> element, std::string left)
        : mElement(std::move(element)), mLeft(std::move(left)) {}
    std::string Name() override { return mElement->Name(); }
    void SetName(const std::string& name) override { mElement->SetName(name); }
    std::string GetAttribute(const std::string& name) override { return mElement->GetAttribute(name); }
    bool HasAttribute(const std::string& name) override { return mElement->HasAttribute(name); }
    void SetAttribute(const std::string& name, const std::string& value) override {
        mElement->SetAttribute(name, value);
    }
    std::shared_ptr<tessig::IXmlElementList> Children() override {
        return std::make_shared<CChildrenWithout>(mElement->Children(), mLeft);
    }
    bool HasChildElements() override { return Children()->Count() > 0; }
    std::shared_ptr<tessig::IXmlElement> FindChild(const std::string& name, int32_t index) override {
        return name == mLeft ? nullptr : mElement->FindChild(name, index);
    }
    std::shared_ptr<tessig::IXmlElement> AddTextElement(const std::string& name, const std::string& text) override {
        return mElement->AddTextElement(name, text);
    }
    std::shared_ptr<tessig::IXmlElement> AppendChild(const std::shared_ptr<tessig::IXmlElement>& child) override {
        return mElement->AppendChild(child);
    }
    void RemoveChild(const std::shared_ptr<tessig::IXmlElement>& child) override { mElement->RemoveChild(child); }
    std::string Text() override { return mElement->Text(); }
    void SetText(const std::string& text) override { mElement->SetText(text); }

private:
    std::shared_ptr<tessig::IXmlElement> mElement;
    std::string mLeft;
};

}  // namespace

CTestElementFrame::CTestElementFrame(TestTraits traits) : mTraits(std::move(traits)) {
    if (const TestTypeRecord* type = mTraits.Type) {
        mTraits.TestID = type->TestID;
        if (mTraits.Source.empty()) mTraits.Source = TestTypeRecord::ProgId(type->ElementClass());
        if (!mTraits.Measurements && type->Measurements) mTraits.Measurements = &type->Measurements();
    }
}

const TestTypeFactories& CTestElementFrame::Factories() const {
    if (const TestTypeFactories* factories = FactoriesOf(mTraits.TestID)) return *factories;
    throw com::Error(com::errors::eeNoInterface, mTraits.Source,
                     "No test type of id " + std::to_string(mTraits.TestID) + " is registered");
}

std::shared_ptr<CTestElementFrame> CTestElementFrame::NewInstance() const { return Factories().NewElement(); }

std::shared_ptr<tessig::IConfigData> CTestElementFrame::NewConfiguration() { return Factories().NewConfiguration(); }

std::shared_ptr<CResultFrame> CTestElementFrame::NewResult() { return Factories().NewResult(Config()); }

CTestElementFrame::~CTestElementFrame() = default;

void CTestElementFrame::Construct() {
    mBase = tessig::CreateTestElementBase();
    mBase->Initialize(kPlugInId, mTraits.TestID, 0);
    mBase->SetConfiguration(NewConfiguration());
    auto limits = std::make_shared<CLimitData>();
    limits->AttachOwner(shared_from_this(), true);
    mBase->SetLimits(limits);
}

// Plain forwarders: errors of the base object reach the host.
std::string CTestElementFrame::PlugInID() { return mBase->PlugInID(); }
int32_t CTestElementFrame::TestID() { return mBase->TestID(); }
int32_t CTestElementFrame::ID() { return mBase->ID(); }
void CTestElementFrame::SetID(int32_t lNewValue) { mBase->SetID(lNewValue); }
std::shared_ptr<tessig::ITestElement> CTestElementFrame::Parent() { return mBase->Parent(); }
void CTestElementFrame::SetParent(const std::shared_ptr<tessig::ITestElement>& parent) { mBase->SetParent(parent); }
std::shared_ptr<tessig::ITestElementInfo> CTestElementFrame::Info() { return mBase->Info(); }
std::shared_ptr<tessig::IFilter> CTestElementFrame::Filter() { return mBase->Filter(); }
std::shared_ptr<tessig::IResultData> CTestElementFrame::Result() { return mBase->Result(); }
std::shared_ptr<tessig::ILimitData> CTestElementFrame::Limits() { return mBase->Limits(); }
std::shared_ptr<tessig::IConfigData> CTestElementFrame::Configuration() { return mBase->Configuration(); }

std::shared_ptr<tessig::IConfigData> CTestElementFrame::Config() const { return mBase->Configuration(); }

void CTestElementFrame::Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) {
    mBase->Initialize(sPlugInID, lTestID, lID);
    if (!LimitsHaveDialog()) {
        auto limits = std::make_shared<CLimitData>();
        limits->AttachOwner(shared_from_this(), false);
        mBase->SetLimits(limits);
    }
}

// A part that cannot be copied tells the host itself and is left out of the copy.
std::shared_ptr<tessig::ITestElementBase> CTestElementFrame::BaseData() { return mBase->Clone(); }

void CTestElementFrame::CopyFrom(const std::shared_ptr<CTestElementFrame>& source) {
    mBase->Terminate();
    mBase = source->BaseData();
    if (auto limits = std::dynamic_pointer_cast<CLimitData>(mBase->Limits()))
        limits->AttachOwner(shared_from_this(), CopiedLimitsHaveDialog());
}

// A copy or new element that cannot be made is none, and the host hears why.
std::shared_ptr<tessig::ITestElement> CTestElementFrame::Clone() {
    std::shared_ptr<tessig::ITestElement> made;
    ReportErrors(mTraits.Source, [&] {
        auto copy = NewInstance();
        copy->Construct();
        copy->CopyFrom(shared_from_this());
        made = copy;
    });
    return made;
}

std::shared_ptr<tessig::ITestElement> CTestElementFrame::NewElement() {
    std::shared_ptr<tessig::ITestElement> made;
    ReportErrors(mTraits.Source, [&] {
        auto element = NewInstance();
        element->Construct();  // the base object, the default configuration and limits
        auto base = element->mBase;
        base->Initialize(mBase->PlugInID(), mBase->TestID(), mBase->ID());
        auto info = mBase->Info();
        auto newInfo = base->Info();
        newInfo->SetType(info->Type(), info->Parameter());
        newInfo->SetName(info->Name());
        newInfo->SetDescription(info->Description());
        base->Filter()->SetFlags(mBase->Filter()->Flags());
        base->SetParent(mBase->Parent());
        // The limits as a copy's: the dialog of a copy, and an empty collection where this
        // template holds standards.
        auto limits = std::make_shared<CLimitData>();
        limits->AttachOwner(element, element->CopiedLimitsHaveDialog());
        if (auto own = mBase->Limits(); own && own->Standards()) limits->StartWithEmptyStandards();
        base->SetLimits(limits);
        made = element;
    });
    return made;
}

void CTestElementFrame::Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn,
                             const std::shared_ptr<tessig::IProtocol>& iprLog) {
    try {
        if (ixeIn && ixeIn->Name() == kResultItem) {
            // A fresh result receives the stored one.
            EnsureResult(true);
            mBase->Load(ixeIn, iprLog);
        } else if (ixeIn && ixeIn->Name() == "TestElement" && ixeIn->FindChild(kResultItem, 0)) {
            // The fresh result is made from the stored configuration, not from the one the
            // element had before: its preset values, the limits computed from them and the
            // names it shows are those of the run. So the element's own parts are read first,
            // wherever the stored result stands among them.
            mBase->Load(std::make_shared<CElementWithout>(ixeIn, kResultItem), iprLog);
            EnsureResult(true);
            auto children = ixeIn->Children();
            for (int32_t i = 0; children && i < children->Count(); ++i)
                if (auto child = children->Item(i); child->Name() == kResultItem) mBase->Load(child, iprLog);
        } else {
            mBase->Load(ixeIn, iprLog);
        }
        // Keep the typed reference in step with what the base object now holds.
        mResult = std::dynamic_pointer_cast<CResultFrame>(mBase->Result());
    } catch (const com::Error& error) {
        int32_t n = error.Number();
        if (n == tessig::errors::eeBaseWrongElement || n == tessig::errors::eeBaseWrongPlugIn ||
            n == tessig::errors::eeBaseWrongTestType || n == tessig::errors::eeBaseNoPart)
            tessig::ErrorService()->Raise("", 0, "", 1);
        // An error service that fails itself leaves no one to tell (so in Save).
        com::IgnoreErrors([&] { tessig::ErrorService()->Report(error, mTraits.Source); });
    }
}

std::shared_ptr<tessig::IXmlElement> CTestElementFrame::Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner,
                                                             int32_t lSaveMode) {
    try {
        return mBase->Save(ixdOwner, lSaveMode);
    } catch (const com::Error& error) {
        if (error.Number() == tessig::errors::eeBaseSave) tessig::ErrorService()->Raise("", 0, "", 1);
        com::IgnoreErrors([&] { tessig::ErrorService()->Report(error, mTraits.Source); });
        return nullptr;
    }
}

void CTestElementFrame::PrintReport(const std::shared_ptr<tessig::IReport>& iarReport,
                                    const std::shared_ptr<tessig::ITestSetup>& itsSetup) {
    // A part that fails leaves its tables out of the report: the host hears why.
    ReportErrors(mTraits.Source, [&] { mBase->PrintReport(iarReport, itsSetup); });
}

void CTestElementFrame::Terminate() { mBase->Terminate(); }

void CTestElementFrame::UpdateReferences() {
    // Limits that hold no standards yet have nothing to refer to the element.
    if (auto limits = mBase->Limits())
        if (auto standards = limits->Standards()) standards->UpdateReferences(shared_from_this());
}

com::Variant CTestElementFrame::ListedMeasurements() const {
    com::VariantArray rows;
    if (const MeasurementTable* table = mTraits.Measurements)
        for (const auto& def : *table)
            if (def.Listed)
                rows.emplace_back(com::VariantArray{com::Variant(def.Key), com::Variant(TranslateText(def.Description))});
    return com::Variant(rows);
}

std::string CTestElementFrame::ResultViewProgId() {
    if (!mTraits.ResultViewProgId.empty()) return mTraits.ResultViewProgId;
    // The measuring tests list their values; the operator-verdict tests show the pass/fail grid.
    return LimitsHaveDialog() ? "TessigVandrelK40Test.XChargeResult" : "TessigVandrelK40Test.XTestResult";
}

void CTestElementFrame::EnsureResult(bool fForce) {
    if (fForce || !mBase->Result()) {
        auto result = NewResult();
        mResult = result;
        mBase->SetResult(result);
    } else {
        mResult = std::dynamic_pointer_cast<CResultFrame>(mBase->Result());
    }
}

std::shared_ptr<IVandrelK40VTi> CTestElementFrame::Driver() {
    if (!mDriver) mDriver = com::CreateObjectAs<IVandrelK40VTi>(kVandrelK40VTiProgId);
    return mDriver;
}

// After a failure: the channel may never have opened, or the driver not have been made.
void CTestElementFrame::CloseChannelQuietly() {
    com::IgnoreErrors([&] { Driver()->CloseChannel(); });
}

// ---- Perform -------------------------------------------------------------------------------

void CTestElementFrame::Perform(const std::shared_ptr<tessig::ITestSetup>& itsSetup) {
    try {
        if (!itsSetup || !itsSetup->CanPerform(shared_from_this())) return;
        PerformInGuide(itsSetup);
    } catch (const com::Error& error) {
        PerformFailed(error);
        CloseChannelQuietly();
        if (auto guide = mfrmTestGuide) {
            guide->SetToolbarState(0, false);  // never fails
            // A window left behind by a failed Perform would never be taken down; its own
            // handlers failing on the way out must not hide the error being told.
            com::IgnoreErrors([&] { guide->Unload(); });
            mfrmTestGuide.reset();
        }
        mfPerformed = false;
        mfRunning = false;
        // The operator's answer may pump the message loop: a second failure in there must
        // not replace the one being told.
        if (error.Number() != com::errors::eeVTI_Error) com::IgnoreErrors([&] { ShowErrorNumberBox(error); });
    }
}

void CTestElementFrame::PerformInGuide(const std::shared_ptr<tessig::ITestSetup>& itsSetup) {
    auto& state = TestLibrary();
    EnsureResult(false);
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
    BeforeShowTest(guide);
    guide->ShowTest(shared_from_this(), itsSetup, com::Variant(stepTexts));
    AfterShowTest(guide);
    if (!state.ResultValueRequested && state.AutoStartState == asAfterAutoNext) state.AutoStartState = asStartWhenShown;
    mMtiData = guide->CurrentMtiData();
    guide->Show();
    guide->Unload();
    mfrmTestGuide.reset();
    FinishTest();
}

void CTestElementFrame::FinishTest() {
    bool keep = mTraits.KeepsResultAfterStop && mfOperatorStop && !mfAbortedRunning;
    if (mfSkip && !keep) {
        mBase->SetResult(nullptr);
        mResult.reset();
        return;
    }
    if (!RunCounts()) return;
    auto result = std::dynamic_pointer_cast<CResultFrame>(mBase->Result());
    if (!result) return;
    // A result that could not be judged keeps the verdict it had: the host hears why.
    ReportErrors(mTraits.Source, [&] { Judge(result); });
    auto setup = Setup();
    if (!setup) return;
    result->SetMTIID(RegisterMti(setup->MtiList(), mMtiData));
    setup->TestDone(shared_from_this());
}

// ---- The run's mechanics, for the two variants -------------------------------------------------

bool CTestElementFrame::BeginRun() {
    if (mfRunning) return false;
    mfRunning = true;
    mfStop = false;
    mfAbortedRunning = false;
    mfOperatorStop = false;
    mfPerformed = true;
    mfNA = false;
    mfSkip = false;
    return true;
}

void CTestElementFrame::FreshResultForRun() {
    if (!mResult || mResult->Status() == 0) return;
    EnsureResult(true);
    auto guide = mfrmTestGuide;
    if (!guide) return;
    if (mTraits.HasWaveformTab) {
        // The new result has no curve yet: the tab is emptied and the list shown.
        if (auto waveform = ResultAs<IVandrelK40WaveformResult>()) guide->ShowDischargeWaveform(waveform->Waveform());
        int32_t page = 0;
        guide->xtwWizard()->SelectTab(page);
    }
    guide->ShowResult(mResult);
    guide->ShowResultStatus(mResult);
}

bool CTestElementFrame::RunOnChannel() {
    Driver()->OpenChannel();
    bool ran = false;
    if (Driver()->State() == evtiIdle && !mfStop) {
        ran = true;
        RunTest();
    }
    Driver()->CloseChannel();
    return ran;
}

// A run stopped by a failure: the channel is closed, the toolbar reset and the run counts as
// not performed; the error is shown unless it is the driver's, which has been told already.
void CTestElementFrame::AbandonRun(const com::Error& error) {
    CloseChannelQuietly();
    // The guide's calls never fail.
    if (auto guide = mfrmTestGuide) {
        guide->SetToolbarState(0, false);
        guide->ShowStatusText("");
    }
    mfPerformed = false;
    mfRunning = false;
    // As in Perform: a failure while the box is up must not replace the one being told.
    if (error.Number() != com::errors::eeVTI_Error) com::IgnoreErrors([&] { ShowErrorNumberBox(error); });
}

void CTestElementFrame::HighlightAllSteps() {
    auto guide = mfrmTestGuide;
    if (!guide) return;
    com::VariantArray steps;
    for (size_t i = 1; i <= mStepCount; ++i) steps.emplace_back(static_cast<int32_t>(i));
    guide->HighlightSteps(com::Variant(steps));
}

bool CTestElementFrame::RunCountdown(int32_t lDurationMs, const CCountdown::TickHandler& onTick, int32_t lTickMs) {
    auto keepAlive = shared_from_this();
    mCountdown.Start(lDurationMs, onTick, lTickMs);
    try {
        while (!mCountdown.Done() && !mfStop && !LineLost()) ui::PumpOnce();
        // The next command would fail on the lost line: the run fails now rather than after the
        // rest of the time (a battery test's idle minute).
        if (!mCountdown.Done() && !mfStop) Driver()->CheckLine();
    } catch (...) {
        mCountdown.Unload();  // no timer outlives the run that failed
        throw;
    }
    bool done = mCountdown.Done() && !mfStop;
    mCountdown.Unload();
    return done;
}

bool CTestElementFrame::LineLost() { return mDriver && mDriver->LineLost(); }

bool CTestElementFrame::RunCountdown(int32_t lDurationMs, const std::string& sTextId) {
    return RunCountdown(lDurationMs, [this, sTextId](int32_t lRemainingMs) {
        int32_t seconds = (lRemainingMs + 999) / 1000;
        ShowStatusText(TranslateText(sTextId, {com::Variant(std::to_string(seconds))}));
    });
}

// ---- Navigation ------------------------------------------------------------------------------

bool CTestElementFrame::Navigate(int32_t code) {
    if (mfNavigated) return false;
    mfNavigated = true;
    if (auto setup = Setup()) setup->Navigate(code);
    return true;
}

void CTestElementFrame::HideGuide() {
    if (auto guide = mfrmTestGuide) guide->Hide();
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

// ---- Verbs -----------------------------------------------------------------------------------

std::string CTestElementFrame::SendCommand(const std::string& sCommand) {
    com::Variant reply = Driver()->SendCommand(sCommand, false);
    return reply.IsEmpty() || reply.IsNull() ? std::string() : reply.ToString();
}

bool CTestElementFrame::IsAccepted(const std::string& sReply) const { return IsAcceptedReply(sReply) && !mfStop; }

void CTestElementFrame::StopRun() {
    // The run stops itself: the guide's Stop handler runs, but no Stop of the operator's came.
    bool operatorStop = mfOperatorStop;
    StopTest();
    mfOperatorStop = operatorStop;
}

void CTestElementFrame::ShowRunMessage(const std::string& sText, int32_t icon) {
    ui::MsgBox(TranslateText(sText), icon, TranslateText(kResponseTitle));
}

void CTestElementFrame::ShowCommunicationError() {
    ShowRunMessage("20196::The test could not be completed due to a communication error.", ui::vbCritical);
}

void CTestElementFrame::EndRunWithoutResult(const std::string& sLastReply) {
    if (mfStop) return;  // the operator stopped the run: nothing to tell
    mfOperatorStop = false;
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

void CTestElementFrame::EndRunWithMessage(const std::string& sMessage) {
    if (mfStop) return;
    mfOperatorStop = false;
    ui::MsgBox(sMessage, ui::vbCritical, TranslateText(kResponseTitle));
    mfStop = true;
}

void CTestElementFrame::ReadAnalyzerIdentity() { vandrel::ReadAnalyzerIdentity(mMtiData, Driver()); }

void CTestElementFrame::HighlightStep(int32_t lStep) {
    if (auto guide = mfrmTestGuide) guide->HighlightSteps(com::Variant(com::VariantArray{com::Variant(lStep)}));
}

void CTestElementFrame::HighlightSteps(std::initializer_list<int32_t> steps) {
    com::VariantArray numbers;
    for (int32_t step : steps) numbers.emplace_back(step);
    if (auto guide = mfrmTestGuide) guide->HighlightSteps(com::Variant(numbers));
}

void CTestElementFrame::ShowInstruction(const std::string& sIcon, const std::string& sText, bool fFlash) {
    if (auto guide = mfrmTestGuide) guide->ShowInstruction(sIcon, sText, fFlash);
}

void CTestElementFrame::HideInstruction() {
    if (auto guide = mfrmTestGuide) guide->HideInstruction();
}

void CTestElementFrame::ShowStatusText(const std::string& sText) {
    if (auto guide = mfrmTestGuide) guide->ShowStatusText(sText);
}

void CTestElementFrame::EnableStop(bool fEnabled) {
    if (auto guide = mfrmTestGuide) guide->xtbToolbar()->Item(kStopItem)->SetEnabled(fEnabled);
}

void CTestElementFrame::RefreshToolbar() {
    if (auto guide = mfrmTestGuide) guide->xtbToolbar()->Refresh();
}

void CTestElementFrame::ShowStepDetails(const std::vector<std::string>& lines) {
    if (auto guide = mfrmTestGuide)
        guide->xtwDetails()->SetItems(com::Variant(com::VariantArray(lines.begin(), lines.end())));
}

void CTestElementFrame::ShowResult() {
    auto guide = mfrmTestGuide;
    if (!guide) return;
    guide->ShowResult(mResult);
    if (mTraits.HasWaveformTab)
        if (auto waveform = ResultAs<IVandrelK40WaveformResult>()) guide->ShowDischargeWaveform(waveform->Waveform());
}

std::shared_ptr<FVandrelK40TestGuide> PerformingGuide(const std::shared_ptr<tessig::ITestElement>& element) {
    auto frame = std::dynamic_pointer_cast<CTestElementFrame>(element);
    return frame ? frame->mfrmTestGuide : nullptr;
}

}  // namespace vandrel
