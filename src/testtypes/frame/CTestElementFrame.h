#pragma once
// The skeleton and run frame that every test element follows. The host sees an ITestElement
// whose data live in the host's base object; Perform shows the modal test guide, the guide's
// events run the test (StartTest calls the type's RunTest under the analyzer reply frame), and
// after the guide has closed FinishTest judges the result, registers the analyzer and tells the
// run context. A test type passes its differences in as TestTraits and overrides the few hooks
// below; it never copies the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "guide/FVandrelK40TestGuide.h"
#include "host/ITestElement.h"
#include "platform/com/ClassTable.h"

namespace tessig {
class ITestElementBase;
}

namespace vandrel {

class CMtiData2;
class CResultFrame;
class FTimer;
class IVandrelK40VTi;

struct TestTraits {
    enum class Variant { Measuring, OperatorVerdict };
    int32_t TestID = 0;
    // Error source of Clone, Load and Save: "TessigVandrelK40Test.CTestEnergy" (measuring) or
    // the bare class name (operator verdict).
    std::string Source;
    Variant Kind = Variant::Measuring;
    // Energy, charge-time and sync-time tests: the one-second auto-advance after a pass, and
    // Stop leaves the hand-off state "after Stop".
    bool HasAutoAdvance = false;
    // The waiting pop-up shown while a measuring run waits for the analyzer; no icon: none.
    std::string WaitIcon;
    std::string WaitText;
    // Operator verdict: Skip or Abort keep the run's result when Stop (or an analyzer message)
    // had ended the run before; otherwise they drop it.
    bool KeepsResultAfterStop = false;
    // Keys and names (text ids) of GetMeasurementList; the operator-verdict variant has none.
    std::vector<std::pair<std::string, std::string>> MeasurementList;
};

class CTestElementFrame : public virtual tessig::ITestElement,
                          public ITestGuideEvents,
                          public std::enable_shared_from_this<CTestElementFrame> {
public:
    explicit CTestElementFrame(TestTraits traits);
    ~CTestElementFrame() override;

    // Makes the base object, configuration and limits; called once right after creation
    // (the limits name the element as their owner, which needs the element's own reference).
    void Construct();

    // ITestElement
    std::string PlugInID() override;
    int32_t TestID() override;
    int32_t ID() override;
    void SetID(int32_t lNewValue) override;
    std::shared_ptr<tessig::ITestElement> Parent() override;
    void SetParent(const std::shared_ptr<tessig::ITestElement>& parent) override;
    std::shared_ptr<tessig::ITestElementInfo> Info() override;
    std::shared_ptr<tessig::IFilter> Filter() override;
    std::shared_ptr<tessig::IResultData> Result() override;
    std::shared_ptr<tessig::ILimitData> Limits() override;
    std::shared_ptr<tessig::IConfigData> Configuration() override;
    void Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) override;
    std::shared_ptr<tessig::ITestElement> Clone() override;
    void Perform(const std::shared_ptr<tessig::ITestSetup>& itsSetup) override;
    void Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn, const std::shared_ptr<tessig::IProtocol>& iprLog) override;
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner, int32_t lSaveMode) override;
    void PrintReport(const std::shared_ptr<tessig::IReport>& iarReport,
                     const std::shared_ptr<tessig::ITestSetup>& itsSetup) override;
    bool QuerySetParent(const std::shared_ptr<tessig::ITestElement>&) override { return true; }
    void Terminate() override;
    void UpdateReferences() override;
    com::Variant GetMeasurementList() override;

    // The guide window of the Perform in progress (none outside Perform), as a form exposes it.
    std::shared_ptr<FVandrelK40TestGuide> TestGuide() const { return mfrmTestGuide; }

    // For the clone.
    std::shared_ptr<tessig::ITestElementBase> BaseData();
    void CopyFrom(const std::shared_ptr<CTestElementFrame>& source);

    // Guide events (ITestGuideEvents).
    void StartTest() override;
    void StopTest() override;
    void AbortTest() override;
    void NA() override;
    void NextTest() override;
    void Previous() override;
    void Skip() override;
    void ItemClicked(bool fCurrentItem) override;

protected:
    // Hooks of the test type.
    virtual std::shared_ptr<CTestElementFrame> NewInstance() const = 0;
    virtual std::shared_ptr<tessig::IConfigData> NewConfiguration() = 0;
    // A new result, initialised from the element's configuration.
    virtual std::shared_ptr<CResultFrame> NewResult() = 0;
    // The numbered, translated instruction steps.
    virtual std::vector<std::string> GetInstructions() = 0;
    // The command sequence of one run: the channel is open, the driver idle and mfStop False.
    virtual void RunTest() = 0;
    // Perform is about to show a stored result (the energy test shows its waveform).
    virtual void ShowStoredResult() {}
    // StartTest has replaced a shown outcome by a fresh result.
    virtual void ShowFreshResult() {}
    // An error reply code of the test type's own (not 0 to 4): shows its box and returns true;
    // false leaves the code to the frame.
    virtual bool ShowOwnErrorReply(int32_t) { return false; }

    // The reply frame, for RunTest.
    // Sends one command and returns the reply text (empty when the driver gave none).
    std::string SendCommand(const std::string& sCommand);
    // The reply accepts the command and the test was not stopped: the run may go on.
    bool IsAccepted(const std::string& sReply) const;
    // The run ends without the analyzer's result: unless the operator stopped it, the
    // operator is told (an error reply's box, else the communication-error box) and the run
    // counts as stopped, so it is neither judged nor reported done.
    void EndRunWithoutResult(const std::string& sLastReply);
    void ShowCommunicationError();
    // The operator's message for a failed run, shown with the analyzer response title.
    void ShowRunMessage(const std::string& sText, int32_t icon);

    const TestTraits& Traits() const { return mTraits; }
    std::shared_ptr<IVandrelK40VTi> Driver();
    std::shared_ptr<tessig::ITestElementBase> mBase;
    // The run context of the Perform in progress, held weakly: the context keeps the elements
    // reported done, so a strong hold would make a cycle.
    std::weak_ptr<tessig::ITestSetup> mitsSetup;
    std::shared_ptr<tessig::ITestSetup> Setup() const { return mitsSetup.lock(); }
    std::shared_ptr<CResultFrame> mResult;
    std::shared_ptr<CMtiData2> mMtiData;
    std::shared_ptr<FVandrelK40TestGuide> mfrmTestGuide;
    bool mfRunning = false;
    bool mfStop = false;
    bool mfSkip = false;
    bool mfPerformed = false;
    bool mfNA = false;
    bool mfTimerDone = false;
    // Operator-verdict variant.
    bool mfTimeOver = false;
    bool mfClicked = false;
    bool mfSimulating = false;
    bool mfVerdictAllowed = false;
    std::shared_ptr<FTimer> mfrmTimer;

    void EnsureResult(bool fForce);
    // Operator-verdict variant: one timed simulation step that the analyzer has accepted. Waits,
    // processing messages, until the step's time is over or the test is stopped; returns
    // whether the step ran its full time. No time (0 or less): until the test is stopped.
    bool RunSimulationStep(int32_t lMilliseconds);
    // Waits, processing messages, for the time or until the test is stopped; returns whether the
    // whole time passed. The simulation's state is left alone.
    bool WaitUnlessStopped(int32_t lMilliseconds);
    // Operator-verdict variant: the simulation has ended; reads the analyzer's identity and lets
    // the operator give the verdict.
    void SimulationEnded();
    // Operator-verdict variant: ends the running simulation step.
    void EndSimulation();

private:
    bool IsVerdict() const { return mTraits.Kind == TestTraits::Variant::OperatorVerdict; }
    void PerformInGuide(const std::shared_ptr<tessig::ITestSetup>& itsSetup);
    void StartTimerWindow(int32_t lMilliseconds);
    void FinishTest(const std::shared_ptr<CMtiData2>& mtiData);
    void StartTestMeasuring();
    void StartTestVerdict();
    void AutoAdvanceWait();
    // Passes a navigation code to the run context and closes the guide, at most once per Perform.
    bool Navigate(int32_t code);
    void HideGuide();
    void OnTimer();
    void CloseChannelQuietly();
    bool BeginRun();
    void AbandonRun(const std::shared_ptr<FVandrelK40TestGuide>& guide, const com::Error& error);
    std::vector<int32_t> AllSteps();
    std::string ElementSource() const { return mTraits.Source; }

    TestTraits mTraits;
    std::shared_ptr<IVandrelK40VTi> mDriver;
    // A navigation of this Perform has happened (the operator's or the automatic Next).
    bool mfNavigated = false;
    // Abort came while the run was not stopped (the result is not kept).
    bool mfAbortedRunning = false;
    bool mfWaitOver = false;
    size_t mStepCount = 0;
};

// Registers a test element class by ProgID; each new instance is constructed completely.
template <class T>
bool RegisterTestElement(const char* progId) {
    com::RegisterClass(progId, [] {
        auto element = std::make_shared<T>();
        element->Construct();
        return std::static_pointer_cast<com::Object>(std::static_pointer_cast<tessig::ITestElement>(element));
    });
    return true;
}

}  // namespace vandrel
