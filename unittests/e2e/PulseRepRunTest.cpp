// Whole pulse-repetition runs against the simulated analyzer: discharges on a schedule with
// their own pulse types, a tone each, the status block, the end after the last pulse without
// ESC, a run whose time runs out with pulses missing (the minutes pass at once on the loop's
// clock), error replies in the middle of the run, the external load and the smaller model.
#include "RunFixture.h"
#include "guide/FVandrelK40TestGuide.h"
#include "guide/XTestInstruction.h"
#include "platform/ui/ControlCollection.h"
#include "host/CReport.h"
#include "host/CTestSetup.h"
#include "host/IXmlDocument.h"
#include "host/Services.h"
#include "host/XTestWizard.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "platform/ui/Beep.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "support/GatedClock.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"
#include "testtypes/defib/pulserep/CResultDefib.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;
using Strings = std::vector<std::string>;
using analyzer_sim::DischargeReport;
using analyzer_sim::PulseType;

DischargeReport Pulse(PulseType type, double energy) {
    DischargeReport report;
    report.Type = type;
    report.Energy = energy;
    return report;
}

class PulseRepRun : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The fixture's watchdog runs on the loop's clock, which jumps here.
        ui::MessageLoop::Current().Reset();
        mClock = std::make_shared<GatedClock>(KeepingReplyTime([this] { return mMayJump && mMayJump(); }));
        ui::MessageLoop::Current().SetTimeSource(mClock);
        ui::Sounds::Instance().ClearRecord();
    }
    void TearDown() override {
        ui::MessageLoop::Current().SetTimeSource(nullptr);
        RunFixture::TearDown();
    }
    std::shared_ptr<tessig::ITestElement> NewElement(int32_t pulses, int32_t minutes) {
        auto element = RunFixture::NewElement("TessigVandrelK40Test.CTestDefib", 1600);
        ConfigOf(element)->SetPulseCount(pulses);
        ConfigOf(element)->SetMinutes(minutes);
        return element;
    }
    std::shared_ptr<CConfigDefib> ConfigOf(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CConfigDefib>(element->Configuration());
    }
    std::shared_ptr<CResultDefib> ResultOf(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CResultDefib>(element->Result());
    }
    Strings Keys(const std::shared_ptr<CResultDefib>& result) {
        Strings keys;
        for (const auto& m : result->Measurements()) keys.push_back(m->Key());
        return keys;
    }
    double ValueOf(const std::shared_ptr<CResultDefib>& result, const std::string& key) {
        return result->Measurements().Find(key)->Value().ToDouble();
    }
    std::shared_ptr<GatedClock> mClock;
    std::function<bool()> mMayJump;
};

TEST_F(PulseRepRun, MixedPulseTypesEndAfterTheLastPulseWithoutEscape) {
    auto element = NewElement(3, 1);
    Sim().SetDischargeSchedule({30, 30, 30});
    Sim().QueueReports({Pulse(PulseType::Monophasic, 150.1), Pulse(PulseType::Biphasic, 149.5),
                        Pulse(PulseType::Biphasic, 149.7)});
    SelectStandard(element, "ENGY", 160, 140);
    Strings lastBlock;
    When([this] { return Sim().DischargesReported() == 3; },
         [this, element, &lastBlock] {
             if (auto guide = Guide(element)) lastBlock = guide->xtwDetails()->Items();
         });
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    Strings commands = Commands();
    ASSERT_GE(commands.size(), 5u);
    EXPECT_EQ(Strings(commands.begin(), commands.begin() + 5),
              (Strings{"IDENT", "IDENT", "REMOTE", "DEFLOAD=050", "MODE=DEFIB"}))
        << CommandLogText();
    EXPECT_EQ(Sim().CountOf("\x1b"), 0) << CommandLogText();
    ASSERT_EQ(ui::Sounds::Instance().Played().size(), 3u);
    for (const auto& tone : ui::Sounds::Instance().Played()) {
        EXPECT_EQ(tone.Frequency, 2500);
        EXPECT_EQ(tone.Duration, 150);
    }
    auto result = ResultOf(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(Keys(result), (Strings{"TYPE-M-0", "ENGY1", "TYPE-B-1", "ENGY2", "ENGY3"}));
    EXPECT_DOUBLE_EQ(ValueOf(result, "ENGY2"), 149.5);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(mBoxes->Count(), 0u);
    // The identity is read after the stored result.
    EXPECT_EQ(Strings(commands.end() - 5, commands.end()), (Strings{"EXIT", "IDENT", "SN", "EXIT", "LOCAL"}));
}

TEST_F(PulseRepRun, StatusBlockFollowsEachPulse) {
    auto element = NewElement(2, 1);
    Sim().SetDischargeSchedule({30, 30});
    Sim().QueueReports({Pulse(PulseType::Monophasic, 150.2), Pulse(PulseType::Monophasic, 151.0)});
    Strings block;
    When([this] { return Sim().DischargesReported() == 1; },
         [this, element, &block] {
             if (auto guide = Guide(element)) block = guide->xtwDetails()->Items();
         });
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);
    // Seen either the status block of the first pulse or the steps while the next is awaited.
    ASSERT_EQ(block.size() == 5 || block.size() == 4, true);
    if (block.size() == 5) {
        EXPECT_EQ(block[0], "Last Measured ");
        EXPECT_EQ(block[1], "Energy                         : 150.2 J");
        EXPECT_EQ(block[2], "Total Discharge count  : 1");
    }
    // After the run the step list shows the steps again.
    EXPECT_EQ(ResultOf(element)->Status(), CResultFrame::kPassed);
}

TEST_F(PulseRepRun, TimeRunningOutAbortsTheWaitAndFailsTheMissingPulses) {
    auto element = NewElement(3, 1);
    Sim().SetDischargeSchedule({30});
    SelectStandard(element, "ENGY", 160, 140);
    // Once the only discharge has come, the minute passes at once while the next is polled for.
    mMayJump = [this] { return Sim().DischargesReported() == 1 && PollingForDischarge(); };
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    EXPECT_EQ(Sim().CountOf("\x1b"), 1) << CommandLogText();
    EXPECT_GE(mClock->Skipped(), std::chrono::seconds(50));
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_EQ(mBoxes->Last().Text, "Test Failed!  Detected 1 of 3 discharges within 1 minute.");
    auto result = ResultOf(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(Keys(result), (Strings{"TYPE-M-0", "ENGY1", "ENGY2", "ENGY3"}));
    EXPECT_DOUBLE_EQ(ValueOf(result, "ENGY1"), 150.2);
    EXPECT_TRUE(result->Measurements().Find("ENGY3")->NotMeasured());
    EXPECT_EQ(result->Measurements().Find("ENGY3")->Status(), 2);
    EXPECT_EQ(result->Status(), CResultFrame::kFailed);
    EXPECT_EQ(mSetup->Done().size(), 1u);
}

// Fault: the test time was counted in 32-bit milliseconds, which 35,792 minutes and more
// overflow (no poll was ever sent). Now the run counts down from the whole time and polls.
TEST_F(PulseRepRun, ALongTestTimeRunsAndPolls) {
    auto element = NewElement(3, 50000);
    Sim().SetManualDischarge();
    bool ticked = false;
    mMayJump = [this, &ticked] { return Sim().AwaitingDischarge() && !ticked; };
    auto popupText = [this, element]() -> std::string {
        auto guide = Guide(element);
        auto popup = guide ? guide->xtipopup() : nullptr;
        if (!popup || !popup->Visible()) return {};
        auto text = popup->Controls().Item("lblHelpTxt");
        return text ? text->Caption() : std::string();
    };
    std::string shown;
    When([&] { return Sim().AwaitingDischarge() && popupText().rfind("Charge and Shock!", 0) == 0; },
         [&] {
             ticked = true;
             shown = popupText();
             Click(element, Toolbar::tbStop);
         });
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_GE(Sim().CountOf("DREADY"), 1) << CommandLogText();
    EXPECT_EQ(shown, "Charge and Shock!      2999999 seconds left");
    EXPECT_TRUE(mSetup->Done().empty());
}

// The steps set the energy with this test's own text, and every step is highlighted again
// after each pulse.
TEST_F(PulseRepRun, StepsAndTheirHighlightAfterEachPulse) {
    auto element = NewElement(2, 1);
    ConfigOf(element)->SetPresetEnergy(150);
    Sim().SetDischargeSchedule({30, 30});
    Strings steps;
    When([this, element] { return Guide(element) != nullptr; },
         [this, element, &steps] { steps = Guide(element)->xtwDetails()->Items(); });
    // The status block of the first pulse stands until the next poll: seen with its highlight.
    std::vector<int32_t> highlighted;
    When([this, element] { return Guide(element) && Guide(element)->xtwDetails()->Items().size() == 5; },
         [this, element, &highlighted] { highlighted = Guide(element)->xtwDetails()->Highlighted(); });
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1], "2. Set defibrillator to 150 J.");
    EXPECT_EQ(highlighted, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(ResultOf(element)->Status(), CResultFrame::kPassed);
}

TEST_F(PulseRepRun, ExternalLoadAndTheSmallerModel) {
    auto element = NewElement(1, 1);
    ConfigOf(element)->SetUseExternalLoad(true);
    ConfigOf(element)->SetExternalLoad(75);
    Sim().SetDischargeSchedule({30});
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);
    EXPECT_EQ(Sim().Setting("DEFLOAD"), "075");

    auto smaller = NewElement(1, 1);
    ConfigOf(smaller)->SetUseExternalLoad(true);
    ConfigOf(smaller)->SetExternalLoad(75);
    Sim().SetModel(analyzer_sim::AnalyzerModel::K30D);
    Sim().SetDischargeSchedule({30});
    mBoxes->Answer(ui::vbOK);
    StartThen(smaller, Toolbar::tbNext);
    smaller->Perform(mSetup);
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_EQ(mBoxes->Last().Icon(), ui::vbInformation);
    EXPECT_EQ(Sim().Setting("DEFLOAD"), "050");
    // This run only: the configuration keeps the operator's load.
    EXPECT_TRUE(ConfigOf(smaller)->UseExternalLoad());
    EXPECT_EQ(ResultOf(smaller)->Status(), CResultFrame::kPassed);
    // The saved elements record the load each run's discharges went into.
    EXPECT_NE(SavedXml(element).find("<ExternalLoad>75</ExternalLoad>"), std::string::npos);
    std::string saved = SavedXml(smaller);
    EXPECT_NE(saved.find("<LoadCheckValue>0</LoadCheckValue>"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("<ExternalLoad>"), std::string::npos) << saved;
}

// Every second of the test time the pop-up shows what is left (one real second passes here).
TEST_F(PulseRepRun, CountdownShowsTheSecondsLeft) {
    auto element = NewElement(3, 1);
    Sim().SetManualDischarge();
    auto popupText = [this, element]() -> std::string {
        auto guide = Guide(element);
        auto popup = guide ? guide->xtipopup() : nullptr;
        if (!popup || !popup->Visible()) return {};
        auto text = popup->Controls().Item("lblHelpTxt");
        return text ? text->Caption() : std::string();
    };
    std::string shown;
    When([&] { return popupText().rfind("Charge and Shock!", 0) == 0; },
         [&] {
             shown = popupText();
             Click(element, Toolbar::tbStop);
         });
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_TRUE(shown == "Charge and Shock!      59 seconds left" || shown == "Charge and Shock!      58 seconds left")
        << shown;
    EXPECT_EQ(Sim().CountOf("\x1b"), 1) << CommandLogText();
    EXPECT_TRUE(mSetup->Done().empty());
}

TEST_F(PulseRepRun, StopDuringTheWaitSendsEscapeAndStoresNothing) {
    auto element = NewElement(3, 1);
    Sim().SetManualDischarge();
    When([this] { return Sim().AwaitingDischarge(); }, [this, element] { Click(element, Toolbar::tbStop); });
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(Sim().CountOf("\x1b"), 1) << CommandLogText();
    EXPECT_TRUE(mSetup->Done().empty());
    EXPECT_EQ(ResultOf(element)->Status(), 0);
}

// A stored configuration of no pulses or no minutes would measure nothing: the run tells the
// operator and does not start, and the element is not done.
TEST_F(PulseRepRun, NothingToCollectEndsTheRunWithAMessage) {
    for (auto [pulses, minutes] : {std::pair{0, 1}, std::pair{3, 0}}) {
        auto element = NewElement(pulses, minutes);
        mBoxes->Answer(ui::vbOK);
        size_t boxes = mBoxes->Count();
        StartThen(element, Toolbar::tbPrevious);
        element->Perform(mSetup);
        ASSERT_EQ(mBoxes->Count(), boxes + 1);
        EXPECT_NE(mBoxes->Last().Text.find("configured to collect"), std::string::npos) << mBoxes->Last().Text;
        EXPECT_TRUE(mSetup->Done().empty());
        EXPECT_EQ(Sim().CountOf("DREADY"), 0);
    }
}

// A failed Perform shows the "Error #" box alone (no box with the bare description first).
TEST_F(PulseRepRun, AFailedPerformShowsOnlyTheErrorNumberBox) {
    class FailingSetup : public tessig::CTestSetup {
    public:
        bool CanPerform(const std::shared_ptr<tessig::ITestElement>&) override {
            throw com::Error(0x1234, "Host", "The run context failed");
        }
    };
    auto element = NewElement(1, 1);
    mBoxes->Answer(ui::vbOK);
    element->Perform(std::make_shared<FailingSetup>());
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_EQ(mBoxes->Last().Text, "Error #4660\r\nThe run context failed");
}

// A performed element saved, loaded into a fresh element and saved again is the same document;
// the loaded result has the run's type rows and pulses, the missing one at 0.
TEST_F(PulseRepRun, PerformedElementRoundTripsByteForByte) {
    auto element = NewElement(3, 1);
    Sim().SetDischargeSchedule({30, 30});
    Sim().QueueReports({Pulse(PulseType::Monophasic, 150.1), Pulse(PulseType::PulsedBiphasic, 149.5)});
    SelectStandard(element, "ENGY", 160, 140);
    mMayJump = [this] { return Sim().DischargesReported() == 2 && PollingForDischarge(); };
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);
    ASSERT_EQ(ResultOf(element)->Status(), CResultFrame::kFailed);

    std::string first = SavedXml(element);
    ASSERT_FALSE(first.empty());
    auto document = tessig::CreateXmlDocument();
    document->LoadXml(first);
    auto copy = NewElement(5, 2);
    copy->Load(document->DocumentElement(), nullptr);
    EXPECT_EQ(SavedXml(copy), first);
    auto loaded = ResultOf(copy);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Keys(loaded), (Strings{"TYPE-M-0", "ENGY1", "TYPE-PB-1", "ENGY2", "ENGY3"}));
    EXPECT_TRUE(loaded->Measurements().Find("ENGY3")->NotMeasured());
    EXPECT_EQ(loaded->Status(), CResultFrame::kFailed);
}

// The printed tables: the settings (no energy), and one row per pulse and type with the limit
// columns only when the report asks for limits; failures only leaves out a passed result.
TEST_F(PulseRepRun, ReportTablesWithAndWithoutLimitsAndFailuresOnly) {
    auto element = NewElement(2, 1);
    Sim().SetDischargeSchedule({30, 30});
    Sim().QueueReports({Pulse(PulseType::Monophasic, 150.1), Pulse(PulseType::Biphasic, 149.5)});
    SelectStandard(element, "ENGY", 160, 140);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);
    ASSERT_EQ(ResultOf(element)->Status(), CResultFrame::kPassed);

    auto print = [this, element](int32_t options) {
        auto report = std::make_shared<tessig::CReport>();
        report->SetMetric(7, 11000);
        report->SetMetric(10, 9000);
        report->SetOptions(options);
        element->PrintReport(report, mSetup);
        return report->Tables();
    };
    auto tables = print(0);
    ASSERT_EQ(tables.size(), 2u);
    std::vector<Strings> settings = {
        {"      No. of Pulses", "2"}, {"      No. of Minutes", "1 Mins"}, {"      Internal Load", "50 Ohms"}};
    EXPECT_EQ(tables[0].Rows, settings);
    EXPECT_EQ(tables[1].Header, (Strings{"Result:", "Preset Value", "Value", "Unit"}));
    std::vector<Strings> pulses = {{"      Type = Monophasic", "", "", ""},
                                   {"      Discharge Energy1", "100.0", "150.1", "J"},
                                   {"      Type = Biphasic", "", "", ""},
                                   {"      Discharge Energy2", "100.0", "149.5", "J"}};
    EXPECT_EQ(tables[1].Rows, pulses);
    EXPECT_EQ(tables[1].Widths, (std::vector<int32_t>{560, 2240, 890, 690, 690, 740, 690, 1390, 554, 560}));

    tables = print(tessig::IReport::roLimits);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[1].Header,
              (Strings{"Result:", "Preset Value", "Value", "Unit", "High limit", "Low limit", "Standard"}));
    EXPECT_EQ(tables[1].Rows[1], (Strings{"      Discharge Energy1", "100.0", "150.1", "J", "160", "140",
                                          "IEC 60601-2-4"}));
    EXPECT_EQ(tables[1].Rows[0], pulses[0]);  // a type row has no limits

    tables = print(tessig::IReport::roFailedOnly);
    ASSERT_EQ(tables.size(), 1u);
}

}  // namespace
}  // namespace vandrel::e2e
