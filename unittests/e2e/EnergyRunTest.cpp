/*
 * End-to-end runs of the energy test element against the analyzer simulator. Each test configures
 * an element and the simulator's report, replies or model, and queues operator clicks with When or
 * StartThen. It then calls Perform with the shared setup and checks the commands the simulator
 * logged, the stored result and its measurements, the message boxes shown, the navigations and the
 * library's auto-start state. AutoAdvanceClock lets the one-second wait before an automatic Next
 * pass at once, and PerformedElement builds a finished biphasic run for the save-load and report
 * checks.
 */
#include <algorithm>
#include <functional>

#include "EnergyRunFixture.h"
#include "guide/IWaveform.h"
#include "host/CReport.h"
#include "host/IFilter.h"
#include "host/IMtiList.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "host/ITestElementBase.h"
#include "host/ITestGuideConfig.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;
using Strings = std::vector<std::string>;

class EnergyRun : public EnergyRunFixture {};

TEST_F(EnergyRun, PassedMonophasicRunStoresJudgesAndReports) {
    auto element = NewElement();
    auto config = ConfigOf(element);
    config->SetECGType("Normal Sinus");
    config->SetRate(60);
    config->SetPresetEnergy(150);
    SelectEnergyStandard(element, 172.5f, 127.5f);
    analyzer_sim::DischargeReport report;  // monophasic, 150.2 J
    Sim().SetReport(report);
    Sim().SetSerialNumber("K40-1234");
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    // DEFLOAD=050 is sent because no external load is configured, and DNSR=060 carries the
    // configured rate of 60 padded to three digits.
    EXPECT_EQ(Commands(), Around({"IDENT", "REMOTE", "DEFLOAD=050", "MODE=DEFIB", "ECGAMPL=1.00", "DNSR=060",
                                  "DCONVERT=NOCONVERT", "DREADY", "DWAVEDATA"},
                                 true))
        << CommandLogText();
    auto result = ResultOf(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    Strings keys;
    for (const auto& m : result->Measurements()) {
        keys.push_back(m->Key());
        EXPECT_EQ(m->Status(), 1) << m->Key();
    }
    // A monophasic pulse yields these six keys in this order, and the loop above already required
    // each of them to pass (status 1).
    EXPECT_EQ(keys, (Strings{"TYPE", "ENGY", "PAVE", "PACT", "PULI", "PULH"}));
    EXPECT_DOUBLE_EQ(result->Measurements().Find("ENGY")->Value().ToDouble(), 150.2);
    EXPECT_DOUBLE_EQ(result->Measurements().Find("PULH")->Value().ToDouble(), 6.85);
    EXPECT_TRUE(result->TypeOfPulse());
    ASSERT_TRUE(result->Waveform());
    // The stored waveform holds one value fewer than the samples the simulator sent.
    EXPECT_EQ(result->Waveform()->ValueCount() + 1, static_cast<int32_t>(Sim().Waveform().size()));
    EXPECT_TRUE(result->Waveform()->IncludeInReport());
    EXPECT_EQ(result->RetrieveFWVersion(), "1.02A");
    // The MTI list count is streamed only to explain a failure.
    EXPECT_GT(result->MTIID(), 0) << mSetup->MtiList()->Count();
    // Navigation 0 is the operator's Next queued by StartThen, and Done holds exactly one finished
    // test.
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(mBoxes->Count(), 0u);
}

// The limits are 200 J plus and minus 15 percent (230 and 170 J), so the 148.7 J report fails
// energy while the phase values still pass.
TEST_F(EnergyRun, FailedBiphasicRunJudgesEveryPhaseMeasurement) {
    auto element = NewElement();
    ConfigOf(element)->SetPresetEnergy(200);
    SelectEnergyStandard(element, 230, 170);
    analyzer_sim::DischargeReport report;
    report.Type = analyzer_sim::PulseType::Biphasic;
    report.Energy = 148.7;  // far below the preset
    Sim().SetReport(report);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    EXPECT_EQ(Commands(), Around({"IDENT", "REMOTE", "DEFLOAD=050", "MODE=DEFIB", "DREADY", "DWAVEDATA"}, true))
        << CommandLogText();
    auto result = ResultOf(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kFailed);
    Strings keys;
    for (const auto& m : result->Measurements()) keys.push_back(m->Key());
    // A biphasic pulse replaces the four monophasic pulse keys with five per-phase keys for each
    // of the two phases, twelve keys in all.
    EXPECT_EQ(keys, (Strings{"TYPE", "ENGY", "P1PV", "P1AV", "P1PC", "P1AC", "P1PW", "P2PV", "P2AV", "P2PC", "P2AC",
                             "P2PW"}));
    // Status 2 marks the failing energy value, and status 1 marks a passing phase value.
    EXPECT_EQ(result->Measurements().Find("ENGY")->Status(), 2);
    EXPECT_EQ(result->Measurements().Find("P1PV")->Status(), 1);
    EXPECT_DOUBLE_EQ(result->Measurements().Find("P1PW")->Value().ToDouble(), 6.0);
    EXPECT_FLOAT_EQ(result->RetrievePulseWidth(), 10.0f);
    EXPECT_FALSE(result->TypeOfPulse());
    ASSERT_TRUE(result->Waveform());
    EXPECT_GT(result->Waveform()->ValueCount(), 0);
    EXPECT_EQ(mSetup->Done().size(), 1u);
}

TEST_F(EnergyRun, StopInsideTheDischargeWaitCancelsTheRun) {
    auto element = NewElement();
    // With a manual discharge the simulator waits, which leaves time for the queued Stop to arrive
    // while the discharge is pending.
    Sim().SetManualDischarge();
    When([this] { return Sim().AwaitingDischarge(); }, [this, element] { Click(element, Toolbar::tbStop); });
    StartThen(element, Toolbar::tbPrevious);  // a stopped run offers no Next
    element->Perform(mSetup);

    // The run ends by sending the escape character after DREADY, and no DWAVEDATA follows.
    EXPECT_EQ(Commands(), Around({"IDENT", "REMOTE", "DEFLOAD=050", "MODE=DEFIB", "DREADY", "\x1b"}, false))
        << CommandLogText();
    EXPECT_EQ(mBoxes->Count(), 0u);
    EXPECT_EQ(TestLibrary().AutoStartState, asAfterStop);
    EXPECT_TRUE(mSetup->Done().empty());
    ASSERT_TRUE(ResultOf(element));
    // The result object is kept but left unjudged (status 0), with an empty energy value.
    EXPECT_EQ(ResultOf(element)->Status(), 0);
    EXPECT_TRUE(ResultOf(element)->Measurements().Find("ENGY")->Value().IsEmpty());
}

TEST_F(EnergyRun, AbortDropsTheResultAndNavigatesAway) {
    auto element = NewElement();
    Sim().SetManualDischarge();
    // The yes answer confirms the host's abort question, so the run is abandoned rather than
    // resumed.
    mBoxes->Answer(ui::vbYes);  // the host asks whether to abort
    When([this] { return Sim().AwaitingDischarge(); }, [this, element] { Click(element, Toolbar::tbAbort); });
    // A zero follow-up queues no button after the run, because Abort already ends it.
    StartThen(element, 0);
    element->Perform(mSetup);

    // Abort navigates with code 2, and neither a result nor a finished test remains.
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{2}));
    EXPECT_EQ(TestLibrary().AutoStartState, asAfterStop);
    EXPECT_FALSE(element->Result());
    EXPECT_TRUE(mSetup->Done().empty());
    // Abort came before any waveform was fetched.
    EXPECT_EQ(Sim().CountOf("DWAVEDATA"), 0);
}

TEST_F(EnergyRun, SkipAfterARunDropsTheResult) {
    auto element = NewElement();
    ConfigOf(element)->TestGuideConfig()->SetFlags(1 | 2);
    StartThen(element, Toolbar::tbSkip);
    element->Perform(mSetup);

    // Skip navigates with code 3 and discards the result the run produced.
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{3}));
    EXPECT_FALSE(element->Result());
    EXPECT_TRUE(mSetup->Done().empty());
}

TEST_F(EnergyRun, NotApplicableIsJudgedAndDone) {
    auto element = NewElement();
    ConfigOf(element)->TestGuideConfig()->SetFlags(1 | 2);
    // Not applicable is clicked as soon as the guide shows, without any Start.
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] { Click(element, Toolbar::tbNA); });
    element->Perform(mSetup);

    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
    ASSERT_TRUE(ResultOf(element));
    EXPECT_EQ(ResultOf(element)->Status(), CResultFrame::kNotApplicable);
    EXPECT_EQ(mSetup->Done().size(), 1u);
    // No command reaches the analyzer, yet the result is judged not applicable and counted as
    // done.
    EXPECT_EQ(Commands(), Strings{});  // nothing was run
}

TEST_F(EnergyRun, ErrorCodeThreeShowsTheCommunicationErrorBox) {
    auto element = NewElement();
    // The simulator answers REMOTE with error code 3, so the exchange stops right after that
    // command.
    Sim().ReplyError("REMOTE", 3);
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);

    EXPECT_EQ(Commands(), Around({"IDENT", "REMOTE"}, false)) << CommandLogText();
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_EQ(mBoxes->Last().Text, kCommunicationError);
    EXPECT_EQ(mBoxes->Last().Title, "Tessig Plug-In VANDREL response");
    EXPECT_EQ(mBoxes->Last().Icon(), ui::vbCritical);
    EXPECT_TRUE(mSetup->Done().empty());
    // The result stays unjudged with status 0.
    EXPECT_EQ(ResultOf(element)->Status(), 0);
}

TEST_F(EnergyRun, SmallerModelRunsOnTheInternalLoadWithoutChangingTheConfiguration) {
    auto element = NewElement();
    auto config = ConfigOf(element);
    config->SetUseExternalLoad(true);
    config->SetExternalLoad(100);
    // The smaller model lacks the external load, which triggers the information box and the
    // fallback to the internal load.
    Sim().SetModel(analyzer_sim::AnalyzerModel::K30D);
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_EQ(mBoxes->Last().Text,
              "The external load selection is not supported in this model, instead internal load of 50 Ohms is used.");
    EXPECT_EQ(mBoxes->Last().Icon(), ui::vbInformation);
    // Instead of the configured 100 Ohm load, the internal 50 Ohm load is sent as 050.
    EXPECT_EQ(Sim().Setting("DEFLOAD"), "050");
    // The operator's load stays configured for a later run on the larger model.
    EXPECT_TRUE(config->UseExternalLoad());
    EXPECT_EQ(config->ExternalLoad(), 100);
    EXPECT_EQ(ResultOf(element)->Status(), CResultFrame::kPassed);
}

TEST_F(EnergyRun, ExternalLoadIsSentWithThreeDigits) {
    // Each pass uses a new element; 25 is padded to 025, and 200 already has three digits.
    for (int32_t load : {25, 200}) {
        auto element = NewElement();
        ConfigOf(element)->SetUseExternalLoad(true);
        ConfigOf(element)->SetExternalLoad(load);
        StartThen(element, Toolbar::tbNext);
        element->Perform(mSetup);
        EXPECT_EQ(Sim().Setting("DEFLOAD"), load == 25 ? "025" : "200");
    }
}

// The loop's clock, which passes the one-second wait before the automatic Next at once while
// the gate holds; every other wait (the exchanges, the fixture's watchdog) keeps real time.
class AutoAdvanceClock : public ui::TimeSource {
public:
    explicit AutoAdvanceClock(std::function<bool()> gate) : mGate(std::move(gate)) {}
    // Time seen through this clock is real time plus every jump taken so far.
    ui::Clock::time_point Now() override { return ui::Clock::now() + mOffset; }
    // For example, a wait of 1000 ms while the gate holds adds 1000 ms to the offset, counts one
    // jump and returns true; a 200 ms or a 5 s wait returns false and is served in real time.
    bool AdvanceTo(ui::Clock::time_point when) override {
        auto wait = when - Now();
        // Only waits of about one second qualify, and only while the gate holds, so exchanges and
        // the watchdog are left alone.
        if (wait < std::chrono::milliseconds(500) || wait > std::chrono::milliseconds(1500) || !mGate()) return false;
        mOffset += wait;
        ++mJumps;
        return true;
    }
    int Jumps() const { return mJumps; }

private:
    // This is checked at each advance; the test's gate holds only between the end of the run and
    // the first navigation.
    std::function<bool()> mGate;
    ui::Clock::duration mOffset{0};
    int mJumps = 0;
};

TEST_F(EnergyRun, PassedRunAdvancesByItselfAndTheNextTestStartsWhenShown) {
    auto first = NewElement();
    ConfigOf(first)->SetAutoAdvance(true);
    // Between the end of the first run (the analyzer back in local) and the guide's own Next.
    auto clock = std::make_shared<AutoAdvanceClock>(
        [this, first] { return RunEnded(first) && Sim().CountOf("LOCAL") > 0 && mSetup->Navigations().empty(); });
    // The clock is installed on the current message loop for the first element only.
    ui::MessageLoop::Current().SetTimeSource(clock);
    StartThen(first, 0);  // no Next: the guide moves on by itself
    first->Perform(mSetup);
    // Removing it restores real time before the second element runs.
    ui::MessageLoop::Current().SetTimeSource(nullptr);
    // Exactly one jump means the wait before the automatic Next was the only one skipped.
    EXPECT_EQ(clock->Jumps(), 1) << "the wait before the automatic Next";
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
    EXPECT_EQ(mSetup->Done().size(), 1u);
    // After the automatic Next the library holds the hand-off state that lets the next Perform
    // start by itself.
    EXPECT_EQ(TestLibrary().AutoStartState, asAfterAutoNext);

    ClearCommandLog();
    auto second = NewElement();
    // Only Next is queued, after the run ends; no Start is clicked.
    When([this, second] { return RunEnded(second) && Sim().CountOf("LOCAL") > 0; },
         [this, second] { Click(second, Toolbar::tbNext); });
    second->Perform(mSetup);  // nobody clicks Start
    // One DREADY shows that the second run started by itself, and the hand-off returns to idle
    // once taken.
    EXPECT_EQ(Sim().CountOf("DREADY"), 1);
    EXPECT_EQ(mSetup->Done().size(), 2u);
    EXPECT_EQ(TestLibrary().AutoStartState, asIdle);
}

// A hand-off that no Perform took over (the host asked a measurement for its value in between)
// stays until a Stop, so a later Perform can still start by itself.
TEST_F(EnergyRun, HandOffWaitsWhileTheHostAskedForAValue) {
    // These two lines preset the library as if an automatic Next had happened and the host had
    // since asked a measurement for its value.
    TestLibrary().AutoStartState = asAfterAutoNext;
    TestLibrary().ResultValueRequested = true;
    auto element = NewElement();
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] { Click(element, Toolbar::tbPrevious); });
    element->Perform(mSetup);
    // No discharge was requested, and the hand-off state is still pending for a later Perform.
    EXPECT_EQ(Sim().CountOf("DREADY"), 0);  // it did not start by itself
    EXPECT_EQ(TestLibrary().AutoStartState, asAfterAutoNext);
}

TEST_F(EnergyRun, FailedRunDoesNotAdvance) {
    auto element = NewElement();
    ConfigOf(element)->SetAutoAdvance(true);
    // The 150.2 J default report lies above the 60 J high limit, so the run fails.
    SelectEnergyStandard(element, 60, 40);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);
    EXPECT_EQ(ResultOf(element)->Status(), CResultFrame::kFailed);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));  // the operator's Next
    // A failed run gives no hand-off, so the state stays idle.
    EXPECT_EQ(TestLibrary().AutoStartState, asIdle);
}

// Fault: the automatic Next navigated a second time after the operator's Next in the wait.
TEST_F(EnergyRun, OperatorNextDuringTheAutoAdvanceWaitNavigatesOnce) {
    auto element = NewElement();
    ConfigOf(element)->SetAutoAdvance(true);
    StartThen(element, 0);
    // Next as soon as the run has ended: the click arrives inside the one-second wait.
    When([this, element] { return mStarted && Sim().CountOf("LOCAL") > 0 && RunEnded(element); },
         [this, element] { Click(element, Toolbar::tbNext); });
    element->Perform(mSetup);
    // One navigation proves the automatic Next did not fire after the operator's Next.
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(TestLibrary().AutoStartState, asIdle);
}

TEST_F(EnergyRun, WaveformErrorTwentyShowsItsBoxAndStoresNothing) {
    auto element = NewElement();
    // The simulator answers DWAVEDATA with error 20.
    Sim().ReplyError("DWAVEDATA", 20, 1);
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_EQ(mBoxes->Last().Text, "Defib pulse data not available.");
    // After this error the energy value stays empty and the test is not counted as done.
    EXPECT_TRUE(ResultOf(element)->Measurements().Find("ENGY")->Value().IsEmpty());
    EXPECT_TRUE(mSetup->Done().empty());
}

// Fault: a wave name that names no current wave made the run send an empty command.
TEST_F(EnergyRun, UnknownWaveNameStopsBeforeAnyCommand) {
    auto element = NewElement();
    // No current wave has this name; the box must quote both the field and the rejected value.
    ConfigOf(element)->SetECGType("VFib1 Grob");
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Last().Text.find("ECG Waveform"), std::string::npos) << mBoxes->Last().Text;
    EXPECT_NE(mBoxes->Last().Text.find("VFib1 Grob"), std::string::npos) << mBoxes->Last().Text;
    // Not even the opening commands are sent.
    EXPECT_EQ(Commands(), Around({}, false)) << CommandLogText();
    EXPECT_TRUE(mSetup->Done().empty());
}

TEST_F(EnergyRun, NoAnalyzerEndsTheRunWithoutABoxFromTheTest) {
    // With the simulator's port unmapped the run cannot reach any analyzer.
    UnmapSimulatorPort();
    auto element = NewElement();
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    // Whatever reports the missing analyzer, no box goes through the fixture's message boxes.
    EXPECT_EQ(mBoxes->Count(), 0u);
    EXPECT_TRUE(mSetup->Done().empty());
}

}  // namespace
}  // namespace vandrel::e2e

namespace vandrel::e2e {
namespace {

// This fixture builds one completed, judged run that the save-load and report tests both use.
class PerformedElement : public EnergyRunFixture {
protected:
    // A biphasic run with a standard selected, a comment and a service record.
    std::shared_ptr<tessig::ITestElement> Performed() {
        auto element = NewElement();
        element->Filter()->SetFlags(1);
        ConfigOf(element)->SetECGType("Poly VTach");
        ConfigOf(element)->SetPVType(2);
        ConfigOf(element)->SetUseExternalLoad(true);
        ConfigOf(element)->SetExternalLoad(75);
        SelectEnergyStandard(element, 172.5f, 127.5f);
        analyzer_sim::DischargeReport report;
        report.Type = analyzer_sim::PulseType::Biphasic;
        Sim().SetReport(report);
        StartThen(element, Toolbar::tbNext);
        element->Perform(mSetup);
        // A plain EXPECT is used because a gtest ASSERT cannot return from a function that returns
        // a value.
        EXPECT_EQ(mSetup->Done().size(), 1u);
        // The comment is set after Perform, so it sits on the stored result that Save writes out.
        element->Result()->SetComment("checked by the bench");
        return element;
    }
    // The saved element becomes the document's root, and the returned text is that document's XML.
    std::string SavedXml(const std::shared_ptr<tessig::ITestElement>& element) {
        auto document = tessig::CreateXmlDocument();
        auto stored = element->Save(document, 0);
        EXPECT_TRUE(stored);
        document->SetDocumentElement(stored);
        return document->Xml();
    }
};

// A run saved, loaded into a fresh element and saved again must produce the same XML text.
TEST_F(PerformedElement, SavedLoadedAndSavedAgainIsByteIdentical) {
    std::string first = SavedXml(Performed());
    EXPECT_NE(first.find("<ResultItem"), std::string::npos);
    EXPECT_NE(first.find("<Waveform"), std::string::npos);
    EXPECT_NE(first.find("P2PW"), std::string::npos);

    auto document = tessig::CreateXmlDocument();
    document->LoadXml(first);
    auto loaded = NewElement();
    loaded->Load(document->DocumentElement(), nullptr);
    ASSERT_TRUE(ResultOf(loaded));
    // Twelve matches the biphasic key list: TYPE, ENGY and five values for each of two phases.
    EXPECT_EQ(ResultOf(loaded)->MeasurementCount(), 12);
    EXPECT_FALSE(ResultOf(loaded)->TypeOfPulse());
    // Byte-identical output shows that loading restored every saved field, comment and waveform
    // included.
    EXPECT_EQ(SavedXml(loaded), first);
}

TEST_F(PerformedElement, ReportShowsHeaderLimitRowsAndTheDischargeCurve) {
    auto element = Performed();
    auto report = std::make_shared<tessig::CReport>();
    report->SetMetric(7, 11000);
    report->SetMetric(10, 11000);
    report->SetMode(3);
    // The options ask for the limit columns and the discharge curve.
    report->SetOptions(tessig::IReport::roLimits | tessig::IReport::roWaveform);
    element->PrintReport(report, mSetup);

    auto tables = report->Tables();
    // The first table holds the configuration, and the last holds the result rows.
    ASSERT_GE(tables.size(), 2u);
    const auto& settings = tables.front();
    EXPECT_EQ(settings.Header, (Strings{"Configuration", "Value"}));
    const auto& results = tables.back();
    EXPECT_EQ(results.Header,
              (Strings{"Result:", "Preset Value", "Value", "Unit", "High limit", "Low limit", "Standard"}));
    bool energyRow = false;
    for (const auto& row : results.Rows) {
        // The size check guards the indexing up to row[6] below.
        if (row.size() >= 7 && row[0].find("Energy") != std::string::npos) {
            energyRow = true;
            // Performed sets no preset energy, and this row expects 100.0; the limits are printed
            // with one decimal.
            EXPECT_EQ(row[1], "100.0");
            EXPECT_EQ(row[4], "172.5");
            EXPECT_EQ(row[5], "127.5");
            EXPECT_EQ(row[6], "IEC 60601-2-4");
        }
    }
    EXPECT_TRUE(energyRow);
    std::string text = report->PlainText();
    EXPECT_NE(text.find("Poly VTach Type"), std::string::npos);
    EXPECT_NE(text.find("External Load"), std::string::npos);
    EXPECT_NE(text.find("Phase 2 Pulse Width"), std::string::npos);
    EXPECT_NE(text.find("Defibrillator Discharge Curve"), std::string::npos) << text;
    std::string html = report->Html();
    EXPECT_NE(html.find("Defibrillator Discharge Curve"), std::string::npos);
    // In HTML the discharge curve is drawn as SVG.
    EXPECT_NE(html.find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace vandrel::e2e
