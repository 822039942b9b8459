#pragma once
// The skeleton that every test element follows, whichever its variant. The host sees an
// ITestElement whose data live in the host's base object; Perform shows the modal test guide,
// the guide's events run the test and, after the guide has closed, the result is judged, the
// analyzer registered and the run context told. The two variants are CMeasuringTestFrame and
// COperatorVerdictTestFrame; a test type derives from one of them, passes its differences in as
// TestTraits, overrides the hooks below and drives its run through the verbs. The run state
// (the flags, the result, the guide) is the frame's own: a type reads it, it never sets it.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "guide/FVandrelK40TestGuide.h"
#include "host/ITestElement.h"
#include "model/IVandrelK40Test.h"
#include "model/MeasurementTable.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Error.h"
#include "testtypes/frame/CCountdown.h"
#include "model/TestTypeRecord.h"

namespace tessig {
class ITestElementBase;
}

namespace vandrel {

class CMtiData2;
class CResultFrame;
class IVandrelK40VTi;
struct TestTypeFactories;

// What a test type tells the frame about itself.
struct TestTraits {
    // The type's record: the id, the error source (unless given below: the element's ProgID) and
    // the measurement table come from it, the factories from its registration.
    const TestTypeRecord* Type = nullptr;
    int32_t TestID = 0;
    // Error source of Clone, Load and Save: "TessigVandrelK40Test.CTestEnergy" (measuring) or
    // the bare class name (operator verdict).
    std::string Source{};
    // Energy, charge-time and sync-time tests: the one-second auto-advance after a pass, and
    // Stop leaves the hand-off state "after Stop".
    bool HasAutoAdvance = false;
    // The waiting pop-up shown while a measuring run waits for the analyzer; no icon: none.
    std::string WaitIcon{};
    std::string WaitText{};
    // The type's measurement table: its listed rows are GetMeasurementList (measuring variant).
    const MeasurementTable* Measurements = nullptr;
    // The guide's result view; empty: the variant's (the list or the pass/fail grid).
    std::string ResultViewProgId{};
    // The guide shows the discharge curve on a tab (the result implements
    // IVandrelK40WaveformResult).
    bool HasWaveformTab = false;
    // Operator verdict: Skip or Abort keep the run's result when the operator's own Stop had
    // ended the run before; otherwise (the analyzer refused the run, the line was lost, or no
    // Stop came) they drop it.
    bool KeepsResultAfterStop = false;
};

class CTestElementFrame : public virtual tessig::ITestElement,
                          public IVandrelK40Test,
                          public IVandrelK40Template,
                          public ITestGuideEvents,
                          public std::enable_shared_from_this<CTestElementFrame> {
public:
    ~CTestElementFrame() override;

    // Makes the base object, configuration and limits; called once right after creation
    // (the limits name the element as their owner, which needs the element's own reference).
    virtual void Construct();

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

    // IVandrelK40Template: a new element of this type, for the plug-in to create or load.
    std::shared_ptr<tessig::ITestElement> NewElement() override;

    // IVandrelK40Test: what the guide asks of the element.
    std::string ResultViewProgId() override;
    bool HasWaveformTab() override { return mTraits.HasWaveformTab; }

    // A timed step of the run (a countdown, a simulation period) is running: the run waits on
    // its timer, not on the analyzer.
    bool TimedStepRunning() const { return mCountdown.Running(); }

    // For the clone.
    std::shared_ptr<tessig::ITestElementBase> BaseData();
    void CopyFrom(const std::shared_ptr<CTestElementFrame>& source);

    // Guide events (ITestGuideEvents) that both variants handle alike.
    void NA() override;
    void NextTest() override;
    void Previous() override;
    void Skip() override;

protected:
    explicit CTestElementFrame(TestTraits traits);

    // ---- Hooks of the test type ----
    // The three factories come from the type's registration (RegisterTestType).
    virtual std::shared_ptr<CTestElementFrame> NewInstance() const;
    virtual std::shared_ptr<tessig::IConfigData> NewConfiguration();
    // A new result, initialised from the element's configuration.
    virtual std::shared_ptr<CResultFrame> NewResult();
    // The numbered, translated instruction steps.
    virtual std::vector<std::string> GetInstructions() = 0;
    // The command sequence of one run: the channel is open, the driver idle, the run not stopped.
    virtual void RunTest() = 0;
    // Perform is about to show a stored result (the energy test publishes its pulse values).
    virtual void ShowStoredResult() {}
    // An error reply code of the test type's own (not 0 to 4): shows its box and returns true;
    // false leaves the code to the frame.
    virtual bool ShowOwnErrorReply(int32_t) { return false; }

    // ---- Verbs for RunTest ----
    // Sends one command and returns the reply text (empty when the driver gave none).
    std::string SendCommand(const std::string& sCommand);
    // The reply accepts the command and the run was not stopped: the run may go on.
    bool IsAccepted(const std::string& sReply) const;
    // The operator (or the frame) has stopped the run.
    bool IsStopped() const { return mfStop; }
    // Stops the run as the Stop button does (the analyzer's wait is aborted).
    void StopRun();
    // The run ends without the analyzer's result: unless the operator stopped it, the
    // operator is told (an error reply's box, else the communication-error box) and the run
    // counts as stopped, so it is neither judged nor reported done.
    void EndRunWithoutResult(const std::string& sLastReply);
    // The same, the operator being told why by the given message (translated already).
    void EndRunWithMessage(const std::string& sMessage);
    void ShowCommunicationError();
    // The operator's message during a run, shown with the analyzer response title.
    void ShowRunMessage(const std::string& sText, int32_t icon);
    // Reads the analyzer's identity into the record of this Perform.
    void ReadAnalyzerIdentity();
    // A timed step of the run: counts lDurationMs down while the run's wait processes messages,
    // calling onTick every lTickMs with the time still to run; returns whether the whole time
    // ran (false: the run was stopped meanwhile).
    bool RunCountdown(int32_t lDurationMs, const CCountdown::TickHandler& onTick = {}, int32_t lTickMs = 1000);
    // The same, showing on each tick the status text sTextId with "%%1" the whole seconds to run.
    bool RunCountdown(int32_t lDurationMs, const std::string& sTextId);

    // The guide, while there is one (each call does nothing without a guide).
    void HighlightStep(int32_t lStep);
    // Several steps at once ({2, 4}: sending the commands, and how to end).
    void HighlightSteps(std::initializer_list<int32_t> steps);
    void ShowInstruction(const std::string& sIcon, const std::string& sText, bool fFlash);
    void HideInstruction();
    void ShowStatusText(const std::string& sText);
    // The toolbar's Stop (a step that is not to be interrupted disables it).
    void EnableStop(bool fEnabled);
    // Redraws the toolbar.
    void RefreshToolbar();
    // The details list below the steps shows these lines (a run's running counts), one an item.
    void ShowStepDetails(const std::vector<std::string>& lines);
    // Shows the result and, on a test with a waveform tab, its curve.
    void ShowResult();

    // The listed rows of the type's measurement table (key and translated name each); an
    // empty list without a table.
    com::Variant ListedMeasurements() const;

    // ---- What a type reads ----
    const TestTraits& Traits() const { return mTraits; }
    std::shared_ptr<IVandrelK40VTi> Driver();
    std::shared_ptr<tessig::ITestSetup> Setup() const { return mitsSetup.lock(); }
    std::shared_ptr<tessig::IConfigData> Config() const;
    template <class T>
    std::shared_ptr<T> ConfigAs() const { return std::dynamic_pointer_cast<T>(Config()); }
    // The element's result (none before the first Perform or Load of a result).
    std::shared_ptr<CResultFrame> CurrentResult() const { return mResult; }
    template <class T>
    std::shared_ptr<T> ResultAs() const { return std::dynamic_pointer_cast<T>(mResult); }

    // ---- Points where the variants differ (for the two variant frames) ----
    // The limits have the host's limit dialog (measuring) or none (operator verdict).
    virtual bool LimitsHaveDialog() const = 0;
    // The limits of a clone (a test made from a catalogue template) have the limit dialog.
    virtual bool CopiedLimitsHaveDialog() const { return LimitsHaveDialog(); }
    // Makes sure the element has a result (fForce: a fresh one).
    virtual void EnsureResult(bool fForce);
    // Perform's steps around showing the test in the guide.
    virtual void BeforeShowTest(const std::shared_ptr<FVandrelK40TestGuide>&) {}
    virtual void AfterShowTest(const std::shared_ptr<FVandrelK40TestGuide>&) {}
    // Perform failed: the measuring variant tells the operator.
    virtual void PerformFailed(const com::Error&) {}
    // After the guide has closed: judge the result when the run counts.
    virtual bool RunCounts() const = 0;
    virtual void Judge(const std::shared_ptr<CResultFrame>& result) = 0;

private:
    friend class CMeasuringTestFrame;

    // The factories registered for this element's type.
    const TestTypeFactories& Factories() const;
    friend class COperatorVerdictTestFrame;
    friend std::shared_ptr<FVandrelK40TestGuide> PerformingGuide(const std::shared_ptr<tessig::ITestElement>& element);

    void PerformInGuide(const std::shared_ptr<tessig::ITestSetup>& itsSetup);
    void FinishTest();
    // Passes a navigation code to the run context and closes the guide, at most once per Perform.
    bool Navigate(int32_t code);
    void HideGuide();
    void CloseChannelQuietly();
    // The analyzer's line vanished during the run (none while no driver was made): every wait
    // of the run ends on it, as on a reply.
    bool LineLost();
    // A Start while a run is going on is ignored; otherwise the run's flags start afresh.
    bool BeginRun();
    // Replaces a shown outcome by a fresh result at the start of a run.
    void FreshResultForRun();
    // The channel's part of a run: open, RunTest when the analyzer is idle, close. Returns
    // whether RunTest ran.
    bool RunOnChannel();
    void AbandonRun(const com::Error& error);
    void HighlightAllSteps();

    TestTraits mTraits;
    std::shared_ptr<tessig::ITestElementBase> mBase;
    // The run context of the Perform in progress, held weakly: the context keeps the elements
    // reported done, so a strong hold would make a cycle.
    std::weak_ptr<tessig::ITestSetup> mitsSetup;
    std::shared_ptr<CResultFrame> mResult;
    std::shared_ptr<CMtiData2> mMtiData;
    std::shared_ptr<FVandrelK40TestGuide> mfrmTestGuide;
    // The element's timed step (a countdown, the auto-advance wait, a simulation step).
    CCountdown mCountdown;
    std::shared_ptr<IVandrelK40VTi> mDriver;
    bool mfRunning = false;
    bool mfStop = false;
    bool mfSkip = false;
    bool mfPerformed = false;
    bool mfNA = false;
    // A navigation of this Perform has happened (the operator's or the automatic Next).
    bool mfNavigated = false;
    // Abort came while the run was not stopped: its result is not kept.
    bool mfAbortedRunning = false;
    // The operator's Stop ended this run, and nothing ended it without a result before or after
    // (a stop of the run's own, on the analyzer's refusal or a lost line, is none).
    bool mfOperatorStop = false;
    size_t mStepCount = 0;
};

// The guide window of the element's Perform in progress (none outside Perform, none for an element
// of another plug-in), for whoever acts as the operator: the command-line host's tests and
// benchmarks click its toolbar. A test type reaches the guide only through the frame's verbs.
std::shared_ptr<FVandrelK40TestGuide> PerformingGuide(const std::shared_ptr<tessig::ITestElement>& element);

}  // namespace vandrel
