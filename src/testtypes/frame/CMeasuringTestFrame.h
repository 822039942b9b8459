#pragma once
// The run frame of the measuring test types (energy, charge time, sync time, pacemaker pulse,
// refractory period, sensitivity, battery capacity, pulse repetition): the analyzer measures, the
// run stores its reply in the result, the result is judged against the limits of the selected
// standards (rule M) and, on a pass, the auto-advance may move on by itself.
#include "testtypes/frame/CTestElementFrame.h"

namespace vandrel {

class CMeasuringTestFrame : public CTestElementFrame {
public:
    // GetMeasurementList: the listed rows of the type's measurement table, names translated now.
    com::Variant GetMeasurementList() override;

    void StartTest() override;
    void StopTest() override;
    void AbortTest() override;
    void ItemClicked(bool) override {}

protected:
    explicit CMeasuringTestFrame(TestTraits traits) : CTestElementFrame(std::move(traits)) {}

    // The verb that ends a measured run: `store` puts the analyzer's values into the result, then
    // the result is judged against the selected standards, the analyzer's identity is read (and
    // handed to the result, CResultFrame::AnalyzerIdentified) and the result is shown.
    void CompleteMeasuredRun(const std::function<void()>& store);
    // A pause between a complete measurement (no command of it left to send) and
    // CompleteMeasuredRun. The result no longer depends on the line: one lost now is met by the
    // closing identity read as lost there, and the result is kept, naming no analyzer.
    void PauseAfterMeasurement(int32_t lMs);
    // For a test that the operator's Stop concludes (a live reading shown until Stop): the
    // stopped run counts as a finished one.
    void ConcludeRunByStop() { mfStop = false; }

    bool LimitsHaveDialog() const override { return true; }
    void BeforeShowTest(const std::shared_ptr<FVandrelK40TestGuide>& guide) override;
    void AfterShowTest(const std::shared_ptr<FVandrelK40TestGuide>& guide) override;
    void PerformFailed(const com::Error& error) override;
    bool RunCounts() const override;
    void Judge(const std::shared_ptr<CResultFrame>& result) override;

private:
    void AutoAdvanceWait();
    bool mfTimerDone = false;
};

}  // namespace vandrel
