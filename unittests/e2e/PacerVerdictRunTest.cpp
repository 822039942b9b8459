// Whole runs of the pacemaker tests that the operator judges (800, 1300, 1400) against the
// analyzer simulator, through the real driver and serial layer; the test acts as the operator on
// the guide's toolbar and on the verdict grid. The simulation's steps last seconds: the loop's
// clock skips over every wait of five seconds or more, so the runs take no real seconds and the
// spacing of the steps is read on the loop's own clock.
#include <mutex>

#include "RunFixture.h"
#include "host/IRegistry.h"
#include "host/IServiceRecord.h"
#include "host/ITestGuideConfig.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Operator.h"
#include "testtypes/frame/CResultFrame.h"
#include "testtypes/pacer/demandasync/CConfigPacerRamp.h"
#include "testtypes/pacer/interactive/CConfigPacerInt.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;
using namespace std::chrono_literals;

// The real clock, except that a wait for a timer of five seconds or more is skipped at once. The
// driver's reply deadlines and waits (three seconds at most) run in real time.
class SkippingClock : public ui::TimeSource {
public:
    ui::Clock::time_point Now() override { return ui::Clock::now() + Offset(); }
    bool AdvanceTo(ui::Clock::time_point when) override {
        auto now = Now();
        if (when - now < 5s) return false;
        std::lock_guard lock(mMutex);
        mOffset += when - now;
        mJumps.push_back({ui::Clock::now(), mOffset});
        return true;
    }
    // The loop's time of a moment of the real clock (a command's arrival at the simulator).
    ui::Clock::time_point LoopTime(ui::Clock::time_point real) {
        std::lock_guard lock(mMutex);
        ui::Clock::duration offset{};
        for (const auto& jump : mJumps)
            if (jump.Real <= real) offset = jump.Offset;
        return real + offset;
    }

private:
    ui::Clock::duration Offset() {
        std::lock_guard lock(mMutex);
        return mOffset;
    }
    struct Jump {
        ui::Clock::time_point Real;
        ui::Clock::duration Offset;
    };
    std::mutex mMutex;
    ui::Clock::duration mOffset{};
    std::vector<Jump> mJumps;
};

class PacerRun : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The fixture's watchdog runs on the loop's clock, which skips ahead here; the operator's
        // own deadline (real time) still ends a run that hangs.
        ui::MessageLoop::Current().Reset();
        ui::MessageLoop::Current().SetTimeSource(mClock);
    }
    void TearDown() override {
        ui::MessageLoop::Current().SetTimeSource(nullptr);
        RunFixture::TearDown();
    }

    std::shared_ptr<tessig::ITestElement> NewPacer(const char* progId, int32_t testId) {
        return NewElement(progId, testId);
    }
    std::shared_ptr<tessig::ITestElement> NewAsync() { return NewPacer("TessigVandrelK40Test.CTestPacerAsync", 1400); }
    std::shared_ptr<tessig::ITestElement> NewDemand() { return NewPacer("TessigVandrelK40Test.CTestPacerDem", 1300); }
    std::shared_ptr<tessig::ITestElement> NewInteractive() {
        return NewPacer("TessigVandrelK40Test.CTestPacerInt", 800);
    }
    template <class Config>
    std::shared_ptr<Config> ConfigAs(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<Config>(element->Configuration());
    }
    std::shared_ptr<CResultFrame> ResultFrame(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CResultFrame>(element->Result());
    }

    // The operator marks the verdict grid: column 2 passes, column 3 fails.
    void ClickVerdict(const std::shared_ptr<tessig::ITestElement>& element, bool pass) {
        auto guide = Guide(element);
        ASSERT_TRUE(guide);
        auto view = guide->ResultViewControl();
        ASSERT_TRUE(view);
        auto grid = view->Controls().Item("sgResult");
        ui::Operator::ClickCell(grid, 1, pass ? 2 : 3);
    }
    // Start (the whole run happens inside the click), then the verdict and `leave`. Nothing
    // polls during the run, so the clock may skip the simulation's waits.
    void RunThenJudge(const std::shared_ptr<tessig::ITestElement>& element, bool pass, int32_t leave = Toolbar::tbNext) {
        When([this, element] { return Guide(element) && Guide(element)->Visible(); },
             [this, element, pass, leave] {
                 mStarted = true;
                 Click(element, Toolbar::tbStart);
                 JudgeThenLeave(element, pass, leave);
             });
    }
    // The verdict, then `leave` (both as the operator's clicks, in this order).
    void JudgeThenLeave(const std::shared_ptr<tessig::ITestElement>& element, bool pass, int32_t leave) {
        ClickVerdict(element, pass);
        ui::Operator::Do([this, element, leave] { Click(element, leave); });
        LeftInTime(element);
    }
    // A guide that the operator's last click did not close fails the test instead of hanging.
    void LeftInTime(const std::shared_ptr<tessig::ITestElement>& element) {
        When([this, element] { return !Guide(element) || !Guide(element)->Visible(); }, [] {});
    }
    // Start, then `leave` once the run has ended.
    void RunThenLeave(const std::shared_ptr<tessig::ITestElement>& element, int32_t leave) {
        When([this, element] { return Guide(element) && Guide(element)->Visible(); },
             [this, element, leave] {
                 mStarted = true;
                 Click(element, Toolbar::tbStart);
                 Click(element, leave);
                 LeftInTime(element);
             });
    }

    std::vector<std::string> CommandsFrom(const std::string& first) {
        auto all = Commands();
        auto at = std::find(all.begin(), all.end(), first);
        return {at, all.end()};
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : mBoxes->Shown()) texts.push_back(box.Text);
        return texts;
    }
    bool Sent(const std::string& command) { return Sim().CountOf(command) > 0; }

    std::shared_ptr<SkippingClock> mClock = std::make_shared<SkippingClock>();
};

const std::vector<std::string> kDefaultRates = {"NSR=060", "NSR=065", "NSR=070", "NSR=075", "NSR=080",
                                                "NSR=085", "NSR=090", "NSR=095", "NSR=100", "NSR=105",
                                                "NSR=110", "NSR=115", "NSR=120"};

TEST_F(PacerRun, AsynchronousDefaultRunStepsThirteenRatesAndStoresThePass) {
    auto element = NewAsync();
    RunThenJudge(element, true);
    element->Perform(mSetup);

    // The first "IDENT" is the driver's search for the analyzer.
    std::vector<std::string> expected = {"IDENT", "IDENT", "REMOTE", "MODE=ECG", "PAINPUT=DEFIB", "PALOAD=0050",
                                         "PABRAND=DEFAULT"};
    expected.insert(expected.end(), kDefaultRates.begin(), kDefaultRates.end());
    for (const char* tail : {"EXIT", "IDENT", "SN", "EXIT", "LOCAL"}) expected.push_back(tail);
    EXPECT_EQ(Commands(), expected) << CommandLogText();

    // Every rate is held DurStep (7 s) on the loop's clock before the next one goes out.
    std::vector<ui::Clock::time_point> times;
    for (const auto& command : Sim().Commands())
        if (command.Text.rfind("NSR=", 0) == 0) times.push_back(mClock->LoopTime(command.Time));
    ASSERT_EQ(times.size(), 13u);
    for (size_t i = 1; i < times.size(); ++i) {
        auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(times[i] - times[i - 1]);
        EXPECT_GE(gap, 7000ms) << i;
        EXPECT_LT(gap, 9000ms) << i;
    }

    auto result = ResultFrame(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    auto measurement = result->Measurements().Find("PDA");
    ASSERT_TRUE(measurement);
    EXPECT_EQ(measurement->Value(), com::Variant("Pass"));
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
    EXPECT_GT(result->MTIID(), 0);
    EXPECT_TRUE(mBoxes->Shown().empty());

    auto document = tessig::CreateXmlDocument();
    auto stored = result->Save(document);
    ASSERT_TRUE(stored);
    auto child = stored->FindChild("Measurement", 0);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetAttribute("Key"), "PDA");
}

TEST_F(PacerRun, FallingDemandRampOnThePacerJacksEndsBeforeItPassesTheEndRate) {
    auto element = NewDemand();
    auto config = ConfigAs<CConfigPacerDem>(element);
    config->SetInputJacks("Pacer");
    config->SetLoad(750);
    config->SetBrand("GE Responder");
    config->SetStartRate(100);
    config->SetEndRate(82);
    config->SetDurStep(6);
    RunThenJudge(element, false);
    element->Perform(mSetup);
    EXPECT_EQ(CommandsFrom("REMOTE"), (std::vector<std::string>{"REMOTE", "MODE=ECG", "PAINPUT=PACER", "PALOAD=0750",
                                                                 "PABRAND=GE", "NSR=100", "NSR=095", "NSR=090",
                                                                 "NSR=085", "EXIT", "IDENT", "SN", "EXIT", "LOCAL"}))
        << CommandLogText();
    EXPECT_EQ(Sim().Setting("NSR"), "085");
    auto result = ResultFrame(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kFailed);
    EXPECT_EQ(result->Measurements().Find("PDM")->Value(), com::Variant("Fail"));
}

TEST_F(PacerRun, InteractiveDefaultRunWithAFailVerdict) {
    auto element = NewInteractive();
    RunThenJudge(element, false);
    element->Perform(mSetup);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"IDENT", "IDENT", "REMOTE", "MODE=ECGPACED", "EPATHRESH=010",
                                                     "ECGAMPL=1.00", "EPADEMAND=030", "EXIT", "IDENT", "SN", "EXIT",
                                                     "LOCAL"}))
        << CommandLogText();
    auto result = ResultFrame(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kFailed);
    auto measurement = result->Measurements().Find("PAIN");
    ASSERT_TRUE(measurement);
    EXPECT_EQ(measurement->Status(), 2);
    auto record = result->ServiceRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Code(), "F");
    // The record says what the operator chose.
    EXPECT_EQ(record->Values(), "/False");
    EXPECT_EQ(mSetup->Done().size(), 1u);
}

TEST_F(PacerRun, InteractiveSimulationOfNoTimeRunsUntilStop) {
    auto element = NewInteractive();
    ConfigAs<CConfigPacerInt>(element)->SetDuration(0);
    StartThen(element, 0);
    // Stop once the simulation runs (its command answered), not while the command waits.
    When([this] { return Sent("EPADEMAND=030"); },
         [this, element] {
             ui::MessageLoop::Current().PostDelayed(ui::Milliseconds(300), [this, element] { Click(element, Toolbar::tbStop); });
         });
    When([this, element] { return mStarted && RunEnded(element); },
         [this, element] {
             EXPECT_TRUE(TestLibrary().VerdictEntryEnabled);
             JudgeThenLeave(element, true, Toolbar::tbNext);
         });
    element->Perform(mSetup);
    EXPECT_EQ(Sim().CountOf("SN"), 1);
    EXPECT_EQ(ResultFrame(element)->Status(), CResultFrame::kPassed);
}

// The operator's Stop, a verdict, then Skip: the result is kept, also when the analyzer left the
// identity read after the Stop unanswered (that takes nothing from what was simulated).
TEST_F(PacerRun, InteractiveStopThenSkipKeepsTheResult) {
    GiveUpOnSilenceSoon();
    for (bool silentIdentity : {false, true}) {
        Sim().ClearFaults();
        if (silentIdentity) Sim().Silence("EXIT");
        mStarted = false;
        NewRunContext();
        auto element = NewInteractive();
        ConfigAs<CConfigPacerInt>(element)->SetDuration(0);
        ConfigAs<CConfigPacerInt>(element)->TestGuideConfig()->SetFlags(1);
        StartThen(element, 0);
        // Stop once the simulation runs (its command answered), not while the command waits.
        When([this] { return Sent("EPADEMAND=030"); },
             [this, element] {
                 ui::MessageLoop::Current().PostDelayed(ui::Milliseconds(300),
                                                        [this, element] { Click(element, Toolbar::tbStop); });
             });
        When([this, element] { return mStarted && RunEnded(element); },
             [this, element] { JudgeThenLeave(element, true, Toolbar::tbSkip); });
        element->Perform(mSetup);
        auto result = ResultFrame(element);
        ASSERT_TRUE(result) << silentIdentity;
        EXPECT_EQ(result->Status(), CResultFrame::kPassed) << silentIdentity;
        EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{3})) << silentIdentity;
        EXPECT_EQ(mSetup->Done().size(), 1u) << silentIdentity;
        EXPECT_EQ(mBoxes->Count(), 0u) << silentIdentity;
    }
}

TEST_F(PacerRun, InteractiveSkipAfterARunThatRanToItsEndDropsTheResult) {
    auto element = NewInteractive();
    ConfigAs<CConfigPacerInt>(element)->SetDuration(6);
    ConfigAs<CConfigPacerInt>(element)->TestGuideConfig()->SetFlags(1);
    RunThenJudge(element, true, Toolbar::tbSkip);
    element->Perform(mSetup);
    EXPECT_FALSE(element->Result());
    EXPECT_TRUE(mSetup->Done().empty());
}

// Skip and Abort keep an interactive run's result only after the operator's own Stop: a run
// the analyzer ended (the smaller model, a communication error, a line lost while it simulated)
// is dropped and reported done to no one, as the demand and asynchronous tests do.
TEST_F(PacerRun, InteractiveRunTheAnalyzerEndedIsDroppedOnSkipOrAbort) {
    struct Case {
        const char* What;
        int32_t Leave;
    } cases[] = {{"SmallerModel", Toolbar::tbSkip},      {"SmallerModel", Toolbar::tbAbort},
                 {"CommunicationError", Toolbar::tbSkip}, {"CommunicationError", Toolbar::tbAbort},
                 {"LineLostDuringTheSimulation", Toolbar::tbSkip}, {"LineLostDuringTheSimulation", Toolbar::tbAbort}};
    GiveUpOnSilenceSoon();
    for (const auto& c : cases) {
        std::string what = std::string(c.What) + (c.Leave == Toolbar::tbSkip ? " Skip" : " Abort");
        if (Sim().LineClosed()) ReconnectSimulator();
        Sim().ClearFaults();
        Sim().SetModel(std::string(c.What) == "SmallerModel" ? analyzer_sim::AnalyzerModel::K30D
                                                              : analyzer_sim::AnalyzerModel::K40DP);
        if (std::string(c.What) == "CommunicationError") Sim().ReplyError("MODE", 3);
        if (std::string(c.What) == "LineLostDuringTheSimulation") Sim().HangUpAfter("EPADEMAND", 300);
        mStarted = false;
        NewRunContext();
        mBoxes.reset();
        mBoxes = std::make_unique<ScriptedMessageBoxes>();
        mBoxes->Answer(ui::vbOK);                                 // the analyzer's box
        if (c.Leave == Toolbar::tbAbort) mBoxes->Answer(ui::vbYes);  // whether to abort
        auto element = NewInteractive();
        ConfigAs<CConfigPacerInt>(element)->SetDuration(0);
        ConfigAs<CConfigPacerInt>(element)->TestGuideConfig()->SetFlags(1);
        StartThen(element, 0);
        When([this, element] { return mStarted && RunEnded(element); },
             [this, element, c] {
                 Click(element, c.Leave);
                 LeftInTime(element);
             });
        element->Perform(mSetup);
        ASSERT_GE(mBoxes->Count(), 1u) << what;
        EXPECT_FALSE(element->Result()) << what;
        EXPECT_TRUE(mSetup->Done().empty()) << what;
    }
    Sim().ClearFaults();
    Sim().SetModel(analyzer_sim::AnalyzerModel::K40DP);
}

TEST_F(PacerRun, InteractiveAbortDuringIdentEndsTheRun) {
    auto element = NewInteractive();
    Sim().DelayReply("IDENT", 200, 2);  // the search's and the run's
    mBoxes->Answer(ui::vbYes);            // "Do you want to abort the test?"
    StartThen(element, 0);
    When([this] { return Sim().CountOf("IDENT") == 2; },
         [this, element] {
             Click(element, Toolbar::tbAbort);
             LeftInTime(element);
         });
    element->Perform(mSetup);
    EXPECT_FALSE(Sent("REMOTE")) << CommandLogText();
    EXPECT_FALSE(Sent("MODE=ECGPACED"));
    EXPECT_FALSE(element->Result());
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{2}));
    EXPECT_TRUE(mSetup->Done().empty());
    EXPECT_FALSE(TestLibrary().VerdictEntryEnabled);
}

TEST_F(PacerRun, NotApplicableWithoutARunStoresNoMeasurement) {
    auto element = NewAsync();
    ConfigAs<CConfigPacerAsync>(element)->TestGuideConfig()->SetFlags(2);
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] { Click(element, Toolbar::tbNA); });
    element->Perform(mSetup);
    auto result = ResultFrame(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kNotApplicable);
    auto stored = result->Save(tessig::CreateXmlDocument());
    EXPECT_FALSE(stored->FindChild("Measurement", 0));
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(PacerRun, SmallerModelIsRefusedForEveryPacemakerTest) {
    Sim().SetModel(analyzer_sim::AnalyzerModel::K30D);
    for (auto element : {NewAsync(), NewInteractive()}) {
        mStarted = false;
        ClearCommandLog();
        mBoxes->Answer(ui::vbOK);
        RunThenJudge(element, true, Toolbar::tbPrevious);
        element->Perform(mSetup);
        EXPECT_EQ(CommandsFrom("IDENT"), (std::vector<std::string>{"IDENT", "IDENT", "EXIT", "LOCAL"})) << CommandLogText();
        ASSERT_GE(mBoxes->Count(), 1u);
        EXPECT_NE(mBoxes->Last().Text.find("does not support pacemaker testing"), std::string::npos);
        // No verdict could be given: the result stays unjudged.
        EXPECT_EQ(element->Result()->Status(), 0);
    }
}

TEST_F(PacerRun, CommunicationErrorToRemoteEndsTheRunWithoutVerdict) {
    Sim().ReplyError("REMOTE", 3);
    auto element = NewAsync();
    mBoxes->Answer(ui::vbOK);
    RunThenJudge(element, true, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(CommandsFrom("IDENT"), (std::vector<std::string>{"IDENT", "IDENT", "REMOTE", "EXIT", "LOCAL"})) << CommandLogText();
    EXPECT_EQ(Sim().CountOf("SN"), 0);
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Last().Text.find("communication error"), std::string::npos);
    // The operator's Pass click changed nothing: no passed, done test after the error.
    EXPECT_EQ(element->Result()->Status(), 0);
}

// A set-up that ends on a bad reply says why, as the other types do, and takes no verdict.
TEST_F(PacerRun, SetUpEndedByABadReplySaysWhyAndTakesNoVerdict) {
    struct Case {
        const char* Name;
        bool Silent;
        int Code;          // an error reply with this code (0: none)
        const char* Text;  // else this reply
        const char* Told;
    } cases[] = {{"Unanswered", true, 0, nullptr, "communication error"},
                 {"AnalyzerCode", false, 7, nullptr, "error code 7,"},
                 {"CommunicationCode", false, 4, nullptr, "communication error"},
                 {"Garbage", false, 0, "#?", "answered \"#?\""}};
    for (const auto& c : cases) {
        for (bool demand : {false, true}) {
            Sim().ClearFaults();
            // Silence costs the reply time: that run alone gives up on it soon.
            if (c.Silent) GiveUpOnSilenceSoon();
            else GiveTheFullReplyTime();
            if (c.Silent) Sim().Silence("MODE");
            else if (c.Code) Sim().ReplyError("MODE", c.Code);
            else Sim().SetReply("MODE", c.Text);
            mStarted = false;
            ClearCommandLog();
            auto before = mBoxes->Count();
            auto element = demand ? NewDemand() : NewAsync();
            mBoxes->Answer(ui::vbOK);
            RunThenJudge(element, true, Toolbar::tbPrevious);
            element->Perform(mSetup);
            std::string what = std::string(c.Name) + (demand ? " 1300" : " 1400");
            ASSERT_EQ(mBoxes->Count(), before + 1) << what;
            EXPECT_NE(mBoxes->Last().Text.find(c.Told), std::string::npos) << what << ": " << mBoxes->Last().Text;
            EXPECT_FALSE(Sent("NSR=060")) << what;
            EXPECT_EQ(Sim().CountOf("SN"), 0) << what;
            // The operator's Pass click changed nothing.
            EXPECT_EQ(element->Result()->Status(), 0) << what;
        }
    }
    Sim().ClearFaults();
}

TEST_F(PacerRun, RefusedRateWithACommunicationErrorEndsTheRampAtOnce) {
    Sim().ReplyError("NSR=060", 2);
    auto element = NewAsync();
    mBoxes->Answer(ui::vbOK);
    RunThenJudge(element, true, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(Sim().CountOf("NSR=060"), 1) << CommandLogText();
    EXPECT_FALSE(Sent("NSR=065"));
    EXPECT_EQ(Sim().CountOf("SN"), 0);
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Last().Text.find("communication error"), std::string::npos);
    EXPECT_EQ(element->Result()->Status(), 0);
    EXPECT_FALSE(TestLibrary().VerdictEntryEnabled);
}

TEST_F(PacerRun, OtherwiseRefusedRateIsAskedAgainAFewTimesThenTheRunEnds) {
    Sim().ReplyError("NSR=065", 12);
    auto element = NewAsync();
    mBoxes->Answer(ui::vbOK);
    RunThenLeave(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(Sim().CountOf("NSR=060"), 1) << CommandLogText();
    EXPECT_EQ(Sim().CountOf("NSR=065"), 4);
    EXPECT_FALSE(Sent("NSR=070"));
    EXPECT_EQ(Sim().CountOf("SN"), 0);
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Last().Text.find("NSR=065"), std::string::npos);
    EXPECT_NE(mBoxes->Last().Text.find("!0012"), std::string::npos);
}

TEST_F(PacerRun, RefusedRateThatTheAnalyzerTakesAgainGoesOn) {
    Sim().ReplyError("NSR=065", 12, 2);
    auto element = NewDemand();
    auto config = ConfigAs<CConfigPacerDem>(element);
    config->SetEndRate(70);
    RunThenJudge(element, true);
    element->Perform(mSetup);
    EXPECT_EQ(Sim().CountOf("NSR=065"), 3) << CommandLogText();
    EXPECT_TRUE(Sent("NSR=070"));
    EXPECT_EQ(ResultFrame(element)->Status(), CResultFrame::kPassed);
}

TEST_F(PacerRun, BrandOfAnotherLanguageIsNeverSentAndIsNamed) {
    auto element = NewAsync();
    ConfigAs<CConfigPacerAsync>(element)->SetBrand("Standard");
    mBoxes->Answer(ui::vbOK);
    RunThenJudge(element, true, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(CommandsFrom("IDENT"), (std::vector<std::string>{"IDENT", "IDENT", "REMOTE", "MODE=ECG", "PAINPUT=DEFIB",
                                                                "PALOAD=0050", "EXIT", "LOCAL"}))
        << CommandLogText();
    for (const auto& command : Commands()) EXPECT_FALSE(command.empty());
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Last().Text.find("\"Brand\""), std::string::npos) << mBoxes->Last().Text;
    EXPECT_EQ(element->Result()->Status(), 0);
}

TEST_F(PacerRun, StopDuringARateStepReadsTheIdentityAndOpensTheVerdict) {
    auto element = NewAsync();
    ConfigAs<CConfigPacerAsync>(element)->SetDurStep(1);  // the operator watches: the clock runs in real time
    StartThen(element, 0);
    When([this] { return Sent("NSR=065"); }, [this, element] { Click(element, Toolbar::tbStop); });
    When([this, element] { return mStarted && RunEnded(element); },
         [this, element] {
             JudgeThenLeave(element, true, Toolbar::tbNext);
         });
    element->Perform(mSetup);
    EXPECT_FALSE(Sent("NSR=070"));
    EXPECT_EQ(Sim().CountOf("SN"), 1);
    EXPECT_EQ(ResultFrame(element)->Status(), CResultFrame::kPassed);
}

TEST_F(PacerRun, PerformedElementSavesLoadsAndSavesAlike) {
    auto element = NewAsync();
    auto config = ConfigAs<CConfigPacerAsync>(element);
    config->SetEndRate(65);
    RunThenJudge(element, true);
    element->Perform(mSetup);
    auto first = tessig::CreateXmlDocument();
    first->SetDocumentElement(element->Save(first, 0));
    auto copy = NewAsync();
    auto reread = tessig::CreateXmlDocument();
    reread->LoadXml(first->Xml());
    copy->Load(reread->DocumentElement(), nullptr);
    auto second = tessig::CreateXmlDocument();
    second->SetDocumentElement(copy->Save(second, 0));
    EXPECT_EQ(second->Xml(), first->Xml());
    EXPECT_NE(first->Xml().find("PDA"), std::string::npos);
}

// Only the interactive run redraws the toolbar once it has put it back to idle.
TEST_F(PacerRun, InteractiveRunRedrawsTheToolbarWhenItEnds) {
    auto async = NewAsync();
    ConfigAs<CConfigPacerAsync>(async)->SetEndRate(60);
    struct Case {
        std::shared_ptr<tessig::ITestElement> Element;
        int32_t Refreshes;
    };
    for (const Case& c : {Case{NewInteractive(), 1}, Case{async, 0}}) {
        int32_t refreshes = -1;
        When([this, element = c.Element] { return Guide(element) && Guide(element)->Visible(); },
             [this, &refreshes, element = c.Element] {
                 int32_t before = Guide(element)->xtbToolbar()->RefreshCount();
                 Click(element, Toolbar::tbStart);  // the whole run happens inside this click
                 refreshes = Guide(element)->xtbToolbar()->RefreshCount() - before;
                 Click(element, Toolbar::tbPrevious);
             });
        c.Element->Perform(mSetup);
        EXPECT_EQ(refreshes, c.Refreshes) << c.Element->TestID();
    }
}

// A run context that fails when asked whether the element may run.
class FailingSetup : public tessig::CTestSetup {
public:
    bool CanPerform(const std::shared_ptr<tessig::ITestElement>&) override {
        throw com::Error(4711, "TestSetup", "The run context is closed.");
    }
};

// A failed Perform of the interactive test shows the error's description alone, then the box
// with its number; the ramp tests show only the second box. Nothing is left behind either way.
TEST_F(PacerRun, FailedPerformShowsTheErrorAsEachTestDoes) {
    const std::string numbered = "Error #4711\r\nThe run context is closed.";
    struct Case {
        std::shared_ptr<tessig::ITestElement> Element;
        std::vector<std::string> Boxes;
    };
    auto setup = std::make_shared<FailingSetup>();
    for (const Case& c : {Case{NewInteractive(), {"The run context is closed.", numbered}},
                          Case{NewAsync(), {numbered}}, Case{NewDemand(), {numbered}}}) {
        size_t before = mBoxes->Count();
        for (size_t i = 0; i < c.Boxes.size(); ++i) mBoxes->Answer(ui::vbOK);
        c.Element->Perform(setup);
        auto texts = BoxTexts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(before), texts.end()), c.Boxes)
            << c.Element->TestID();
        EXPECT_FALSE(Guide(c.Element)) << c.Element->TestID();
        EXPECT_EQ(mBoxes->Unanswered(), 0u);
    }
}

}  // namespace
}  // namespace vandrel::e2e
