// Whole R-wave detection and performance-wave runs against the analyzer simulator on a
// pseudo-terminal through the real driver and serial layer: the periods of the simulation pass
// at once on the loop's clock
// (only while a period's timer runs, never while a reply is awaited), so stepped runs of many
// periods take no real time. The operator starts, stops and aborts in the guide and gives the
// verdict in its result view.
#include <algorithm>

#include "TimedRunFixture.h"
#include "host/IFilter.h"
#include "host/IServiceRecord.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "host/XTestWizard.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Operator.h"
#include "testtypes/ecg/perf/CConfigPerf.h"
#include "testtypes/ecg/rwave/CConfigECGR.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;
using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

class RWaveRun : public TimedRunFixture {
protected:
    void SetUp() override {
        TimedRunFixture::SetUp();
        // The loop's clock jumps to the end of a period while the run waits on its timer.
        mAlsoSkip = [this] { return TimedStepRunning(mElement); };
    }
    std::shared_ptr<tessig::ITestElement> NewRWave(int32_t autoIncrement, int32_t seconds = 7) {
        auto element = NewElementOf("TessigVandrelK40Test.CTestECGR", 700);
        Config(element)->SetAutoIncrement(autoIncrement);
        Config(element)->SetDuration(seconds);
        return element;
    }
    static std::shared_ptr<CConfigECGR> Config(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CConfigECGR>(element->Configuration());
    }
    static std::shared_ptr<CResultFrame> ResultOf(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CResultFrame>(element->Result());
    }
    void ClickVerdict(const std::shared_ptr<tessig::ITestElement>& element, bool pass) {
        auto view = Guide(element)->ResultViewControl();
        ASSERT_TRUE(view);
        ui::Operator::ClickCell(view->Controls().Item("sgResult"), 1, pass ? 2 : 3);
    }
    // The verdict, then Next (the verdict's click arrives first, as the operator's clicks do).
    void JudgeThenNext(const std::shared_ptr<tessig::ITestElement>& element, bool pass) {
        ClickVerdict(element, pass);
        ui::Operator::Do([this, element] { Click(element, Toolbar::tbNext); });
    }
    // Start (the whole run happens inside the click, nothing polls meanwhile), then the verdict
    // and Next.
    void RunThenJudge(const std::shared_ptr<tessig::ITestElement>& element, bool pass) {
        When([this, element] { return Guide(element) && Guide(element)->Visible(); },
             [this, element, pass] {
                 mStarted = true;
                 Click(element, Toolbar::tbStart);
                 mVerdictOpen = TestLibrary().VerdictEntryEnabled;
                 JudgeThenNext(element, pass);
             });
    }
    static bool TimedStepRunning(const std::shared_ptr<tessig::ITestElement>& element) {
        auto frame = std::dynamic_pointer_cast<CTestElementFrame>(element);
        return frame && frame->TimedStepRunning();
    }
    // A new case of a table: a fresh command log and boxes that the operator acknowledges.
    void NextCase() {
        Sim().ClearLog();
        mStarted = false;
        mBoxes.reset();  // the old boxes leave before the new ones take over
        mBoxes = std::make_unique<ScriptedMessageBoxes>();
        mBoxes->Answer(ui::vbOK);
    }
    // The steps the guide highlights now.
    std::vector<int32_t> Highlighted(const std::shared_ptr<tessig::ITestElement>& element) {
        auto guide = Guide(element);
        return guide ? guide->xtwDetails()->Highlighted() : std::vector<int32_t>{};
    }
    // The commands of the test, from "REMOTE" on (the channel's opening comes before).
    Strings TestCommands() {
        auto all = Commands();
        return {std::find(all.begin(), all.end(), "REMOTE"), all.end()};
    }
    static Strings WithEnd(Strings commands) {
        for (const char* command : {"EXIT", "IDENT", "SN", "EXIT", "LOCAL"}) commands.push_back(command);
        return commands;
    }

    bool mVerdictOpen = false;
};

// Nothing steps: one period of the configured time, then the identity and the verdict.
TEST_F(RWaveRun, TheDefaultsRunOnePeriodAndTakeAPassVerdict) {
    auto element = NewRWave(CConfigECGR::kNoSteps);
    element->Filter()->SetFlags(1);
    Strings steps;
    std::vector<int32_t> simulating;
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element, &steps, &simulating] {
             steps = Guide(element)->xtwDetails()->Items();
             mStarted = true;
             When([element] { return TimedStepRunning(element); },
                  [this, element, &simulating] { simulating = Highlighted(element); });
             Click(element, Toolbar::tbStart);
             EXPECT_EQ(Highlighted(element), (std::vector<int32_t>{1, 2, 3, 4, 5}));
             mVerdictOpen = TestLibrary().VerdictEntryEnabled;
             JudgeThenNext(element, true);
         });
    element->Perform(mSetup);

    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0], "1. Width and amplitude of ECG R-Wave is 160ms and 0.5mV respectively.");
    EXPECT_EQ(steps[4], "5. Click 'Stop' to end the test.");
    EXPECT_EQ(simulating, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(TestCommands(), WithEnd({"REMOTE", "MODE=ECGPERF", "ECGAMPL=0.50", "EPFRWAVE=TRI,160,060"}));
    EXPECT_TRUE(mVerdictOpen);
    EXPECT_GE(mClock->Skipped(), 6s);  // the period ran on the loop's clock
    EXPECT_LT(mClock->Skipped(), 8s);
    auto result = ResultOf(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    ASSERT_TRUE(result->ServiceRecord());
    EXPECT_EQ(result->ServiceRecord()->Values(), "/Pass");
    auto stored = result->Save(tessig::CreateXmlDocument());
    auto measurement = stored->FindChild("Measurement", 0);
    ASSERT_TRUE(measurement);
    EXPECT_EQ(measurement->GetAttribute("Key"), "ECGR");
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(mBoxes->Count(), 0u);
}

// Stepping: after every period the next width or amplitude is sent, up to the last entry of
// its table; each period lasts the configured time.
TEST_F(RWaveRun, SteppedRunsSendTheStepCommandsInOrder) {
    struct Case {
        const char* What;
        int32_t AutoIncrement, Width, Amplitude, Rate;
        Strings Commands;  // after "REMOTE" and "MODE=ECGPERF"
        int Periods;
    } cases[] = {
        {"no steps, smallest width and amplitude", CConfigECGR::kNoSteps, 0, 0, 30,
         {"ECGAMPL=0.05", "EPFRWAVE=TRI,008,030"}, 1},
        {"width steps", CConfigECGR::kWidthSteps, 17, 9, 60,
         {"ECGAMPL=0.50", "EPFRWAVE=TRI,160,060", "EPFRWAVE=TRI,170,060", "EPFRWAVE=TRI,180,060",
          "EPFRWAVE=TRI,190,060", "EPFRWAVE=TRI,200,060"},
         5},
        {"width steps from the widest", CConfigECGR::kWidthSteps, 21, 9, 60,
         {"ECGAMPL=0.50", "EPFRWAVE=TRI,200,060"}, 1},
        {"amplitude steps", CConfigECGR::kAmplitudeSteps, 17, 9, 60,
         {"ECGAMPL=0.50", "EPFRWAVE=TRI,160,060", "ECGAMPL=1.00", "ECGAMPL=1.50", "ECGAMPL=2.00", "ECGAMPL=2.50",
          "ECGAMPL=3.00", "ECGAMPL=3.50", "ECGAMPL=4.00", "ECGAMPL=4.50", "ECGAMPL=5.00"},
         10},
        // The first decision weighs the width command of the set-up, so the first amplitude
        // step always follows: the largest amplitude is simulated twice, the widest width once.
        {"amplitude steps from the largest", CConfigECGR::kAmplitudeSteps, 17, 18, 120,
         {"ECGAMPL=5.00", "EPFRWAVE=TRI,160,120", "ECGAMPL=5.00"}, 2},
    };
    constexpr int32_t kSeconds = 3;
    for (const auto& c : cases) {
        Sim().ClearLog();
        mStarted = false;
        auto before = mClock->Skipped();
        auto element = NewRWave(c.AutoIncrement, kSeconds);
        Config(element)->SetWidth(c.Width);
        Config(element)->SetECGAmplitude(c.Amplitude);
        Config(element)->SetRate(c.Rate);
        RunThenJudge(element, false);
        element->Perform(mSetup);

        Strings expected{"REMOTE", "MODE=ECGPERF"};
        expected.insert(expected.end(), c.Commands.begin(), c.Commands.end());
        EXPECT_EQ(TestCommands(), WithEnd(expected)) << c.What;
        auto skipped = mClock->Skipped() - before;
        EXPECT_GT(skipped, std::chrono::seconds(c.Periods * kSeconds - 1)) << c.What;
        EXPECT_LT(skipped, std::chrono::seconds(c.Periods * kSeconds + 1)) << c.What;
        EXPECT_EQ(ResultOf(element)->Status(), CResultFrame::kFailed) << c.What;
        EXPECT_EQ(mBoxes->Count(), 0u) << c.What;
    }
    EXPECT_EQ(mSetup->Done().size(), 5u);
}

// A refused step command ends the stepping: nothing more is sent or waited for, the operator is
// told why and may still judge the periods that ran.
TEST_F(RWaveRun, ARefusedStepEndsTheRunWithAWordToTheOperator) {
    struct Case {
        int Code;           // -1: a garbled reply
        const char* Shown;  // a part of the box's text
    } cases[] = {{27, "error 27"}, {3, "communication error"}, {-1, "communication error"}};
    for (const auto& c : cases) {
        NextCase();
        const char* refused = "EPFRWAVE=TRI,180,060";
        if (c.Code >= 0) Sim().ReplyError(refused, c.Code);
        else Sim().SetReply(refused, "?OK");
        auto element = NewRWave(CConfigECGR::kWidthSteps, 2);
        RunThenJudge(element, true);
        element->Perform(mSetup);

        EXPECT_EQ(TestCommands(), WithEnd({"REMOTE", "MODE=ECGPERF", "ECGAMPL=0.50", "EPFRWAVE=TRI,160,060",
                                          "EPFRWAVE=TRI,170,060", "EPFRWAVE=TRI,180,060"}))
            << c.Code;
        ASSERT_EQ(mBoxes->Count(), 1u) << c.Code;
        EXPECT_NE(mBoxes->Shown()[0].Text.find(c.Shown), std::string::npos) << mBoxes->Shown()[0].Text;
        EXPECT_TRUE(mVerdictOpen) << c.Code;
        EXPECT_EQ(ResultOf(element)->Status(), CResultFrame::kPassed) << c.Code;
        Sim().ClearFault(refused);
    }
}

// A step command that gets no answer at all: the line is gone, so the run ends not completed,
// with the communication error and no verdict on the periods before it.
TEST_F(RWaveRun, ASilentStepEndsTheRunNotCompleted) {
    NextCase();
    GiveUpOnSilenceSoon();
    Sim().Silence("EPFRWAVE=TRI,170,060");
    auto element = NewRWave(CConfigECGR::kWidthSteps, 2);
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] {
             Click(element, Toolbar::tbStart);
             mVerdictOpen = TestLibrary().VerdictEntryEnabled;
             ClickVerdict(element, true);  // the view takes no click
             ui::Operator::Do([this, element] { Click(element, Toolbar::tbPrevious); });
         });
    element->Perform(mSetup);

    EXPECT_EQ(TestCommands(), (Strings{"REMOTE", "MODE=ECGPERF", "ECGAMPL=0.50", "EPFRWAVE=TRI,160,060",
                                       "EPFRWAVE=TRI,170,060", "EXIT", "LOCAL"}));
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Shown()[0].Text.find("communication error"), std::string::npos) << mBoxes->Shown()[0].Text;
    EXPECT_FALSE(mVerdictOpen);
    EXPECT_EQ(ResultOf(element)->Status(), CResultFrame::kNotTested);
}

// A refused set-up command: no simulation, no identity, no verdict.
TEST_F(RWaveRun, ARefusedWidthCommandTakesNoVerdict) {
    mBoxes->Answer(ui::vbOK);
    Sim().ReplyError("EPFRWAVE", 11);
    auto element = NewRWave(CConfigECGR::kWidthSteps, 2);
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] {
             Click(element, Toolbar::tbStart);
             mVerdictOpen = TestLibrary().VerdictEntryEnabled;
             ClickVerdict(element, true);  // refused: the view takes no click
             Click(element, Toolbar::tbPrevious);
         });
    element->Perform(mSetup);
    EXPECT_EQ(TestCommands(),
              (Strings{"REMOTE", "MODE=ECGPERF", "ECGAMPL=0.50", "EPFRWAVE=TRI,160,060", "EXIT", "LOCAL"}));
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Shown()[0].Text.find("error 11"), std::string::npos);
    EXPECT_FALSE(mVerdictOpen);
    EXPECT_EQ(mClock->Skipped(), 0s);
    EXPECT_NE(ResultOf(element)->Status(), CResultFrame::kPassed);
}

// A width or amplitude that is no entry of its table (only a damaged or hand-made document holds
// one) is refused before anything is sent, naming it; the first instruction step names the
// table's value where the index has one.
TEST_F(RWaveRun, AnIndexOutsideItsTableIsRefusedBeforeAnythingIsSent) {
    struct Case {
        int32_t Width, Amplitude;
        const char* Shown;
        const char* FirstStep;
    } cases[] = {
        {22, 9, "width", "1. Width and amplitude of ECG R-Wave is 0ms and 0.5mV respectively."},
        {-3, 9, "width", ""},
        {17, 19, "amplitude", "1. Width and amplitude of ECG R-Wave is 160ms and 0mV respectively."},
        {17, 40, "amplitude", ""},
    };
    for (const auto& c : cases) {
        NextCase();
        auto element = NewRWave(CConfigECGR::kWidthSteps, 2);
        Config(element)->SetWidth(c.Width);
        Config(element)->SetECGAmplitude(c.Amplitude);
        Strings steps;
        When([this, element] { return Guide(element) && Guide(element)->Visible(); },
             [this, element, &steps] {
                 steps = Guide(element)->xtwDetails()->Items();
                 Click(element, Toolbar::tbStart);
                 mVerdictOpen = TestLibrary().VerdictEntryEnabled;
                 Click(element, Toolbar::tbPrevious);
             });
        element->Perform(mSetup);
        EXPECT_EQ(Sim().CountOf("REMOTE"), 0) << c.Width << "/" << c.Amplitude;
        ASSERT_EQ(mBoxes->Count(), 1u);
        EXPECT_NE(mBoxes->Shown()[0].Text.find(c.Shown), std::string::npos) << mBoxes->Shown()[0].Text;
        EXPECT_FALSE(mVerdictOpen);
        ASSERT_EQ(steps.size(), 5u);
        EXPECT_EQ(steps[0], c.FirstStep);
        EXPECT_FALSE(steps[1].empty());
    }
}

// A period without end (0 s) runs until Stop; no step follows, the identity is read after Stop.
TEST_F(RWaveRun, AnEndlessPeriodRunsUntilStopAndNoStepFollows) {
    auto element = NewRWave(CConfigECGR::kAmplitudeSteps, 0);
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] {
             mStarted = true;
             When([this, element] { return Highlighted(element) == std::vector<int32_t>{4, 5}; },
                  [this, element] { Click(element, Toolbar::tbStop); });
             Click(element, Toolbar::tbStart);
             mVerdictOpen = TestLibrary().VerdictEntryEnabled;
             JudgeThenNext(element, true);
         });
    element->Perform(mSetup);
    EXPECT_EQ(TestCommands(), WithEnd({"REMOTE", "MODE=ECGPERF", "ECGAMPL=0.50", "EPFRWAVE=TRI,160,060"}));
    EXPECT_TRUE(mVerdictOpen);
    EXPECT_EQ(ResultOf(element)->Status(), CResultFrame::kPassed);
    EXPECT_EQ(mBoxes->Count(), 0u);
}

// Abort in the middle of a stepped simulation: the steps end, the result is dropped and the
// analyzer goes back to local operation.
TEST_F(RWaveRun, AbortDuringTheSimulationDropsTheResult) {
    auto element = NewRWave(CConfigECGR::kWidthSteps, 0);
    mBoxes->Answer(ui::vbYes);  // the host asks whether to abort
    StartThen(element, 0);
    When([this, element] { return Highlighted(element) == std::vector<int32_t>{4, 5}; },
         [this, element] { Click(element, Toolbar::tbAbort); });
    element->Perform(mSetup);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{2}));
    EXPECT_FALSE(element->Result());
    EXPECT_TRUE(mSetup->Done().empty());
    EXPECT_EQ(Sim().CountOf("EPFRWAVE=TRI,170,060"), 0);
    EXPECT_EQ(Sim().CountOf("LOCAL"), 1);
}

// The result follows the configuration at every Start: what a load left in its measurement is
// made afresh.
TEST_F(RWaveRun, TheResultIsMadeAfreshAtEveryStart) {
    auto element = NewRWave(CConfigECGR::kNoSteps, 1);
    auto document = tessig::CreateXmlDocument();
    document->LoadXml(
        "<ResultItem><Measurement Key=\"ECGR\"><Description>Old name</Description></Measurement></ResultItem>");
    element->Load(document->DocumentElement(), nullptr);
    auto loaded = std::dynamic_pointer_cast<CMeasurement>(element->Result()->Measurement(com::Variant("ECGR")));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->DescriptionText(), "Old name");
    RunThenJudge(element, true);
    element->Perform(mSetup);
    auto measurement = std::dynamic_pointer_cast<CMeasurement>(element->Result()->Measurement(com::Variant("ECGR")));
    ASSERT_TRUE(measurement);
    EXPECT_EQ(measurement->DescriptionText(), "ECG R Wave Detection");
    EXPECT_EQ(ResultOf(element)->Status(), CResultFrame::kPassed);
}

// A performed performance-wave element saves, loads into a fresh element and saves again to the
// same bytes: its configuration, verdict, service record and analyzer id.
TEST_F(RWaveRun, APerformedPerformanceWaveElementSavesAndLoadsByteIdentically) {
    auto element = NewElementOf("TessigVandrelK40Test.CTestPerf", 600);
    auto config = std::dynamic_pointer_cast<CConfigPerf>(element->Configuration());
    config->SetWaveType(211);
    config->SetECGAmplitude(2.5f);
    config->SetDuration(4);
    element->Filter()->SetFlags(1);
    RunThenJudge(element, false);
    element->Perform(mSetup);
    ASSERT_EQ(ResultOf(element)->Status(), CResultFrame::kFailed);
    EXPECT_GE(mClock->Skipped(), 3s);
    auto first = tessig::CreateXmlDocument();
    first->SetDocumentElement(element->Save(first, 0));
    std::string xml = first->Xml();
    for (const char* part : {"Key=\"PERF\"", "<WaveType>211</WaveType>", "<Wavename>Sine 150 Hz</Wavename>",
                             "20501::Sine 150 Hz", "ServiceRecord", "MTI=\""})
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;

    auto copy = NewElementOf("TessigVandrelK40Test.CTestPerf", 600);
    auto reread = tessig::CreateXmlDocument();
    reread->LoadXml(xml);
    copy->Load(reread->DocumentElement(), nullptr);
    auto second = tessig::CreateXmlDocument();
    second->SetDocumentElement(copy->Save(second, 0));
    EXPECT_EQ(second->Xml(), xml);
}

}  // namespace
}  // namespace vandrel::e2e
