// What the ECG tests judged by the operator conclude from a bad reply, against the analyzer
// simulator on a pseudo-terminal through the real driver and serial layer: a reply that holds no
// code, garbage and silence to the command that starts the simulation end the run not completed,
// with a word to the operator, and no verdict can be given on it, so nothing is ever passed. The
// identity read after a simulation that ran is another matter: no answer there (silence, a
// vanished line) keeps the operator's verdict.
#include <algorithm>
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
    // on the result view, then Previous (Next is offered only after a verdict).
    void Operate(const std::shared_ptr<tessig::ITestElement>& element, const EcgType& type) {
        StartThen(element, 0);
        When([this, element, &type] { return Highlighted(element) == type.SimulatingSteps; },
             [this, element] { Click(element, Toolbar::tbStop); });
        When([this, element] { return mStarted && RunEnded(element); },
             [this, element] {
                 mVerdictOpen = TestLibrary().VerdictEntryEnabled;
                 auto view = Guide(element)->ResultViewControl();
                 // The PASS cell: the pass/fail grid's second column, after the rate on 400.
                 if (auto grid = view ? FindIn<ui::Grid>(view->Controls()) : nullptr)
                     ui::Operator::ClickCell(grid, 1, grid->ColumnIndex("PASS") ? grid->ColumnIndex("PASS") : 2);
                 ui::Operator::Do([this, element] {
                     if (Guide(element)) Click(element, Toolbar::tbPrevious);
                 });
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

}  // namespace
}  // namespace vandrel::e2e
