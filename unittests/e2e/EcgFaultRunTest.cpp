// What the ECG tests judged by the operator conclude from a bad reply, against the analyzer
// simulator on a pseudo-terminal through the real driver and serial layer: a reply that holds no
// code, garbage and silence to the command that starts the simulation end the run not completed,
// with a word to the operator, and no verdict can be given on it, so nothing is ever passed; so
// does a line that vanishes while the analyzer simulates, as soon as it vanishes. The identity
// read after a simulation that ran with its line present is another matter: no answer there
// (silence, a line that vanishes at that read) keeps the operator's verdict.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "host/XTestWizard.h"
#include "host/XTgToolbar.h"
#include "model/TestLibraryState.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Operator.h"
#include "testtypes/ecg/common/CConfigEcgFrame.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;

struct EcgType {
    const char* Name;
    const char* ProgId;
    int32_t TestId;
    const char* LastSetUp;                // the command whose acceptance starts the simulation
    std::vector<int32_t> SimulatingSteps;  // the steps the guide highlights while it simulates
};

const EcgType kTypes[] = {
    {"normal sinus", "TessigVandrelK40Test.CTestNSW", 400, "NSR", {3, 4}},
    {"arrhythmia", "TessigVandrelK40Test.CTestArr", 500, "AFIB", {3, 4}},
    {"performance wave", "TessigVandrelK40Test.CTestPerf", 600, "EPFWAVE", {3, 4}},
    {"R-wave detection", "TessigVandrelK40Test.CTestECGR", 700, "EPFRWAVE", {4, 5}},
    {"noise immunity", "TessigVandrelK40Test.CTestNoise", 1200, "NOISEAMPL", {3, 4}},
};

enum class Fault { NoCode, Garbage, Silence };

struct FaultCase {
    const char* Name;
    Fault Kind;
};

const FaultCase kFaults[] = {
    {"an error reply without a code", Fault::NoCode},
    {"garbage", Fault::Garbage},
    {"silence", Fault::Silence},
};

class EcgFaultRun : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The tests wait on no real reply time.
        GiveUpOnSilenceSoon();
    }
    std::shared_ptr<tessig::ITestElement> NewOf(const EcgType& type) {
        auto element = NewElement(type.ProgId, type.TestId);
        // Every simulation runs until Stop, so that no test waits out a simulation time.
        if (auto duration = std::dynamic_pointer_cast<IEcgDuration>(element->Configuration())) duration->SetDuration(0);
        return element;
    }
    std::vector<int32_t> Highlighted(const std::shared_ptr<tessig::ITestElement>& element) {
        auto guide = Guide(element);
        if (!guide) return {};
        auto steps = FindIn<tessig::XTestWizard>(guide->Window().Controls());
        return steps ? steps->Highlighted() : std::vector<int32_t>{};
    }
    template <class T>
    static std::shared_ptr<T> FindIn(ui::ControlCollection& controls) {
        for (auto& child : controls.Items()) {
            if (auto found = std::dynamic_pointer_cast<T>(child)) return found;
            if (auto found = FindIn<T>(child->Controls())) return found;
        }
        return nullptr;
    }
    // The operator: Start; Stop once the simulation runs; once the run has ended a PASS click
    // on the result view, then Previous.
    void Operate(const std::shared_ptr<tessig::ITestElement>& element, const EcgType& type) {
        StartThen(element, 0);
        When([this, element, &type] { return Highlighted(element) == type.SimulatingSteps; },
             [this, element] { Click(element, Toolbar::tbStop); });
        When([this, element] { return mStarted && RunEnded(element); }, [this, element] { PassThenPrevious(element); });
    }
    // The run has ended: notes whether the verdict entry is open, clicks PASS on the result view
    // and then Previous (Next is offered only after a verdict).
    void PassThenPrevious(const std::shared_ptr<tessig::ITestElement>& element) {
        mVerdictOpen = TestLibrary().VerdictEntryEnabled;
        auto view = Guide(element)->ResultViewControl();
        // The PASS cell: the pass/fail grid's second column, after the rate on 400.
        if (auto grid = view ? FindIn<ui::Grid>(view->Controls()) : nullptr)
            ui::Operator::ClickCell(grid, 1, grid->ColumnIndex("PASS") ? grid->ColumnIndex("PASS") : 2);
        ui::Operator::Do([this, element] {
            if (Guide(element)) Click(element, Toolbar::tbPrevious);
        });
    }
    void NextCase(bool boxExpected = true) {
        Sim().ClearFaults();
        Sim().ClearLog();
        mStarted = false;
        mVerdictOpen = false;
        mBoxes.reset();
        mBoxes = std::make_unique<ScriptedMessageBoxes>();
        if (boxExpected) mBoxes->Answer(ui::vbOK);
    }
    std::string BoxTexts() const {
        std::string texts;
        for (const auto& box : mBoxes->Shown()) texts += box.Text + "\n";
        return texts;
    }

    // The operator of a run that ends by itself: Start; once the run has ended, a PASS click on
    // the result view, then Previous. Returns when the run ended. Should the run never end by
    // itself, Stop ends it after a long while, so that the test fails instead of hanging.
    std::optional<std::chrono::steady_clock::time_point> PerformUntilTheRunEnds(
        const std::shared_ptr<tessig::ITestElement>& element) {
        using Clock = std::chrono::steady_clock;
        std::optional<Clock::time_point> ended;
        Clock::time_point started = Clock::now();
        StartThen(element, 0);
        When([this, element] { return mStarted && RunEnded(element); },
             [this, element, &ended] {
                 ended = Clock::now();
                 PassThenPrevious(element);
             });
        When([this, element, started] { return Clock::now() - started > std::chrono::seconds(20) && !RunEnded(element); },
             [this, element] { Click(element, Toolbar::tbStop); });
        element->Perform(mSetup);
        return ended;
    }

    // How long after the analyzer accepted the simulation its line is closed.
    static constexpr int kLossAfterMs = 300;
    bool mVerdictOpen = false;
};

// Every bad reply to the command that starts the simulation: the run is not completed, the operator is told, no verdict is taken and nothing passes.
TEST_F(EcgFaultRun, EveryBadReplyEndsTheRunNotCompletedAndNeverPassed) {
    for (const auto& type : kTypes) {
        for (const auto& fault : kFaults) {
            NextCase();
            switch (fault.Kind) {
                case Fault::NoCode: Sim().SetReply(type.LastSetUp, "!"); break;
                case Fault::Garbage: Sim().SetReply(type.LastSetUp, "?OK"); break;
                case Fault::Silence: Sim().Silence(type.LastSetUp); break;
            }
            auto element = NewOf(type);
            Operate(element, type);
            element->Perform(mSetup);

            std::string what = std::string(type.Name) + ", " + fault.Name;
            EXPECT_FALSE(mVerdictOpen) << what;
            EXPECT_NE(BoxTexts().find("communication error"), std::string::npos) << what << ": " << BoxTexts();
            auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
            ASSERT_TRUE(result) << what;
            EXPECT_EQ(result->Status(), CResultFrame::kNotTested) << what;
            EXPECT_EQ(Sim().CountOf("SN"), 0) << what;  // no identity of a run that was not completed
            EXPECT_EQ(Sim().CountOf("LOCAL"), 1) << what;  // the channel was still closed
        }
    }
}

// The simulation ran, and then the analyzer does not answer the identity read that closes the
// run: it fell silent, or its line vanished while the signal was simulated. What the operator
// watched is judged all the same; the result only names no analyzer.
TEST_F(EcgFaultRun, AnUnansweredIdentityReadKeepsTheVerdict) {
    for (const auto& type : kTypes) {
        NextCase(false);
        Sim().Silence("EXIT");
        auto element = NewOf(type);
        Operate(element, type);
        element->Perform(mSetup);

        EXPECT_TRUE(mVerdictOpen) << type.Name;
        EXPECT_EQ(BoxTexts(), "") << type.Name;
        auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
        ASSERT_TRUE(result) << type.Name;
        EXPECT_EQ(result->Status(), CResultFrame::kPassed) << type.Name;
        EXPECT_EQ(Sim().CountOf("SN"), 0) << type.Name;
        EXPECT_EQ(Sim().CountOf("LOCAL"), 1) << type.Name;
    }
}

TEST_F(EcgFaultRun, AVanishedLineDuringTheSimulationKeepsTheVerdict) {
    const EcgType& type = kTypes[1];  // the arrhythmia
    NextCase();
    Sim().CloseMidReply("EXIT");
    auto element = NewOf(type);
    Operate(element, type);
    element->Perform(mSetup);

    EXPECT_TRUE(mVerdictOpen);
    EXPECT_EQ(BoxTexts().find("communication error"), std::string::npos) << BoxTexts();
    auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_EQ(Sim().CountOf("SN"), 0);
}

// The line vanishes while the analyzer simulates, a moment after it accepted the command that
// starts the simulation (each simulation would run until Stop): the run ends at once, not
// completed. The operator sees the "no longer available" box once, no verdict entry opens, so the
// click on PASS takes none, and nothing is judged or identified.
TEST_F(EcgFaultRun, AVanishedLineDuringTheSimulationTakesNoVerdict) {
    for (const auto& type : kTypes) {
        ReconnectSimulator();  // the last case closed the line
        NextCase();
        Sim().HangUpAfter(type.LastSetUp, kLossAfterMs);
        auto element = NewOf(type);
        auto ended = PerformUntilTheRunEnds(element);

        std::string what = type.Name;
        auto lost = Sim().LineClosedAt();
        ASSERT_TRUE(lost) << what << ": the line was never closed; " << CommandLogText();
        ASSERT_TRUE(ended) << what;
        EXPECT_LT(*ended - *lost, std::chrono::seconds(1)) << what;
        EXPECT_FALSE(mVerdictOpen) << what;
        std::string boxes = BoxTexts();
        size_t first = boxes.find("no longer available");
        EXPECT_NE(first, std::string::npos) << what << ": " << boxes;
        EXPECT_EQ(boxes.find("no longer available", first + 1), std::string::npos) << what << ": " << boxes;
        auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
        ASSERT_TRUE(result) << what;
        EXPECT_EQ(result->Status(), CResultFrame::kNotTested) << what;
        EXPECT_EQ(Sim().CountOf("EXIT"), 0) << what;
        EXPECT_EQ(Sim().CountOf("SN"), 0) << what;
    }
}

// The same on the connector's wireless link: the analyzer closes the link while the noise is
// simulated. The end of the stream ends the run at once, and it takes no verdict.
TEST_F(EcgFaultRun, AWirelessLinkLostDuringTheSimulationTakesNoVerdict) {
    const EcgType& type = kTypes[4];  // the noise, which runs until Stop
    UnmapSimulatorPort();
    auto& wireless = StartConnectorSimulator();
    wireless.HangUpAfter(type.LastSetUp, kLossAfterMs);
    NextCase(false);
    auto element = NewOf(type);
    auto ended = PerformUntilTheRunEnds(element);

    auto lost = wireless.LineClosedAt();
    ASSERT_TRUE(lost) << "the link was never closed";
    ASSERT_TRUE(ended);
    EXPECT_LT(*ended - *lost, std::chrono::seconds(1));
    EXPECT_FALSE(mVerdictOpen);
    auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kNotTested);
    EXPECT_EQ(wireless.CountOf("SN"), 0);
}

}  // namespace
}  // namespace vandrel::e2e
