// Measuring runs whose line vanishes at a given moment, against the analyzer simulator through
// the real driver and serial layer. Before the measurement is complete (the live readings, the
// wait for a discharge or for a pacer measurement, and inside the measurement's last reply,
// before its end has come) the loss ends the run at once, not completed. Once the analyzer has
// answered the measurement's last command whole (the pulse test's escape after Stop, the energy
// test's sample list with its "*", a pacer measurement), the loss, right then, a moment later
// or during the closing identity read, leaves the result as measured: judged, reported
// complete, naming no analyzer.
#include <ostream>
#include <string>

#include "RunFixture.h"
#include "analyzer-sim/AnalyzerTypes.h"
#include "analyzer-sim/Simulator.h"
#include "driver/MComm.h"
#include "guide/IWaveform.h"
#include "host/IMtiList.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "model/IVandrelK40Test.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/common/CDischargeConfig.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;

enum class TestKind { Pulse, Energy, Refractory, Sensitivity };

struct Kind {
    const char* ProgId;
    int32_t TestID;
    const char* Key;  // a measurement the simulator's answer gives, and its value
    double Value;
};

Kind KindOf(TestKind kind) {
    switch (kind) {
        case TestKind::Pulse: return {"TessigVandrelK40Test.CTestPacerPar", 900, "PACR", 60};
        case TestKind::Energy: return {"TessigVandrelK40Test.CTestEnergy", 100, "ENGY", 150.2};
        case TestKind::Refractory: return {"TessigVandrelK40Test.CTestPacerRef", 1000, "SERP", 250};
        case TestKind::Sensitivity: return {"TessigVandrelK40Test.CTestPacerSen", 1100, "SENS", 1.25};
    }
    return {};
}

// InTheLastReply: the measurement's last reply has come in whole lines, but not its end.
enum class Moment { BeforeComplete, InTheLastReply, AfterComplete, AtIdentityRead };

struct LossCase {
    const char* Name;
    TestKind Test;
    const char* HangUpAfter;  // the command after whose whole reply the line goes (none: the
    int AfterMs;              // analyzer's set-up closes it)
    Moment When;
    int32_t Status;  // a kept result's status; kDropped: the run is not completed
    void (*Analyzer)(analyzer_sim::Simulator&) = nullptr;  // how the analyzer answers, beyond the defaults
};

constexpr int32_t kDropped = -1;

void PrintTo(const LossCase& c, std::ostream* out) { *out << c.Name; }

// The analyzer answers the escape with one more reading and no "*". The reply time is longer than
// any test: only the loss can end the escape's wait, whenever it comes.
void EscapeAnsweredByAReading(analyzer_sim::Simulator& sim) {
    sim.SetReply("\x1b", sim.Pacer().Reading);
    SerialLink().ReplyTimeOut = 60000;
}

const LossCase kCases[] = {
    // The pulse test: the live phase, then Stop, whose escape the analyzer answers.
    {"PulseDuringTheLiveReadings", TestKind::Pulse, "PAREADY", 300, Moment::BeforeComplete, kDropped},
    {"PulseAtTheEscapesAnswer", TestKind::Pulse, "\x1b", 0, Moment::AfterComplete, CResultFrame::kPassed},
    {"PulseJustAfterTheEscapesAnswer", TestKind::Pulse, "\x1b", 50, Moment::AfterComplete, CResultFrame::kPassed},
    {"PulseAtTheIdentityRead", TestKind::Pulse, "EXIT", 0, Moment::AtIdentityRead, CResultFrame::kPassed},
    // The energy test: the wait for the discharge, then the report and the waveform read. The
    // standard selected for these runs fails the simulator's 150.2 J: judged as measured.
    {"EnergyDuringTheDischargeWait", TestKind::Energy, "DREADY", 300, Moment::BeforeComplete, kDropped},
    {"EnergyAtTheWaveformsEnd", TestKind::Energy, "DWAVEDATA", 0, Moment::AfterComplete, CResultFrame::kFailed},
    {"EnergyJustAfterTheWaveform", TestKind::Energy, "DWAVEDATA", 50, Moment::AfterComplete, CResultFrame::kFailed},
    {"EnergyAtTheIdentityRead", TestKind::Energy, "EXIT", 0, Moment::AtIdentityRead, CResultFrame::kFailed},
    // The sample list in ten lines, cut before its "*" has come: the measurement is not complete.
    {"EnergyListCutAfterItsFirstLine", TestKind::Energy, nullptr, 0, Moment::InTheLastReply, kDropped,
     [](analyzer_sim::Simulator& sim) { sim.CloseAfterLines("DWAVEDATA", 1); }},
    {"EnergyListCutAfterHalfItsLines", TestKind::Energy, nullptr, 0, Moment::InTheLastReply, kDropped,
     [](analyzer_sim::Simulator& sim) { sim.CloseAfterLines("DWAVEDATA", 5); }},
    {"EnergyListWithoutEndLostBeforeItsQuietEnd", TestKind::Energy, "DWAVEDATA", 0, Moment::InTheLastReply, kDropped,
     [](analyzer_sim::Simulator& sim) { sim.SetWaveformTrailer(""); }},
    // The pulse test's escape answered by one more reading, the line lost before the "*", at
    // once or a moment later: a reading is not the escape's answer.
    {"PulseEscapeAnsweredByAReadingThenLost", TestKind::Pulse, "\x1b", 0, Moment::InTheLastReply, kDropped,
     &EscapeAnsweredByAReading},
    {"PulseEscapeAnsweredByAReadingThenLost50msLater", TestKind::Pulse, "\x1b", 50, Moment::InTheLastReply, kDropped,
     &EscapeAnsweredByAReading},
    {"PulseEscapeAnsweredByAReadingThenLost200msLater", TestKind::Pulse, "\x1b", 200, Moment::InTheLastReply,
     kDropped, &EscapeAnsweredByAReading},
    // The sensitivity test: the analyzer measures until it answers "PASAUTO".
    {"SensitivityWhileTheAnalyzerMeasures", TestKind::Sensitivity, "PASRWAVE", 300, Moment::BeforeComplete, kDropped},
    {"SensitivityAtItsAnswer", TestKind::Sensitivity, "PASAUTO", 0, Moment::AfterComplete, CResultFrame::kPassed},
    {"SensitivityJustAfterItsAnswer", TestKind::Sensitivity, "PASAUTO", 50, Moment::AfterComplete, CResultFrame::kPassed},
    {"SensitivityAtTheIdentityRead", TestKind::Sensitivity, "EXIT", 0, Moment::AtIdentityRead, CResultFrame::kPassed},
    // The refractory period's answer is two lines: complete with the second.
    {"RefractoryAtItsAnswer", TestKind::Refractory, "PARAUTO", 0, Moment::AfterComplete, CResultFrame::kPassed},
};

class MeasuredLostLineRun : public RunFixture, public ::testing::WithParamInterface<LossCase> {
protected:
    // The analyzer measures for as long as the case needs: the loss before the measurement
    // comes while it still measures, however late the run gets there.
    void PrepareAnalyzer(const LossCase& c) {
        // The sample list as the analyzer sends it: ten lines, then "*".
        if (c.Test == TestKind::Energy) Sim().SetWaveformLines(10);
        if (c.Analyzer) c.Analyzer(Sim());
        if (c.HangUpAfter) Sim().HangUpAfter(c.HangUpAfter, c.AfterMs);
        if (c.When != Moment::BeforeComplete) return;
        if (c.Test == TestKind::Energy) Sim().SetManualDischarge();
        if (c.Test == TestKind::Sensitivity) {
            analyzer_sim::PacerValues pacer;
            pacer.SensitivityDelayMs = -1;
            Sim().SetPacer(pacer);
        }
    }

    // The operator: Start; the pulse test is stopped once a reading has been shown (a loss
    // during the live phase ends the run before that). Once the run has ended: Next where the
    // run completed, else Previous.
    void Operate(const std::shared_ptr<tessig::ITestElement>& element, const LossCase& c) {
        int32_t finish = c.Status == kDropped ? Toolbar::tbPrevious : Toolbar::tbNext;
        auto ended = [this, element, finish] {
            When([this, element] { return RunEnded(element); }, [this, element, finish] { Click(element, finish); });
        };
        When([this, element] { return Guide(element) && Guide(element)->Visible(); },
             [this, element, c, ended] {
                 if (c.Test == TestKind::Pulse && c.When != Moment::BeforeComplete) {
                     When([element] { return ReadingShown(element); }, [this, element, ended] {
                         Click(element, Toolbar::tbStop);
                         ended();
                     });
                 } else {
                     ended();
                 }
                 Click(element, Toolbar::tbStart);
             });
    }

    static bool ReadingShown(const std::shared_ptr<tessig::ITestElement>& element) {
        auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
        return result && !result->Measurements().Find("PACR")->Value().IsEmpty();
    }

    size_t LossBoxes() const {
        size_t count = 0;
        for (const auto& box : mBoxes->Shown())
            if (box.Text.find("is no longer available") != std::string::npos) ++count;
        return count;
    }
};

TEST_P(MeasuredLostLineRun, TheMomentOfTheLossDecidesWhetherTheMeasurementIsKept) {
    const LossCase& c = GetParam();
    PrepareAnalyzer(c);
    Kind kind = KindOf(c.Test);
    auto element = NewElement(kind.ProgId, kind.TestID);
    if (c.Test == TestKind::Energy) {
        std::dynamic_pointer_cast<CDischargeConfig>(element->Configuration())->SetAutoAdvance(false);
        SelectStandard(element, "ENGY", 120, 100);
    }
    mBoxes->Answer(ui::vbOK);
    Operate(element, c);
    element->Perform(mSetup);

    ASSERT_TRUE(Sim().LineClosed()) << CommandLogText();
    EXPECT_EQ(LossBoxes(), 1u) << CommandLogText();
    auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
    ASSERT_TRUE(result);
    // No analyzer answered the identity questions after the loss: none is named.
    EXPECT_EQ(result->MTIID(), 0);
    EXPECT_EQ(mSetup->MtiList()->Count(), 0);
    EXPECT_EQ(Sim().CountOf("SN"), 0);
    if (c.Status == kDropped) {
        // Not completed, and nothing more asked of the lost line. (The pulse test's live
        // readings were judged as they came; the run they belong to still counts for nothing.)
        EXPECT_TRUE(mSetup->Done().empty());
        EXPECT_EQ(Sim().CountOf("EXIT"), 0) << CommandLogText();
        if (c.Test != TestKind::Pulse) {
            EXPECT_EQ(result->Status(), CResultFrame::kNotTested);
        }
    } else {
        EXPECT_EQ(result->Status(), c.Status) << CommandLogText();
        EXPECT_EQ(mSetup->Done().size(), 1u);
        EXPECT_NEAR(result->Measurements().Find(kind.Key)->Value().ToDouble(), kind.Value, 1e-3);
        if (c.Test == TestKind::Energy) {
            // Every sample the analyzer sent, not a part of the curve.
            auto waveform = std::dynamic_pointer_cast<IVandrelK40WaveformResult>(result)->Waveform();
            ASSERT_TRUE(waveform);
            EXPECT_EQ(waveform->Values().size(), Sim().Waveform().size());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, MeasuredLostLineRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vandrel::e2e
