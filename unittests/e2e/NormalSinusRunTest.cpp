// Whole runs of the normal-sinus test against the analyzer simulator on a pseudo-terminal,
// through the real driver and serial layer: the operator starts and stops in the guide, types
// the heart rate that the monitor shows into the result view and gives the verdict there.
#include <algorithm>

#include "RunFixture.h"
#include "host/IFilter.h"
#include "host/ILimitData.h"
#include "host/ITestGuideConfig.h"
#include "platform/ui/ControlCollection.h"
#include "host/IMeasurement.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/IServiceRecord.h"
#include "host/IToolbarItem.h"
#include "host/IToolbarStatus.h"
#include "host/Services.h"
#include "host/XTestWizard.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Operator.h"
#include "platform/ui/TextBox.h"
#include "testtypes/ecg/nsw/CConfigNSW.h"
#include "testtypes/ecg/nsw/XNSWTestResult.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;

class NormalSinusRun : public RunFixture {
protected:
    // Duration 0: the rhythm runs until the operator stops it, so no run waits out a timer.
    std::shared_ptr<tessig::ITestElement> NewNSW(int32_t rate, int32_t seconds = 0) {
        auto element = NewElement("TessigVandrelK40Test.CTestNSW", 400);
        auto config = std::dynamic_pointer_cast<CConfigNSW>(element->Configuration());
        config->SetRate(rate);
        config->SetDuration(seconds);
        return element;
    }
    std::shared_ptr<XNSWTestResult> View(const std::shared_ptr<tessig::ITestElement>& element) {
        auto guide = Guide(element);
        return guide ? std::dynamic_pointer_cast<XNSWTestResult>(guide->ResultViewControl()) : nullptr;
    }
    static std::shared_ptr<CResultFrame> ResultOf(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CResultFrame>(element->Result());
    }
    static std::shared_ptr<CMeasurement> Rate(const std::shared_ptr<tessig::ITestElement>& element) {
        auto result = ResultOf(element);
        return result ? std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant("ECGM"))) : nullptr;
    }
    // The operator types into the rate box and clicks PASS or FAIL (posted, as real acts).
    void TypeAndClick(const std::shared_ptr<tessig::ITestElement>& element, const std::string& rate, bool pass) {
        auto view = View(element);
        ASSERT_TRUE(view);
        ui::Operator::Type(view->RateBox(), rate);
        ui::Operator::ClickCell(view->Grid(), 1, pass ? XNSWTestResult::kPassColumn : XNSWTestResult::kFailColumn);
    }
    // The guide shows the simulation's step and the analyzer simulates the rhythm.
    bool Simulating(const std::shared_ptr<tessig::ITestElement>& element, const std::string& rhythm) {
        auto guide = Guide(element);
        if (!guide || Sim().Simulation() != rhythm) return false;
        auto steps = FindIn<tessig::XTestWizard>(guide->Window().Controls());
        return steps && steps->Highlighted() == std::vector<int32_t>{3, 4};
    }
    template <class T>
    static std::shared_ptr<T> FindIn(ui::ControlCollection& controls) {
        for (auto& child : controls.Items()) {
            if (auto found = std::dynamic_pointer_cast<T>(child)) return found;
            if (auto found = FindIn<T>(child->Controls())) return found;
        }
        return nullptr;
    }
    std::vector<std::string> TestCommands() {
        auto all = Commands();
        auto first = std::find(all.begin(), all.end(), "REMOTE");
        return {first, all.end()};
    }
    int32_t ToolbarStatus(const std::shared_ptr<tessig::ITestElement>& element) {
        return Guide(element)->xtbToolbar()->Status()->Status();
    }
    bool NextEnabled(const std::shared_ptr<tessig::ITestElement>& element) {
        return Guide(element)->xtbToolbar()->Item(Toolbar::tbNext)->Enabled();
    }
};

TEST_F(NormalSinusRun, TheOperatorTypes72AndPassesItWithinTheStandardsRange) {
    auto element = NewNSW(72);
    SelectStandard(element, "ECGM", 100, 60);
    StartThen(element, 0);
    When([this, element] { return Simulating(element, "NSR=072"); }, [this, element] { Click(element, Toolbar::tbStop); });
    When([this, element] { return mStarted && RunEnded(element); },
         [this, element] {
             EXPECT_TRUE(TestLibrary().VerdictEntryEnabled);
             TypeAndClick(element, "72", true);
             When([element] { return ResultOf(element)->Status() == CResultFrame::kPassed; },
                  [this, element] { Click(element, Toolbar::tbNext); });
         });
    element->Perform(mSetup);

    EXPECT_EQ(TestCommands(), (std::vector<std::string>{"REMOTE", "MODE=ECG", "ECGAMPL=1.00", "NSR=072", "EXIT",
                                                         "IDENT", "SN", "EXIT", "LOCAL"}));
    auto result = ResultOf(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_GT(result->MTIID(), 0);
    EXPECT_EQ(mBoxes->Count(), 0u);

    auto stored = result->Save(tessig::CreateXmlDocument());
    auto measurement = stored->FindChild("Measurement", 0);
    ASSERT_TRUE(measurement);
    EXPECT_EQ(measurement->GetAttribute("Key"), "ECGM");
    EXPECT_EQ(measurement->FindChild("Unit", 0)->Text(), "BPM");
    EXPECT_EQ(measurement->FindChild("Value", 0)->Text(), "72");
    auto loaded = std::make_shared<CMeasurement>();
    loaded->Load(measurement, nullptr);
    EXPECT_EQ(loaded->Status(), 1);
    EXPECT_EQ(loaded->Value().ToDouble(), 72.0);
    EXPECT_EQ(Sim().Simulation(), "");  // the analyzer was returned to local operation
}

// A rate outside the range fails whichever column is clicked; editing the rate withdraws the
// verdict (the toolbar shows "not tested", the result holds none and Next waits for a new
// verdict), and the next click judges the new rate and offers Next again. What is stored is the
// last verdict on the rate shown.
TEST_F(NormalSinusRun, AnEditedRateWithdrawsTheVerdictUntilTheNextClick) {
    auto element = NewNSW(120);
    element->Filter()->SetFlags(1);
    SelectStandard(element, "ECGM", 100, 60);
    StartThen(element, 0);
    When([this, element] { return Simulating(element, "NSR=120"); }, [this, element] { Click(element, Toolbar::tbStop); });
    When([this, element] { return mStarted && RunEnded(element); }, [this, element] {
        TypeAndClick(element, "120", true);
        When([element] { return ResultOf(element)->Status() == CResultFrame::kFailed; }, [this, element] {
            EXPECT_EQ(Rate(element)->Value().ToDouble(), 120.0);
            EXPECT_EQ(ToolbarStatus(element), 2);
            EXPECT_TRUE(NextEnabled(element));
            ui::Operator::Type(View(element)->RateBox(), "9");
            When([element] { return ResultOf(element)->Status() == CResultFrame::kNotTested; }, [this, element] {
                EXPECT_EQ(ToolbarStatus(element), 0);
                EXPECT_EQ(Rate(element)->Status(), 0);
                EXPECT_FALSE(TestLibrary().VerdictCleared);  // the guide took it
                EXPECT_FALSE(NextEnabled(element));
                // A Next now would complete the element with no verdict: it does nothing.
                Click(element, Toolbar::tbNext);
                EXPECT_TRUE(Guide(element) && Guide(element)->Visible());
                TypeAndClick(element, "99", true);
                When([element] { return ResultOf(element)->Status() == CResultFrame::kPassed; }, [this, element] {
                    EXPECT_TRUE(NextEnabled(element));
                    Click(element, Toolbar::tbNext);
                });
            });
        });
    });
    element->Perform(mSetup);
    auto result = ResultOf(element);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_EQ(Rate(element)->Value().ToDouble(), 99.0);
    ASSERT_TRUE(result->ServiceRecord());
    EXPECT_EQ(result->ServiceRecord()->Code(), "");
    EXPECT_EQ(mSetup->Done().size(), 1u);
}

// A refused set-up command ends the run with a word to the operator: no rhythm is simulated,
// no identity read, and no verdict can be given, not even on a refused rate command.
TEST_F(NormalSinusRun, ARefusedSetUpTakesNoVerdict) {
    struct Case {
        const char* Command;
        int Code;           // -1: a garbled reply instead
        const char* Shown;  // a part of the box's text
    } cases[] = {
        {"NSR", 11, "error 11"},
        {"NSR", 2, "communication error"},
        {"ECGAMPL", 1, "communication error"},
        {"MODE", -1, "communication error"},
    };
    for (const auto& c : cases) {
        Sim().ClearLog();
        mStarted = false;
        mBoxes.reset();  // its responder goes before the next one's comes
        mBoxes = std::make_unique<ScriptedMessageBoxes>();
        mBoxes->Answer(ui::vbOK);
        if (c.Code >= 0) Sim().ReplyError(c.Command, c.Code);
        else Sim().SetReply(c.Command, "?OK");
        auto element = NewNSW(72);
        StartThen(element, 0);
        When([this, element] { return mStarted && RunEnded(element); },
             [this, element] {
                 EXPECT_FALSE(TestLibrary().VerdictEntryEnabled);
                 EXPECT_FALSE(View(element)->RateBox()->Visible());
                 TypeAndClick(element, "72", true);  // refused: the view takes no verdict
                 Click(element, Toolbar::tbPrevious);
             });
        element->Perform(mSetup);
        ASSERT_EQ(mBoxes->Count(), 1u) << c.Command;
        EXPECT_NE(mBoxes->Shown()[0].Text.find(c.Shown), std::string::npos) << mBoxes->Shown()[0].Text;
        EXPECT_EQ(Sim().CountOf("SN"), 0) << c.Command;
        EXPECT_EQ(ResultOf(element)->Status(), CResultFrame::kNotTested) << c.Command;
        EXPECT_EQ(Sim().CountOf("LOCAL"), 1) << c.Command;
        Sim().ClearFault(c.Command);
    }
}

TEST_F(NormalSinusRun, AbortDuringTheSimulationDropsTheResult) {
    auto element = NewNSW(60);
    mBoxes->Answer(ui::vbYes);  // the host asks whether to abort
    StartThen(element, 0);
    When([this, element] { return Simulating(element, "NSR=060"); }, [this, element] { Click(element, Toolbar::tbAbort); });
    element->Perform(mSetup);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{2}));
    EXPECT_FALSE(element->Result());
    EXPECT_TRUE(mSetup->Done().empty());
    EXPECT_EQ(Sim().CountOf("LOCAL"), 1);
}

// N/A without a run, and a fresh element that takes no verdict before its first run, also when
// verdict entry was left open by another element.
TEST_F(NormalSinusRun, WithoutARunOnlyNotApplicableIsStored) {
    auto fresh = NewNSW(72);
    TestLibrary().VerdictEntryEnabled = true;
    When([this, fresh] { return Guide(fresh) && Guide(fresh)->Visible(); },
         [this, fresh] {
             EXPECT_FALSE(TestLibrary().VerdictEntryEnabled);
             TypeAndClick(fresh, "72", true);
             Click(fresh, Toolbar::tbPrevious);
         });
    fresh->Perform(mSetup);
    EXPECT_EQ(ResultOf(fresh)->Status(), CResultFrame::kNotTested);
    EXPECT_EQ(Rate(fresh)->Status(), 0);

    auto element = NewNSW(72);
    std::dynamic_pointer_cast<CConfigFrame>(element->Configuration())->TestGuideConfig()->SetFlags(2);
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] { Click(element, Toolbar::tbNA); });
    element->Perform(mSetup);
    auto result = ResultOf(element);
    EXPECT_EQ(result->Status(), CResultFrame::kNotApplicable);
    auto stored = result->Save(tessig::CreateXmlDocument());
    EXPECT_TRUE(stored->FindChild("Status", 0));
    EXPECT_FALSE(stored->FindChild("Measurement", 0));
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(Sim().CountOf("REMOTE"), 0);
}

TEST_F(NormalSinusRun, NoAnalyzerEndsTheRunWithoutAVerdict) {
    UnmapSimulatorPort();
    auto element = NewNSW(72);
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(mBoxes->Count(), 0u);
    EXPECT_FALSE(TestLibrary().VerdictEntryEnabled);
    EXPECT_TRUE(mSetup->Done().empty());
}

// A performed element saves, loads into a fresh element and saves again to the same bytes.
TEST_F(NormalSinusRun, APerformedElementSavesAndLoadsByteIdentically) {
    auto element = NewNSW(85);
    StartThen(element, 0);
    When([this, element] { return Simulating(element, "NSR=085"); }, [this, element] { Click(element, Toolbar::tbStop); });
    When([this, element] { return mStarted && RunEnded(element); }, [this, element] {
        TypeAndClick(element, "84", false);
        When([element] { return ResultOf(element)->Status() == CResultFrame::kFailed; },
             [this, element] { Click(element, Toolbar::tbNext); });
    });
    element->Perform(mSetup);
    ASSERT_EQ(ResultOf(element)->Status(), CResultFrame::kFailed);
    auto document = tessig::CreateXmlDocument();
    auto root = document->CreateElement("Element");
    root->AppendChild(element->Configuration()->Save(document));
    root->AppendChild(element->Result()->Save(document));
    document->SetDocumentElement(root);
    std::string xml = document->Xml();

    auto copy = NewNSW(30);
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
    EXPECT_EQ(Rate(copy)->Value().ToDouble(), 84.0);
}

}  // namespace
}  // namespace vandrel::e2e
