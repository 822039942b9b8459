#pragma once
// The run frame of the operator-verdict test types (normal sinus, arrhythmia, performance wave,
// R-wave detection, pacemaker interactive, noise immunity, demand and asynchronous mode): the
// analyzer simulates in timed steps, then the operator gives the verdict in the pass/fail grid
// and the result follows the verdicts (rule J).
#include "testtypes/frame/CTestElementFrame.h"

namespace vandrel {

class COperatorVerdictTestFrame : public CTestElementFrame {
public:
    void Construct() override;
    // The operator-verdict types list no measurements: an empty value.
    com::Variant GetMeasurementList() override { return {}; }

    void StartTest() override;
    void StopTest() override;
    void AbortTest() override;
    void ItemClicked(bool fCurrentItem) override;

protected:
    explicit COperatorVerdictTestFrame(TestTraits traits) : CTestElementFrame(std::move(traits)) {}

    // ---- Verbs for RunTest ----
    // Every command of a run goes through here, so that the frame knows the reply that ended a
    // run whose type gave no word for it.
    std::string SendCommand(const std::string& sCommand);
    // One timed simulation step whose command the analyzer has accepted: waits, processing
    // messages, until the step's time is over or the run is stopped; returns whether the step
    // ran its full time. `onTick`, when given, is called every lTickMs with the time still to
    // run (a countdown's text).
    bool RunSimulationStep(int32_t lMilliseconds, const CCountdown::TickHandler& onTick = {}, int32_t lTickMs = 1000);
    // The simulation is over: when a step really ran, reads the analyzer's identity and lets the
    // operator give the verdict; a run that never simulated opens no verdict entry. An analyzer
    // that does not answer the identity questions leaves the result without an analyzer record
    // but the verdict open.
    void EndSimulationAndAllowVerdict();
    // The analyzer stopped answering during the simulation: nothing can be judged of it, so the
    // run ends not completed (no identity, no verdict entry) and the operator is told, also
    // when the operator's Stop had ended the simulation.
    void EndSimulationLost();
    // A step is running (RunSimulationStep has not returned).
    bool IsSimulating() const { return mfSimulating; }

    // An analyzer code of its own: the operator learns that the analyzer refused the command and
    // that, as nothing was simulated, the test takes no verdict.
    bool ShowOwnErrorReply(int32_t code) override;

    bool LimitsHaveDialog() const override { return false; }
    // Every step's errors are ignored.
    void EnsureResult(bool fForce) override;
    void BeforeShowTest(const std::shared_ptr<FVandrelK40TestGuide>&) override;
    void AfterShowTest(const std::shared_ptr<FVandrelK40TestGuide>& guide) override;
    bool RunCounts() const override { return mfPerformed; }
    void Judge(const std::shared_ptr<CResultFrame>& result) override;
    // A run has ended normally and the guide shows the idle toolbar again.
    virtual void AfterRun() {}

private:
    // Ends the running simulation step (its timer, or Stop).
    void EndSimulation();

    bool mfTimeOver = false;
    bool mfClicked = false;
    bool mfSimulating = false;
    bool mfVerdictAllowed = false;
    // The reply to the run's last command.
    std::string mLastReply;
};

}  // namespace vandrel
