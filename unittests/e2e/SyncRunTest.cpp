// Whole sync-time runs against the simulated analyzer: the command sequence (no countdown, the
// discharge asked for right after the set-up), the sync time of each report type, the shock that
// never synchronised, the error replies, the smaller model and the stored form of a run.
#include "RunFixture.h"
#include "host/CReport.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/ITestElementBase.h"
#include "host/Services.h"
#include "host/IStandardCollection.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/sync/CConfigSync.h"
#include "testtypes/defib/sync/CResultSync.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;
using Strings = std::vector<std::string>;

constexpr const char* kNoSyncBox =
    "No Sync detected. The sync time could not be determined. Please check the ECG cables and ensure that the "
    "defibrillator is configured correctly.";

// Fixture for whole sync-time runs: each test makes its element with NewElement, sets its
// configuration, scripts the simulator's report and the operator's answers, and then calls
// Perform. ConfigOf and ResultOf return empty pointers when the element's configuration or result
// is not of the sync type, because dynamic_pointer_cast yields null in that case.
class SyncRun : public RunFixture {
protected:
    // Any report a test sets later replaces this default. With a sync time of 40 ms, a test that
    // sets no report of its own gets a synchronised discharge, and the auto-advance test depends
    // on it: 40 lies outside that test's 10..30 limit.
    void SetUp() override {
        RunFixture::SetUp();
        // A synchronised discharge unless a test says otherwise.
        analyzer_sim::DischargeReport report;
        report.SyncTime = 40;
        Sim().SetReport(report);
    }
    // The same number, 300, serves as both the test type id and the element id, because
    // RunFixture::NewElement passes testId for both.
    std::shared_ptr<tessig::ITestElement> NewElement() {
        return RunFixture::NewElement("TessigVandrelK40Test.CTestSync", 300);
    }
    std::shared_ptr<CConfigSync> ConfigOf(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CConfigSync>(element->Configuration());
    }
    std::shared_ptr<CResultSync> ResultOf(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CResultSync>(element->Result());
    }
    // The keys are kept in the result's own order, so comparing them with a list checks their
    // order as well as which keys are present.
    Strings Keys(const std::shared_ptr<CResultSync>& result) {
        Strings keys;
        for (const auto& m : result->Measurements()) keys.push_back(m->Key());
        return keys;
    }
};

// A monophasic report of 42 ms under a 0..60 SYNC limit passes. "AFib Coarse" has to reach the
// analyzer as DAFIB=COARSE.
TEST_F(SyncRun, PassedRunAsksForTheDischargeRightAfterTheSetUp) {
    auto element = NewElement();
    auto config = ConfigOf(element);
    config->SetECGType("AFib Coarse");
    config->SetPresetEnergy(150);
    SelectStandard(element, "SYNC", 60, 0);
    analyzer_sim::DischargeReport report;
    report.SyncTime = 42;
    Sim().SetReport(report);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    // DREADY follows straight after the waveform settings, with no countdown in between. The
    // `true` adds the identity read that Around appends after a completed run.
    EXPECT_EQ(Commands(), Around({"IDENT", "REMOTE", "DEFLOAD=050", "MODE=DEFIB", "ECGAMPL=1.00", "DAFIB=COARSE",
                                  "DCONVERT=NOCONVERT", "DREADY"},
                                 true))
        << CommandLogText();
    auto result = ResultOf(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_EQ(Keys(result), (Strings{"TYPE", "SYNC", "ENGY", "PAVE", "PACT", "PULI", "PULH"}));
    EXPECT_DOUBLE_EQ(result->Measurements().Find("SYNC")->Value().ToDouble(), 42);
    // The expected energy is 150.2, not the preset 150, so ENGY has to hold the reported value
    // rather than the configured one.
    EXPECT_DOUBLE_EQ(result->Measurements().Find("ENGY")->Value().ToDouble(), 150.2);
    EXPECT_EQ(result->Measurements().Find("TYPE")->DescriptionText(), "Type = Monophasic");
    // One completed run adds exactly one entry to Done. A box count of zero means the operator was
    // never asked anything.
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(mBoxes->Count(), 0u);
}

TEST_F(SyncRun, EachReportTypeGivesItsSyncField) {
    struct Case {
        analyzer_sim::PulseType Type;
        const char* Description;
    } cases[] = {{analyzer_sim::PulseType::Biphasic, "Type = Biphasic"},
                 {analyzer_sim::PulseType::PulsedBiphasic, "Type = Pulsed Biphasic"}};
    // Each case makes a new element in the same fixture, so mSetup carries over from one case to
    // the next, and nothing here checks its Done list.
    for (const auto& c : cases) {
        auto element = NewElement();
        analyzer_sim::DischargeReport report;
        report.Type = c.Type;
        report.SyncTime = 37;
        Sim().SetReport(report);
        StartThen(element, Toolbar::tbNext);
        element->Perform(mSetup);
        auto result = ResultOf(element);
        ASSERT_TRUE(result);
        EXPECT_EQ(Keys(result), (Strings{"TYPE", "SYNC", "ENGY", "P1PV", "P1AV", "P1PC", "P1AC", "P1PW", "P2PV", "P2AV",
                                         "P2PC", "P2AC", "P2PW"}));
        EXPECT_DOUBLE_EQ(result->Measurements().Find("SYNC")->Value().ToDouble(), 37) << c.Description;
        EXPECT_DOUBLE_EQ(result->Measurements().Find("P2PW")->Value().ToDouble(), 4.0);
        EXPECT_EQ(result->Measurements().Find("TYPE")->DescriptionText(), c.Description);
    }
}

// Fault: "NO SYNC" was judged by converting it to a number, which could pass.
TEST_F(SyncRun, NoSyncShowsItsBoxAndFailsUnderASyncLimit) {
    // The check is repeated for all three pulse types. The selected standards are emptied in each
    // iteration so that only one SYNC limit applies. The box count is read before each run because
    // boxes add up across the iterations.
    for (auto type : {analyzer_sim::PulseType::Monophasic, analyzer_sim::PulseType::Biphasic,
                      analyzer_sim::PulseType::PulsedBiphasic}) {
        auto element = NewElement();
        mSetup->SetSelectedStandards(tessig::CreateStandardCollection());
        SelectStandard(element, "SYNC", 60, 0);
        analyzer_sim::DischargeReport report;
        report.Type = type;
        report.NoSync = true;
        Sim().SetReport(report);
        // This queues the operator's OK for the critical box that a report without sync has to
        // raise.
        mBoxes->Answer(ui::vbOK);
        size_t before = mBoxes->Count();
        StartThen(element, Toolbar::tbNext);
        element->Perform(mSetup);

        ASSERT_EQ(mBoxes->Count(), before + 1);
        EXPECT_EQ(mBoxes->Last().Text, kNoSyncBox);
        EXPECT_EQ(mBoxes->Last().Icon(), ui::vbCritical);
        auto result = ResultOf(element);
        ASSERT_TRUE(result);
        auto sync = result->Measurements().Find("SYNC");
        // The measurement keeps the text "NO SYNC" as its value. Under the 0..60 limit, both that
        // measurement and the whole result have to fail.
        EXPECT_EQ(sync->Value().ToString(), "NO SYNC");
        EXPECT_EQ(sync->Status(), CResultFrame::kFailed);
        EXPECT_EQ(result->Status(), CResultFrame::kFailed);
    }
}

// A wave name that is none of this test's (another type's, or stored under another language)
// would make an empty command: the run does not start, and the operator learns which setting.
TEST_F(SyncRun, WaveThatIsNoWaveOfThisTestEndsTheRunNamingTheSetting) {
    // "Poly VTach" is not one of this test's waves. After the run ends, the operator answers the
    // box with OK and presses Previous. The box has to quote both the setting's name and its
    // value, no empty command may go out, and DREADY is never sent.
    auto element = NewElement();
    ConfigOf(element)->SetECGType("Poly VTach");
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Last().Text.find("\"ECG Waveform\""), std::string::npos) << mBoxes->Last().Text;
    EXPECT_NE(mBoxes->Last().Text.find("\"Poly VTach\""), std::string::npos) << mBoxes->Last().Text;
    for (const auto& command : Commands()) EXPECT_FALSE(command.empty()) << CommandLogText();
    EXPECT_EQ(Sim().CountOf("DREADY"), 0);
    EXPECT_TRUE(mSetup->Done().empty());
}

// The first run passes the auto-advance check: with finish 0, StartThen clicks nothing after the
// run, so the single navigation and asAfterAutoNext can only come from the guide itself.
TEST_F(SyncRun, PassedRunWithAutoAdvanceMovesOnByItselfAndAFailedOneDoesNot) {
    auto passed = NewElement();
    ConfigOf(passed)->SetAutoAdvance(true);
    StartThen(passed, 0);  // no Next: the guide moves on by itself
    passed->Perform(mSetup);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
    EXPECT_EQ(TestLibrary().AutoStartState, asAfterAutoNext);

    // The state is set back to idle before the second run. The default 40 ms fails the 10..30
    // limit, so the guide stays put. The second 0 in Navigations comes from the operator's Next,
    // and the state stays idle.
    TestLibrary().AutoStartState = asIdle;
    auto failed = NewElement();
    ConfigOf(failed)->SetAutoAdvance(true);
    SelectStandard(failed, "SYNC", 30, 10);  // the 40 ms of the discharge is too late
    StartThen(failed, Toolbar::tbNext);
    failed->Perform(mSetup);
    EXPECT_EQ(ResultOf(failed)->Status(), CResultFrame::kFailed);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0, 0}));  // the operator's Next
    EXPECT_EQ(TestLibrary().AutoStartState, asIdle);
}

// With the K30D model, the configured external load of 75 is replaced by the internal 050 and an
// information box is shown. The configuration still keeps true and 75 afterwards, so the change
// lasts for this run only.
TEST_F(SyncRun, SmallerModelUsesTheInternalLoadForThisRunOnly) {
    auto element = NewElement();
    auto config = ConfigOf(element);
    config->SetUseExternalLoad(true);
    config->SetExternalLoad(75);
    Sim().SetModel(analyzer_sim::AnalyzerModel::K30D);
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_EQ(mBoxes->Last().Icon(), ui::vbInformation);
    EXPECT_EQ(Sim().Setting("DEFLOAD"), "050");
    EXPECT_TRUE(config->UseExternalLoad());
    EXPECT_EQ(config->ExternalLoad(), 75);
}

// With the default model, the configured 75 ohms is sent as the three-digit setting 075.
TEST_F(SyncRun, ExternalLoadGoesToTheAnalyzer) {
    auto element = NewElement();
    ConfigOf(element)->SetUseExternalLoad(true);
    ConfigOf(element)->SetExternalLoad(75);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);
    EXPECT_EQ(Sim().Setting("DEFLOAD"), "075");
}

// With a manual discharge, the simulator waits and the run polls with DREADY. Stop is clicked once
// the simulator is waiting, which has to send an escape. Around gets false because a stopped run
// has no closing identity read. Status 0 and an empty Done mean nothing was stored.
TEST_F(SyncRun, StopDuringTheDischargeWaitSendsEscapeAndStoresNothing) {
    auto element = NewElement();
    Sim().SetManualDischarge();
    When([this] { return Sim().AwaitingDischarge(); }, [this, element] { Click(element, Toolbar::tbStop); });
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(Commands(), Around({"IDENT", "REMOTE", "DEFLOAD=050", "MODE=DEFIB", "DREADY", "\x1b"}, false))
        << CommandLogText();
    EXPECT_TRUE(mSetup->Done().empty());
    EXPECT_EQ(ResultOf(element)->Status(), 0);
}

// A performed element saved, loaded into a fresh element and saved again is the same document,
// and a "NO SYNC" loaded back still fails when judged again.
TEST_F(SyncRun, PerformedElementRoundTripsByteForByte) {
    // A no-sync run is used here, so the "NO SYNC" text has to survive saving and loading.
    auto element = NewElement();
    ConfigOf(element)->SetECGType("Normal Sinus");
    ConfigOf(element)->SetRate(75);
    SelectStandard(element, "SYNC", 60, 0);
    analyzer_sim::DischargeReport report;
    report.NoSync = true;
    Sim().SetReport(report);
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);
    ASSERT_EQ(ResultOf(element)->Status(), CResultFrame::kFailed);

    // This lambda works like SavedXml but fails the test when Save returns nothing, instead of
    // returning an empty string.
    auto saved = [](const std::shared_ptr<tessig::ITestElement>& e) {
        auto document = tessig::CreateXmlDocument();
        auto stored = e->Save(document, 0);
        EXPECT_TRUE(stored);
        document->SetDocumentElement(stored);
        return document->Xml();
    };
    std::string first = saved(element);
    EXPECT_NE(first.find("NO SYNC"), std::string::npos);
    auto document = tessig::CreateXmlDocument();
    document->LoadXml(first);
    // The copy is a fresh element of the same type. Its second save has to equal the first save
    // byte for byte.
    auto copy = NewElement();
    copy->Load(document->DocumentElement(), nullptr);
    EXPECT_EQ(saved(copy), first);
    auto loaded = ResultOf(copy);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Measurements().Find("SYNC")->Value().ToString(), "NO SYNC");
}

// The printed tables: the settings, and the result with the limit columns only when the report
// asks for limits; a report of failures only leaves out a passed result's rows.
TEST_F(SyncRun, ReportTablesWithAndWithoutLimitsAndFailuresOnly) {
    // Each call empties the selected standards so that only this run's 10..60 SYNC limit applies.
    // An OK is queued only for the no-sync run, which is the only one that raises a box.
    auto performed = [this](bool synchronised) {
        auto element = NewElement();
        auto config = ConfigOf(element);
        config->SetECGType("Normal Sinus");
        config->SetRate(75);
        config->SetUseExternalLoad(true);
        config->SetExternalLoad(75);
        mSetup->SetSelectedStandards(tessig::CreateStandardCollection());
        SelectStandard(element, "SYNC", 60, 10);
        analyzer_sim::DischargeReport report;
        report.SyncTime = 42;
        report.NoSync = !synchronised;
        Sim().SetReport(report);
        if (!synchronised) mBoxes->Answer(ui::vbOK);
        StartThen(element, Toolbar::tbNext);
        element->Perform(mSetup);
        return element;
    };
    // This prints the element into a new report with the given options and returns the tables it
    // produced.
    auto print = [this](const std::shared_ptr<tessig::ITestElement>& element, int32_t options) {
        auto report = std::make_shared<tessig::CReport>();
        report->SetMetric(7, 11000);
        report->SetMetric(10, 11000);
        report->SetOptions(options);
        element->PrintReport(report, mSetup);
        return report->Tables();
    };
    auto passed = performed(true);
    ASSERT_EQ(ResultOf(passed)->Status(), CResultFrame::kPassed);

    // With options 0 there are two tables: the settings, indented by six spaces, and seven result
    // rows. The Sync Time row has an empty preset column.
    auto tables = print(passed, 0);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].Header, (Strings{"Configuration", "Value"}));
    std::vector<Strings> settings = {{"      ECG Waveform", "Normal Sinus"},
                                     {"      ECG Amplitude", "1.00 mV"},
                                     {"      Post Shock Waveform", "No Convert"},
                                     {"      Rate", "75 BPM"},
                                     {"      External Load", "75 Ohms"}};
    EXPECT_EQ(tables[0].Rows, settings);
    EXPECT_EQ(tables[1].Header, (Strings{"Result:", "Preset Value", "Value", "Unit"}));
    ASSERT_EQ(tables[1].Rows.size(), 7u);
    EXPECT_EQ(tables[1].Rows[1], (Strings{"      Sync Time", "", "42", "ms"}));
    EXPECT_EQ(tables[1].Rows[2][1], "100.0");

    // roLimits adds three columns at the end: the high bound, the low bound and the name of the
    // standard.
    tables = print(passed, tessig::IReport::roLimits);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[1].Header,
              (Strings{"Result:", "Preset Value", "Value", "Unit", "High limit", "Low limit", "Standard"}));
    EXPECT_EQ(tables[1].Rows[1], (Strings{"      Sync Time", "", "42", "ms", "60", "10", "IEC 60601-2-4"}));

    // Failures only: nothing of a passed result, the failed row of a failed one.
    tables = print(passed, tessig::IReport::roFailedOnly);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].Header, (Strings{"Configuration", "Value"}));
    auto failed = performed(false);
    ASSERT_EQ(ResultOf(failed)->Status(), CResultFrame::kFailed);
    tables = print(failed, tessig::IReport::roFailedOnly);
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[1].Rows.size(), 1u);
    EXPECT_EQ(tables[1].Rows[0][0], "      Sync Time");
    EXPECT_EQ(tables[1].Rows[0][2], "NO SYNC");
}

}  // namespace
}  // namespace vandrel::e2e
