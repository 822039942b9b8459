// Whole runs of the ECG tests judged by the operator, against the analyzer simulator on a
// pseudo-terminal through the real driver and serial layer: the operator starts, stops and
// aborts in the guide and gives the verdict in its result view.
#include <algorithm>
#include <chrono>

#include "RunFixture.h"
#include "host/IFilter.h"
#include "platform/ui/ControlCollection.h"
#include "host/CRegistry.h"
#include "host/IServiceRecord.h"
#include "host/ITestGuideConfig.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "host/XTestWizard.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Operator.h"
#include "testtypes/ecg/arrhythmia/CConfigArr.h"
#include "testtypes/ecg/noise/CConfigNoise.h"
#include "testtypes/ecg/perf/CConfigPerf.h"
#include "model/CMeasurement.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;

class EcgRun : public RunFixture {
protected:
    std::shared_ptr<tessig::ITestElement> NewEcgElement(const char* progId, int32_t testId) {
        return NewElement(progId, testId);
    }
    std::shared_ptr<tessig::ITestElement> NewArr(int32_t code, int32_t seconds) {
        auto element = NewEcgElement("TessigVandrelK40Test.CTestArr", 500);
        auto config = std::dynamic_pointer_cast<CConfigArr>(element->Configuration());
        config->SetArrType(code);
        config->SetDuration(seconds);
        return element;
    }
    std::shared_ptr<tessig::ITestElement> NewPerf(int32_t code, int32_t seconds) {
        auto element = NewEcgElement("TessigVandrelK40Test.CTestPerf", 600);
        auto config = std::dynamic_pointer_cast<CConfigPerf>(element->Configuration());
        config->SetWaveType(code);
        config->SetDuration(seconds);
        return element;
    }
    std::shared_ptr<tessig::ITestElement> NewNoise() { return NewEcgElement("TessigVandrelK40Test.CTestNoise", 1200); }
    static std::shared_ptr<CResultFrame> ResultFrameOf(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CResultFrame>(element->Result());
    }
    // The operator clicks PASS or FAIL in the result view's first row.
    void ClickVerdict(const std::shared_ptr<tessig::ITestElement>& element, bool pass) {
        auto grid = GridOf(Guide(element)->ResultViewControl());
        ASSERT_TRUE(grid);
        ui::Operator::ClickCell(grid, 1, pass ? 2 : 3);
    }
    static std::shared_ptr<ui::Grid> GridOf(const std::shared_ptr<ui::Control>& control) {
        if (!control) return nullptr;
        if (auto grid = std::dynamic_pointer_cast<ui::Grid>(control)) return grid;
        return FindIn<ui::Grid>(control->Controls());
    }
    template <class T>
    static std::shared_ptr<T> FindIn(ui::ControlCollection& controls) {
        for (auto& child : controls.Items()) {
            if (auto found = std::dynamic_pointer_cast<T>(child)) return found;
            if (auto found = FindIn<T>(child->Controls())) return found;
        }
        return nullptr;
    }
    // The guide shows the simulation's step: the analyzer accepted the run's last command.
    bool Simulating(const std::shared_ptr<tessig::ITestElement>& element) {
        auto guide = Guide(element);
        if (!guide) return false;
        auto steps = FindIn<tessig::XTestWizard>(guide->Window().Controls());
        return steps && steps->Highlighted() == std::vector<int32_t>{3, 4};
    }
    // The operator gives the verdict once the run has ended, then presses Next.
    void VerdictThenNext(const std::shared_ptr<tessig::ITestElement>& element, bool pass) {
        When([this, element] { return mStarted && RunEnded(element); },
             [this, element, pass] {
                 ClickVerdict(element, pass);
                 When([this, element] { return RunEnded(element); }, [this, element] { Click(element, Toolbar::tbNext); });
             });
    }
    // The commands of the test, from "REMOTE" on (the channel's opening comes before).
    std::vector<std::string> TestCommands() {
        auto all = Commands();
        auto first = std::find(all.begin(), all.end(), "REMOTE");
        return {first, all.end()};
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : mBoxes->Shown()) texts.push_back(box.Text);
        return texts;
    }
};

TEST_F(EcgRun, AvSequentialArrhythmiaWithAFailVerdictIsStoredWithItsServiceRecord) {
    auto element = NewArr(154, 1);
    element->Filter()->SetFlags(1);
    StartThen(element, 0);
    VerdictThenNext(element, false);
    element->Perform(mSetup);

    EXPECT_EQ(TestCommands(), (std::vector<std::string>{"REMOTE", "MODE=ECG", "ECGAMPL=1.00", "ATRPACE=1.0,+010",
                                                         "VENTPACE=1.0,+010", "TVPWAVE=AVS", "EXIT", "IDENT", "SN",
                                                         "EXIT", "LOCAL"}));
    auto result = ResultFrameOf(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kFailed);
    ASSERT_TRUE(result->ServiceRecord());
    EXPECT_EQ(result->ServiceRecord()->Code(), "F");
    EXPECT_EQ(result->ServiceRecord()->Values(), "/Fail");
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_GT(result->MTIID(), 0);

    auto document = tessig::CreateXmlDocument();
    auto stored = result->Save(document);
    auto measurement = stored->FindChild("Measurement", 0);
    ASSERT_TRUE(measurement);
    EXPECT_EQ(measurement->GetAttribute("Key"), "ARR");
    EXPECT_TRUE(stored->FindChild("ServiceRecord", 0));
    EXPECT_EQ(Sim().Simulation(), "");  // the analyzer was returned to local operation
}

TEST_F(EcgRun, NoiseRunsUntilStopAndTakesAPassVerdict) {
    auto element = NewNoise();
    auto config = std::dynamic_pointer_cast<CConfigNoise>(element->Configuration());
    config->SetLineFreq(50);
    config->SetECGWave("On");
    StartThen(element, 0);
    When([this, element] { return Sim().Simulation() == "NOISE=50,T" && Simulating(element); },
         [this, element] { Click(element, Toolbar::tbStop); });
    VerdictThenNext(element, true);
    element->Perform(mSetup);

    EXPECT_EQ(TestCommands(), (std::vector<std::string>{"REMOTE", "MODE=ECGNOISE", "NOISE=50,T", "NOISEAMPL=01.0",
                                                         "EXIT", "IDENT", "SN", "EXIT", "LOCAL"}));
    auto result = ResultFrameOf(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(mBoxes->Count(), 0u);
}

// A silent analyzer: Stop aborts the pending command, so the run ends at once instead of
// waiting out a long reply time.
TEST_F(EcgRun, StopWhileACommandWaitsOnASilentAnalyzerEndsTheRunPromptly) {
    auto registry = tessig::CreateRegistry();
    registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VANDRELK40");
    registry->SetValue("CommTimeOut", com::Variant(int32_t{120000}));
    for (bool noise : {false, true}) {
        Sim().ClearLog();
        mStarted = false;
        auto element = noise ? NewNoise() : NewArr(100, 0);
        const char* silent = noise ? "NOISE" : "MODE";
        Sim().Silence(silent);
        std::chrono::steady_clock::time_point stopped;
        StartThen(element, 0);
        When([this, silent] { return Sim().CountOf(silent) + Sim().CountOf(std::string(silent) + "=ECG") +
                                         Sim().CountOf("NOISE=60,F") > 0; },
             [this, element, &stopped] {
                 stopped = std::chrono::steady_clock::now();
                 Click(element, Toolbar::tbStop);
             });
        When([this, element] { return mStarted && RunEnded(element); },
             [this, element] { Click(element, Toolbar::tbPrevious); });
        element->Perform(mSetup);
        auto waited = std::chrono::steady_clock::now() - stopped;
        EXPECT_LT(waited, std::chrono::seconds(60)) << silent;  // far below the reply time
        EXPECT_FALSE(TestLibrary().VerdictEntryEnabled) << silent;
        EXPECT_EQ(Sim().CountOf("SN"), 0) << silent;
        EXPECT_EQ(mBoxes->Count(), 0u) << silent;
        Sim().ClearFault(silent);
    }
}

TEST_F(EcgRun, AbortDuringTheSimulationDropsTheResult) {
    auto element = NewArr(129, 0);
    mBoxes->Answer(ui::vbYes);  // the host asks whether to abort
    StartThen(element, 0);
    When([this, element] { return Simulating(element); }, [this, element] { Click(element, Toolbar::tbAbort); });
    element->Perform(mSetup);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{2}));
    EXPECT_FALSE(element->Result());
    EXPECT_TRUE(mSetup->Done().empty());
    EXPECT_EQ(Sim().CountOf("LOCAL"), 1);  // the run still unwound and closed the channel
}

TEST_F(EcgRun, NotApplicableStoresNoMeasurement) {
    for (bool noise : {false, true}) {
        auto element = noise ? NewNoise() : NewArr(100, 1);
        std::dynamic_pointer_cast<CConfigFrame>(element->Configuration())->TestGuideConfig()->SetFlags(2);
        When([this, element] { return Guide(element) && Guide(element)->Visible(); },
             [this, element] { Click(element, Toolbar::tbNA); });
        element->Perform(mSetup);
        auto result = ResultFrameOf(element);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Status(), CResultFrame::kNotApplicable);
        auto stored = result->Save(tessig::CreateXmlDocument());
        EXPECT_TRUE(stored->FindChild("Status", 0));
        EXPECT_FALSE(stored->FindChild("Measurement", 0));
    }
    EXPECT_EQ(mSetup->Done().size(), 2u);
    EXPECT_EQ(Sim().CountOf("REMOTE"), 0);
}

TEST_F(EcgRun, NoAnalyzerEndsTheRunWithoutAVerdict) {
    UnmapSimulatorPort();
    auto element = NewNoise();
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(mBoxes->Count(), 0u);
    EXPECT_FALSE(TestLibrary().VerdictEntryEnabled);
    EXPECT_TRUE(mSetup->Done().empty());
}

// A refusal with a code of the analyzer's own, and a reply that is neither "*" nor "!": the
// operator is told why the run ended, and the run takes no verdict.
TEST_F(EcgRun, ARefusedOrGarbledReplyIsExplainedAndTakesNoVerdict) {
    struct Case {
        bool Noise;
        const char* Command;
        int Code;           // -1: a garbled reply instead
        const char* Shown;  // a part of the box's text
    } cases[] = {
        {false, "TVPWAVE", 11, "error 11"},
        {true, "NOISEAMPL", 11, "error 11"},
        {false, "MODE", 3, "communication error"},
        {true, "NOISE", -1, "communication error"},
    };
    for (const auto& c : cases) {
        Sim().ClearLog();
        mStarted = false;
        mBoxes.reset();
        mBoxes = std::make_unique<ScriptedMessageBoxes>();
        mBoxes->Answer(ui::vbOK);
        if (c.Code >= 0) Sim().ReplyError(c.Command, c.Code);
        else Sim().SetReply(c.Command, "?OK");
        auto element = c.Noise ? NewNoise() : NewArr(150, 1);
        StartThen(element, 0);
        When([this, element] { return mStarted && RunEnded(element); },
             [this, element] {
                 EXPECT_FALSE(TestLibrary().VerdictEntryEnabled);
                 ClickVerdict(element, true);  // refused: the view takes no click
                 Click(element, Toolbar::tbPrevious);
             });
        element->Perform(mSetup);
        ASSERT_EQ(mBoxes->Count(), 1u) << c.Command;
        EXPECT_NE(mBoxes->Shown()[0].Text.find(c.Shown), std::string::npos) << mBoxes->Shown()[0].Text;
        EXPECT_EQ(Sim().CountOf("SN"), 0) << c.Command;  // no simulation, no identity
        EXPECT_NE(ResultFrameOf(element)->Status(), CResultFrame::kPassed) << c.Command;
        Sim().ClearFault(c.Command);
    }
}

// A code outside the arrhythmia table is refused before any command of the test is sent.
TEST_F(EcgRun, AnUnknownArrhythmiaCodeIsRefusedBeforeAnythingIsSent) {
    auto element = NewArr(109, 1);
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(Sim().CountOf("REMOTE"), 0);
    EXPECT_EQ(Sim().CountOf("SPVWAVE"), 0);
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Shown()[0].Text.find("109"), std::string::npos);
    EXPECT_TRUE(mSetup->Done().empty() || ResultFrameOf(element)->Status() == 0);
}

// Before any run the verdict cannot be given, whatever the toolbar offers.
TEST_F(EcgRun, AFreshElementTakesNoVerdictBeforeARun) {
    auto element = NewArr(100, 1);
    TestLibrary().VerdictEntryEnabled = true;  // left over from another element
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] {
             EXPECT_FALSE(TestLibrary().VerdictEntryEnabled);
             ClickVerdict(element, true);
             Click(element, Toolbar::tbPrevious);
         });
    element->Perform(mSetup);
    EXPECT_EQ(ResultFrameOf(element)->Status(), CResultFrame::kNotTested);
    EXPECT_TRUE(mSetup->Done().empty());
}

// A performed element saves, loads into a fresh element and saves again to the same bytes.
TEST_F(EcgRun, APerformedElementSavesAndLoadsByteIdentically) {
    auto element = NewArr(129, 1);
    StartThen(element, 0);
    VerdictThenNext(element, true);
    element->Perform(mSetup);
    ASSERT_EQ(ResultFrameOf(element)->Status(), CResultFrame::kPassed);
    auto document = tessig::CreateXmlDocument();
    auto config = element->Configuration()->Save(document);
    auto result = element->Result()->Save(document);
    auto root = document->CreateElement("Element");
    root->AppendChild(config);
    root->AppendChild(result);
    document->SetDocumentElement(root);
    std::string xml = document->Xml();

    auto copy = NewArr(100, 7);
    auto parsed = tessig::CreateXmlDocument();
    parsed->LoadXml(xml);
    copy->Load(parsed->DocumentElement()->FindChild("PlugInData", 0), nullptr);
    copy->Load(parsed->DocumentElement()->FindChild("ResultItem", 0), nullptr);
    auto again = tessig::CreateXmlDocument();
    auto root2 = again->CreateElement("Element");
    root2->AppendChild(copy->Configuration()->Save(again));
    root2->AppendChild(copy->Result()->Save(again));
    again->SetDocumentElement(root2);
    EXPECT_EQ(again->Xml(), xml);
}

// The performance wave: "REMOTE" first (no identity asked before), the mode, the amplitude and
// the wave; the simulation runs for its time, then the identity is read and the verdict given.
TEST_F(EcgRun, PerformanceWaveRunWithAPassOrFailVerdict) {
    for (bool pass : {true, false}) {
        Sim().ClearLog();
        mStarted = false;
        auto element = NewPerf(202, 1);
        std::dynamic_pointer_cast<CConfigPerf>(element->Configuration())->SetECGAmplitude(0.5f);
        element->Filter()->SetFlags(1);
        StartThen(element, 0);
        VerdictThenNext(element, pass);
        element->Perform(mSetup);

        EXPECT_EQ(TestCommands(), (std::vector<std::string>{"REMOTE", "MODE=ECGPERF", "ECGAMPL=0.50",
                                                             "EPFRWAVE=SQR,060,030", "EXIT", "IDENT", "SN", "EXIT",
                                                             "LOCAL"}));
        auto result = ResultFrameOf(element);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Status(), pass ? CResultFrame::kPassed : CResultFrame::kFailed);
        ASSERT_TRUE(result->ServiceRecord());
        EXPECT_EQ(result->ServiceRecord()->Code(), pass ? "" : "F");
        EXPECT_EQ(result->ServiceRecord()->Values(), pass ? "/Pass" : "/Fail");
        auto stored = result->Save(tessig::CreateXmlDocument());
        auto measurement = stored->FindChild("Measurement", 0);
        ASSERT_TRUE(measurement);
        EXPECT_EQ(measurement->GetAttribute("Key"), "PERF");
        EXPECT_EQ(mBoxes->Count(), 0u);
    }
    EXPECT_EQ(mSetup->Done().size(), 2u);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0, 0}));
}

// The operator changes the wave after the result was made: the verdict is stored under the
// wave that was simulated.
// The arrhythmia is chosen again after its result was made: the verdict of the run is stored
// under the arrhythmia that was simulated, never under the earlier one's name.
TEST_F(EcgRun, TheArrhythmiaResultNamesTheArrhythmiaOfTheRun) {
    auto element = NewArr(100, 1);
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] { Click(element, Toolbar::tbPrevious); });
    element->Perform(mSetup);  // the result is made for the coarse atrial fibrillation
    std::dynamic_pointer_cast<CConfigArr>(element->Configuration())->SetArrType(129);
    mStarted = false;
    StartThen(element, 0);
    VerdictThenNext(element, true);
    element->Perform(mSetup);
    auto result = ResultFrameOf(element);
    ASSERT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_EQ(Sim().CountOf("AFIB"), 0);
    auto measurement = std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant("ARR")));
    ASSERT_TRUE(measurement);
    EXPECT_EQ(measurement->DescriptionText(), "20432::Mono VTach");
}

TEST_F(EcgRun, ThePerformanceResultNamesTheWaveOfTheRun) {
    auto element = NewPerf(200, 1);
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] { Click(element, Toolbar::tbPrevious); });
    element->Perform(mSetup);  // the result is made for wave 200
    std::dynamic_pointer_cast<CConfigPerf>(element->Configuration())->SetWaveType(213);
    mStarted = false;
    StartThen(element, 0);
    VerdictThenNext(element, true);
    element->Perform(mSetup);
    auto result = ResultFrameOf(element);
    ASSERT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_EQ(Sim().CountOf("EPFWAVE=TRI,002"), 1);
    auto measurement = std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant(1)));
    ASSERT_TRUE(measurement);
    EXPECT_EQ(measurement->DescriptionText(), "20503::Triangle 2 Hz");
}

// A stored wave code outside the table is refused before any command of the test is sent,
// with a word to the operator; a refused wave command is explained and takes no verdict.
TEST_F(EcgRun, AnUnknownOrRefusedPerformanceWaveTakesNoVerdict) {
    auto element = NewPerf(215, 1);
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(Sim().CountOf("REMOTE"), 0);
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Shown()[0].Text.find("215"), std::string::npos);
    EXPECT_EQ(ResultFrameOf(element)->Status(), CResultFrame::kNotTested);

    for (auto [command, code, shown] : {std::tuple{"EPFWAVE", 11, "error 11"}, std::tuple{"ECGAMPL", 2, "communication error"},
                                       std::tuple{"MODE", 27, "error 27"}}) {
        Sim().ClearLog();
        mStarted = false;
        mBoxes.reset();
        mBoxes = std::make_unique<ScriptedMessageBoxes>();
        mBoxes->Answer(ui::vbOK);
        Sim().ReplyError(command, code);
        auto refused = NewPerf(210, 1);
        StartThen(refused, 0);
        When([this, refused] { return mStarted && RunEnded(refused); },
             [this, refused] {
                 EXPECT_FALSE(TestLibrary().VerdictEntryEnabled);
                 ClickVerdict(refused, true);  // refused: the view takes no click
                 Click(refused, Toolbar::tbPrevious);
             });
        refused->Perform(mSetup);
        ASSERT_EQ(mBoxes->Count(), 1u) << command;
        EXPECT_NE(mBoxes->Shown()[0].Text.find(shown), std::string::npos) << mBoxes->Shown()[0].Text;
        EXPECT_EQ(Sim().CountOf("SN"), 0) << command;
        EXPECT_NE(ResultFrameOf(refused)->Status(), CResultFrame::kPassed) << command;
        Sim().ClearFault(command);
    }
}

// Duration 0: the wave runs until Stop; the identity is read after Stop.
TEST_F(EcgRun, AnIndefinitePerformanceWaveRunsUntilStop) {
    auto element = NewPerf(214, 0);
    StartThen(element, 0);
    When([this, element] { return Sim().Simulation() == "EPFWAVE=TRI,2.500" && Simulating(element); },
         [this, element] { Click(element, Toolbar::tbStop); });
    VerdictThenNext(element, true);
    element->Perform(mSetup);
    EXPECT_EQ(TestCommands(), (std::vector<std::string>{"REMOTE", "MODE=ECGPERF", "ECGAMPL=1.00", "EPFWAVE=TRI,2.500",
                                                         "EXIT", "IDENT", "SN", "EXIT", "LOCAL"}));
    EXPECT_EQ(ResultFrameOf(element)->Status(), CResultFrame::kPassed);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
}

}  // namespace
}  // namespace vandrel::e2e
