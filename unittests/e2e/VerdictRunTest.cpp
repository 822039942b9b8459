// The operator-verdict variant of the skeleton, driven by a small test type of its own: the
// analyzer simulates for a timed step, then the operator's verdict is judged (rule J).
#include "RunFixture.h"
#include "platform/ui/MessageBoxes.h"
#include "host/IMtiList.h"
#include "host/ITestGuideConfig.h"
#include "host/IXmlElement.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "testtypes/frame/COperatorVerdictTestFrame.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;

class CConfigVerdictProbe : public CConfigFrame {
public:
    CConfigVerdictProbe() : CConfigFrame({"CConfigVerdictProbe", "", true, false}) {}
    std::string ReportRows(const std::shared_ptr<tessig::IReport>&) override { return {}; }

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override { return std::make_shared<CConfigVerdictProbe>(); }
    void CopySettingsFrom(const CConfigFrame&) override {}
    void LoadSettings(const std::shared_ptr<tessig::IXmlElement>&) override {}
    void SaveSettings(const std::shared_ptr<tessig::IXmlElement>&) override {}
};

class CResultVerdictProbe : public CResultFrame {
public:
    CResultVerdictProbe()
        : CResultFrame({"TessigVandrelK40Test.CResultVerdictProbe", "Loading", ResultTraits::HeaderForm::J}) {
        auto measurement = std::make_shared<CMeasurement>();
        measurement->Initialize("PDA", "Demand mode", "", ervText);
        Measurements().Add(measurement, "PDA");
    }
};

class CTestVerdictProbe : public COperatorVerdictTestFrame {
public:
    CTestVerdictProbe() : COperatorVerdictTestFrame(Traits()) {}
    using COperatorVerdictTestFrame::IsSimulating;
    int32_t StepMs = 200;
    bool Simulate = true;
    // A type that gives no word of its own when its set-up is not accepted.
    bool TellsWhy = true;
    static TestTraits Traits() {
        TestTraits traits;
        traits.TestID = 1400;
        traits.Source = "CTestVerdictProbe";
        return traits;
    }

protected:
    std::shared_ptr<CTestElementFrame> NewInstance() const override { return std::make_shared<CTestVerdictProbe>(); }
    std::shared_ptr<tessig::IConfigData> NewConfiguration() override { return std::make_shared<CConfigVerdictProbe>(); }
    std::shared_ptr<CResultFrame> NewResult() override { return std::make_shared<CResultVerdictProbe>(); }
    std::vector<std::string> GetInstructions() override { return {"1. Start", "2. Watch", "3. Judge"}; }
    void RunTest() override {
        std::string reply = SendCommand("REMOTE");
        if (IsAccepted(reply)) reply = SendCommand("DNSR=060");
        if (!IsAccepted(reply)) {
            if (TellsWhy) EndRunWithoutResult(reply);
            return;
        }
        if (Simulate) RunSimulationStep(StepMs);
        EndSimulationAndAllowVerdict();
    }
};

class VerdictRun : public RunFixture {
protected:
    std::shared_ptr<tessig::ITestElement> NewProbe(int32_t stepMs = 200) {
        auto probe = std::make_shared<CTestVerdictProbe>();
        probe->StepMs = stepMs;
        probe->Construct();
        return Adopt(probe);
    }
    // The operator's verdict as the pass/fail grid gives it, then the guide's event.
    void Verdict(const std::shared_ptr<tessig::ITestElement>& element, int32_t status) {
        auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
        auto measurement = result->Measurements().Find("PDA");
        measurement->SetStatus(status);
        measurement->SetValue(com::Variant(status == 1 ? "Pass" : "Fail"));
        std::dynamic_pointer_cast<CTestElementFrame>(element)->ItemClicked(false);
    }
};

TEST_F(VerdictRun, OperatorsVerdictAfterTheSimulationIsJudgedAndReported) {
    auto element = NewProbe();
    StartThen(element, 0);
    When([this, element] { return mStarted && RunEnded(element); },
         [this, element] {
             EXPECT_TRUE(TestLibrary().VerdictEntryEnabled);
             Verdict(element, 2);
             When([this, element] { return RunEnded(element); }, [this, element] { Click(element, Toolbar::tbNext); });
         });
    element->Perform(mSetup);

    auto result = element->Result();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kFailed);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(Sim().CountOf("DNSR=060"), 1);
    EXPECT_EQ(Sim().CountOf("SN"), 1);  // the identity is read once the simulation has ended
    EXPECT_TRUE(element->GetMeasurementList().IsEmpty());
}

TEST_F(VerdictRun, NotApplicableClearsTheVerdict) {
    auto element = NewProbe();
    std::dynamic_pointer_cast<CConfigFrame>(element->Configuration())->TestGuideConfig()->SetFlags(2);
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] { Click(element, Toolbar::tbNA); });
    element->Perform(mSetup);
    auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kNotApplicable);
    EXPECT_EQ(result->Measurements().Find("PDA")->Status(), 0);
    EXPECT_EQ(mSetup->Done().size(), 1u);
}

// A run that never simulated opens no verdict entry and asks no identity.
TEST_F(VerdictRun, NoVerdictEntryWithoutASimulation) {
    auto element = NewProbe();
    std::dynamic_pointer_cast<CTestVerdictProbe>(element)->Simulate = false;
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_FALSE(TestLibrary().VerdictEntryEnabled);
    EXPECT_EQ(Sim().CountOf("SN"), 0);
}

// A simulation that runs until Stop: Stop ends the step and the verdict may follow.
TEST_F(VerdictRun, StopEndsTheSimulationStep) {
    auto element = NewProbe(20000);
    StartThen(element, 0);
    // Stop once the step runs: a Stop while "DNSR=060" still waits for its reply ends a run that
    // never simulated, which rightly opens no verdict entry.
    auto probe = std::dynamic_pointer_cast<CTestVerdictProbe>(element);
    When([probe] { return probe->IsSimulating(); }, [this, element] { Click(element, Toolbar::tbStop); });
    When([this, element] { return mStarted && RunEnded(element); },
         [this, element] { Click(element, Toolbar::tbPrevious); });
    element->Perform(mSetup);
    EXPECT_EQ(Sim().CountOf("SN"), 1);
    EXPECT_TRUE(TestLibrary().VerdictEntryEnabled);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{1}));
}

// A set-up that ended on a bad reply of which the type said nothing: the frame tells the
// operator why the run ended (the analyzer's own code, else the communication error), and no
// verdict can be taken.
TEST_F(VerdictRun, ARunEndingOnABadReplyAlwaysSaysWhy) {
    GiveUpOnSilenceSoon();
    struct Case {
        const char* What;
        int Code;           // an error reply's code; -1: garbage, -2: silence
        const char* Shown;  // a part of the box's text
    } cases[] = {
        {"a code of the analyzer's own", 7, "error 7"},
        {"a communication error", 3, "communication error"},
        {"garbage", -1, "communication error"},
        {"silence", -2, "communication error"},
    };
    for (const auto& c : cases) {
        Sim().ClearFaults();
        mStarted = false;
        mBoxes.reset();
        mBoxes = std::make_unique<ScriptedMessageBoxes>();
        mBoxes->Answer(ui::vbOK);
        if (c.Code >= 0) Sim().ReplyError("DNSR", c.Code);
        else if (c.Code == -1) Sim().SetReply("DNSR", "?OK");
        else Sim().Silence("DNSR");
        auto element = NewProbe();
        std::dynamic_pointer_cast<CTestVerdictProbe>(element)->TellsWhy = false;
        StartThen(element, Toolbar::tbPrevious);
        element->Perform(mSetup);
        ASSERT_EQ(mBoxes->Count(), 1u) << c.What;
        EXPECT_NE(mBoxes->Shown()[0].Text.find(c.Shown), std::string::npos) << mBoxes->Shown()[0].Text;
        EXPECT_FALSE(TestLibrary().VerdictEntryEnabled) << c.What;
    }
}

// The analyzer does not answer the closing identity questions (silent, or later than the reply
// time), whether the step ran out or the operator stopped it: the identity read's failure is
// ignored, so the operator still judges what was simulated, and the verdict completes the
// element, only without an analyzer record.
TEST_F(VerdictRun, AnIdentityReadWithoutAnswerKeepsTheVerdict) {
    GiveUpOnSilenceSoon();
    // The late reply comes after the run has ended: it is the last case, so that no later run
    // reads it as its own.
    const struct {
        bool late, stopped;
    } cases[] = {{false, false}, {false, true}, {true, false}};
    for (const auto [late, stopped] : cases) {
        std::string what = std::string(late ? "late" : "silent") + (stopped ? ", stopped" : ", timed out");
        Sim().ClearFaults();
        Sim().ClearLog();
        if (late) Sim().DelayReply("EXIT", 1500, 1);
        else Sim().Silence("EXIT");
        mStarted = false;
        NewRunContext();
        mBoxes.reset();
        mBoxes = std::make_unique<ScriptedMessageBoxes>();
        auto element = NewProbe(stopped ? 20000 : 100);
        auto probe = std::dynamic_pointer_cast<CTestVerdictProbe>(element);
        StartThen(element, 0);
        if (stopped)
            When([probe] { return probe->IsSimulating(); }, [this, element] { Click(element, Toolbar::tbStop); });
        bool verdictOpen = false;
        When([this, element] { return mStarted && RunEnded(element); },
             [this, element, &verdictOpen] {
                 verdictOpen = TestLibrary().VerdictEntryEnabled;
                 if (verdictOpen) Verdict(element, 1);
                 Click(element, Toolbar::tbNext);
             });
        element->Perform(mSetup);
        EXPECT_TRUE(verdictOpen) << what;
        EXPECT_EQ(mBoxes->Count(), 0u) << what;
        ASSERT_TRUE(element->Result()) << what;
        EXPECT_EQ(element->Result()->Status(), CResultFrame::kPassed) << what;
        EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0})) << what;
        EXPECT_EQ(mSetup->Done().size(), 1u) << what;
        EXPECT_EQ(Sim().CountOf("SN"), 0) << what;       // who the analyzer is stays unknown
        EXPECT_EQ(mSetup->MtiList()->Count(), 0) << what;  // and no analyzer is recorded
        EXPECT_EQ(Sim().CountOf("LOCAL"), 1) << what;    // the channel was still closed
    }
}

}  // namespace
}  // namespace vandrel::e2e
