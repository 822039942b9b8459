// The frames' behaviour, tested once against the probe test types: the element as the host sees
// it (identity, limits, clone, load, save, measurement list), the stored forms of configuration
// and result, the measurement tables, the countdown step and the editor frame.
#include <gtest/gtest.h>

#include "FrameProbes.h"
#include "host/CErrorService.h"
#include "host/CReport.h"
#include "host/CStandardCollection.h"
#include "host/CTestSetup.h"
#include "host/Services.h"
#include "host/ICallBack.h"
#include "host/ILimitData.h"
#include "host/IStandardCollection.h"
#include "host/ITestGuideConfig.h"
#include "model/CLimitData.h"
#include "model/DefaultLimitRows.h"
#include "model/TestLibraryState.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageLoop.h"
#include "plugin/CVandrelK40PlugIn.h"
#include "testtypes/TestTypeFixture.h"
#include "model/CMeasurement.h"
#include "testtypes/frame/CCountdown.h"
#include "testtypes/frame/MeasurementCollection.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/XConfigEditorFrame.h"

namespace vandrel::probes {
namespace {

using testing::TestTypeFixture;

// The fixture adds nothing of its own, so every test here runs with the setup and teardown of
// TestTypeFixture; the countdown tests further down extend both.
class FrameTest : public TestTypeFixture {};

// The keys come out in the order the result's measurement collection walks them, so one comparison
// checks both which rows a result holds and their order.
std::vector<std::string> Keys(CResultFrame& result) {
    std::vector<std::string> keys;
    for (const auto& measurement : result.Measurements()) keys.push_back(measurement->Key());
    return keys;
}

// ---- The element ---------------------------------------------------------------------------

struct VariantCase {
    // Make builds a fresh element of one variant behind the common frame type; the other fields
    // are what the tests expect of that variant.
    std::shared_ptr<CTestElementFrame> (*Make)();
    int32_t TestID;
    const char* ResultView;
    bool LimitDialog;
};

// There are two cases. The measuring probe has test ID 9100, the charge result view and a limit
// dialog. The verdict probe has 9400, the test result view and no limit dialog. Tests loop over
// both, so each check runs for each variant.
const VariantCase kVariants[] = {
    {[] { return std::shared_ptr<CTestElementFrame>(NewProbe<CMeasuringProbe>()); }, 9100,
     "TessigVandrelK40Test.XChargeResult", true},
    {[] { return std::shared_ptr<CTestElementFrame>(NewProbe<CVerdictProbe>()); }, 9400,
     "TessigVandrelK40Test.XTestResult", false},
};

// The settings table cannot be printed without its rows; the host hears why it is missing.
TEST_F(FrameTest, ASettingsTableThatCannotBeMadeIsReportedInsteadOfVanishing) {
    // The error service is installed for the whole host, so that PrintReport has somewhere to send
    // what fails; it is taken away at the end so later tests do not see its entries.
    auto errors = std::make_shared<tessig::CErrorService>();
    tessig::SetErrorService(errors);
    auto config = std::make_shared<CConfigProbe>();
    auto report = std::make_shared<tessig::CReport>();
    // Both reports get the same metric, so the only difference between the two prints is RowFails.
    report->SetMetric(7, 11000);
    config->PrintReport(report);
    // One table and no error: this is the baseline against which the failing print is compared.
    EXPECT_EQ(report->Tables().size(), 1u);
    EXPECT_TRUE(errors->Reported().empty());

    // With the probe's row failing, the whole settings table is left out, and exactly one report
    // names the configuration class and a type mismatch.
    config->RowFails = true;
    auto failing = std::make_shared<tessig::CReport>();
    failing->SetMetric(7, 11000);
    config->PrintReport(failing);
    EXPECT_TRUE(failing->Tables().empty());
    ASSERT_EQ(errors->Reported().size(), 1u);
    EXPECT_EQ(errors->Reported()[0].ReportedBy, "CConfigProbe");
    EXPECT_EQ(errors->Reported()[0].Number, com::errors::eeTypeMismatch);
    tessig::SetErrorService(nullptr);
}

// Fault: one settings row that could not be made took itself out of the report without a word.
TEST_F(FrameTest, ASettingsRowThatCannotBeMadeIsReportedAndTheOtherRowsStillPrint) {
    auto errors = std::make_shared<tessig::CErrorService>();
    tessig::SetErrorService(errors);
    // Only the middle row's Shown function throws. The first and last rows bind the same member,
    // so each prints the probe's default level of 5.
    const SettingsTable table = {
        {.Child = "Level", .Member = Bind(&CConfigProbe::Level), .Label = "Level"},
        {.Child = "Spare", .Member = Bind(&CConfigProbe::Level), .Label = "Spare",
         .Shown = [](const CConfigFrame&) -> std::string {
             throw com::Error(com::errors::eeTypeMismatch, "Shown", "Type mismatch");
         }},
        {.Child = "Last", .Member = Bind(&CConfigProbe::Level), .Label = "Last"},
    };
    CConfigProbe config;
    // Spare is absent between Level and Last, and each surviving row still ends with its value 5
    // and a semicolon.
    EXPECT_EQ(SettingsReportRows(table, config), "|      Level|5;|      Last|5;");
    ASSERT_EQ(errors->Reported().size(), 1u);
    // ReportedBy names the configuration that was printing, while Source is taken from the thrown
    // error ("Shown"), so the report carries both.
    EXPECT_EQ(errors->Reported()[0].ReportedBy, "CConfigProbe");
    EXPECT_EQ(errors->Reported()[0].Source, "Shown");
    tessig::SetErrorService(nullptr);
}

// A part of an element's report that cannot be made leaves out what it would have printed, and
// the host hears which part failed; the other parts still print.
struct ReportPartCase {
    // Only used as the trace label, so a failing case names itself in the output.
    const char* Failing;
    bool ConfigRowFails;
    bool BeforePrintFails;
    bool AfterTableFails;
    size_t Tables;           // of the two, the configuration's and the result's
    const char* ReportedBy;  // none: nothing reported
};

// These rows are worked cases. When nothing fails, both tables print. A failing settings row loses
// the configuration's table, and the configuration reports it. When the result fails before its
// table, that table is lost and the element reports under its own name. When the result fails
// after its table, both tables print, but the result still reports.
const ReportPartCase kReportParts[] = {
    {"nothing", false, false, false, 2, nullptr},
    {"a settings row", true, false, false, 1, "CConfigProbe"},
    {"the result before its table", false, true, false, 1, "TessigVandrelK40Test.CTestProbe"},
    {"the result after its table", false, false, true, 2, "CResultProbe"},
};

TEST_F(FrameTest, AReportPartThatFailsIsReportedAndTheOtherPartsStillPrint) {
    for (const auto& c : kReportParts) {
        SCOPED_TRACE(c.Failing);
        auto errors = std::make_shared<tessig::CErrorService>();
        tessig::SetErrorService(errors);
        auto element = NewProbe<CMeasuringProbe>();
        // Loading a saved result probe gives the element a result, so PrintReport has both a
        // configuration and a result to print. The casts back to the probe types reach their
        // failure flags.
        element->Load(std::make_shared<CResultProbe>()->Save(NewDocument()), nullptr);
        auto result = std::dynamic_pointer_cast<CResultProbe>(element->Result());
        auto config = std::dynamic_pointer_cast<CConfigProbe>(element->Configuration());
        ASSERT_TRUE(result && config);
        config->RowFails = c.ConfigRowFails;
        result->BeforePrintFails = c.BeforePrintFails;
        result->AfterTableFails = c.AfterTableFails;
        auto report = std::make_shared<tessig::CReport>();
        report->SetMetric(7, 11000);
        report->SetMetric(10, 11000);
        element->PrintReport(report, nullptr);
        EXPECT_EQ(report->Tables().size(), c.Tables);
        std::vector<std::string> reportedBy;
        for (const auto& entry : errors->Reported()) reportedBy.push_back(entry.ReportedBy);
        // The whole list of reporters is compared, so each case checks who reported and that
        // nothing else did. A null ReportedBy means the list must be empty.
        EXPECT_EQ(reportedBy, c.ReportedBy ? std::vector<std::string>{c.ReportedBy} : std::vector<std::string>{});
    }
    // Each pass installs a fresh service, so counts never carry over between cases; the last one
    // is removed here.
    tessig::SetErrorService(nullptr);
}

// Fault: limits that held no standards yet crashed the element when the host updated its
// references.
TEST_F(FrameTest, UpdatingReferencesReachesTheStandardsAndNeedsNone) {
    // A fresh element's limits hold no standards, and UpdateReferences must pass over that. After
    // StartWithEmptyStandards, a second update must leave the standards owned by this element.
    for (const auto& c : kVariants) {
        auto element = c.Make();
        auto limits = std::dynamic_pointer_cast<CLimitData>(element->Limits());
        ASSERT_TRUE(limits);
        ASSERT_FALSE(limits->Standards());
        element->UpdateReferences();
        limits->StartWithEmptyStandards();
        element->UpdateReferences();
        auto standards = std::dynamic_pointer_cast<tessig::CStandardCollection>(limits->Standards());
        ASSERT_TRUE(standards);
        EXPECT_EQ(standards->Owner(), element);
    }
}

TEST_F(FrameTest, FreshElementOfEitherVariantHasItsIdentityLimitsAndView) {
    for (const auto& c : kVariants) {
        auto element = c.Make();
        // The third argument, 7, is the ID that the clone test reads back through ID().
        element->Initialize("VandrelK40", c.TestID, 7);
        EXPECT_EQ(element->PlugInID(), "VandrelK40");
        EXPECT_EQ(element->TestID(), c.TestID);
        // A fresh element has no result until one is loaded or performed.
        EXPECT_FALSE(element->Result());
        EXPECT_TRUE(std::dynamic_pointer_cast<CConfigProbe>(element->Configuration()));
        ASSERT_TRUE(element->Limits());
        EXPECT_EQ(element->Limits()->Owner(), element);
        EXPECT_EQ(element->Limits()->HasDialog(), c.LimitDialog) << c.TestID;
        EXPECT_EQ(element->ResultViewProgId(), c.ResultView);
        EXPECT_FALSE(element->HasWaveformTab());
        // A null parent is accepted.
        EXPECT_TRUE(element->QuerySetParent(nullptr));
    }
}

TEST_F(FrameTest, CloneOfEitherVariantSharesNothingAndOwnsItsLimits) {
    for (const auto& c : kVariants) {
        auto element = c.Make();
        element->Initialize("VandrelK40", c.TestID, 7);
        // Level is changed before cloning. If the clone reads 9, the configuration was copied
        // rather than made afresh; if the original still reads 9 after the clone is set to 1, the
        // two configurations are not shared.
        std::dynamic_pointer_cast<CConfigProbe>(element->Configuration())->Level = 9;
        auto clone = element->Clone();
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->ID(), 7);
        // The clone gets a limits object of its own, owned by the clone and keeping the variant's
        // dialog setting.
        EXPECT_NE(clone->Limits(), element->Limits());
        EXPECT_EQ(clone->Limits()->Owner(), clone);
        EXPECT_EQ(clone->Limits()->HasDialog(), c.LimitDialog);
        auto config = std::dynamic_pointer_cast<CConfigProbe>(clone->Configuration());
        ASSERT_TRUE(config);
        EXPECT_EQ(config->Level, 9);
        config->Level = 1;
        EXPECT_EQ(std::dynamic_pointer_cast<CConfigProbe>(element->Configuration())->Level, 9);
    }
}

TEST_F(FrameTest, LoadingAResultItemReplacesTheResultAndAForeignElementFails) {
    auto element = NewProbe<CMeasuringProbe>();
    auto stored = std::make_shared<CResultProbe>();
    // Every measured value measured: one that is not fails its result.
    for (const char* key : {"VOLT", "ONEA", "ONEB"}) stored->Measurements().Find(key)->SetValue(com::Variant(12.0));
    stored->UpdateStatus(element, nullptr, false);
    auto document = NewDocument();
    auto item = stored->Save(document);
    element->Load(item, nullptr);
    auto first = element->Result();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Status(), CResultFrame::kPassed);
    // Loading the same item twice must yield two distinct result objects.
    element->Load(item, nullptr);
    EXPECT_NE(element->Result(), first);  // a fresh result for every stored one
    auto before = element->Result();
    // A saved configuration is also loadable, but it is not a result item, so it must not touch
    // the result.
    element->Load(std::make_shared<CConfigProbe>()->Save(document), nullptr);
    EXPECT_EQ(element->Result(), before);  // another stored part leaves the result alone
    // Stored data the element does not recognise makes Load throw.
    EXPECT_THROW(element->Load(Parse("<Nonsense/>"), nullptr), com::Error);
}

// Fault: the fresh result of a loaded element was made before the stored configuration was
// read, so it carried the preset of the configuration the element had before (the default).
TEST_F(FrameTest, AStoredElementsResultIsMadeFromItsStoredConfigurationWhereverItStands) {
    for (const auto& c : kVariants) {
        auto performed = c.Make();
        performed->Initialize("VandrelK40", c.TestID, 7);
        std::dynamic_pointer_cast<CConfigProbe>(performed->Configuration())->Level = 9;
        auto stored = std::make_shared<CResultProbe>();
        // Every measured value measured: one that is not fails its result.
        for (const char* key : {"VOLT", "ONEA", "ONEB"}) stored->Measurements().Find(key)->SetValue(com::Variant(12.0));
        stored->UpdateStatus(performed, nullptr, false);
        auto document = NewDocument();
        performed->Load(stored->Save(document), nullptr);
        // The element is saved with the result it loaded, so its XML must carry a ResultItem.
        std::string xml = XmlOf(document, performed->Save(document, 0));
        ASSERT_NE(xml.find("<ResultItem"), std::string::npos) << xml;

        // As stored, and with the result standing before the configuration.
        std::string resultFirst = xml;
        // "</ResultItem>" is 13 characters long, so itemEnd points just past the closing tag and
        // the substring is the whole result element.
        size_t item = resultFirst.find("<ResultItem"), itemEnd = resultFirst.find("</ResultItem>") + 13;
        std::string result = resultFirst.substr(item, itemEnd - item);
        resultFirst.erase(item, itemEnd - item);
        // The result block is moved to stand just before the configuration's PlugInData element.
        resultFirst.insert(resultFirst.find("<PlugInData"), result);
        // In both orders the loaded result must take its VOLT preset from the stored Level of 9,
        // not from the default, and must keep the value 12 and the passed status.
        for (const std::string& text : {xml, resultFirst}) {
            auto loaded = c.Make();
            loaded->Initialize("VandrelK40", c.TestID, 0);
            loaded->Load(Parse(text), nullptr);
            auto volt = std::dynamic_pointer_cast<CResultFrame>(loaded->Result())->Measurements().Find("VOLT");
            EXPECT_EQ(volt->PresetValue().ToLong(), 9) << c.TestID;
            EXPECT_DOUBLE_EQ(volt->Value().ToDouble(), 12.0);
            EXPECT_EQ(loaded->Result()->Status(), CResultFrame::kPassed);
            EXPECT_EQ(std::dynamic_pointer_cast<CConfigProbe>(loaded->Configuration())->Level, 9);
            auto again = NewDocument();
            // Only the text in its stored order is compared with a fresh save.
            if (text == xml) {
                EXPECT_EQ(XmlOf(again, loaded->Save(again, 0)), xml) << "saved again after loading";
            }
        }

        // A stored element without a result leaves the element's result alone.
        auto kept = c.Make();
        kept->Load(Parse(xml), nullptr);
        auto keptResult = kept->Result();
        std::string withoutResult = xml;
        // item and itemEnd still mark the ResultItem in xml, because withoutResult starts as an
        // unaltered copy, so this erases exactly the result.
        withoutResult.erase(item, itemEnd - item);
        kept->Load(Parse(withoutResult), nullptr);
        EXPECT_EQ(kept->Result(), keptResult);
    }
}

// The setup refuses to perform. Afterwards there must be no result, no navigation, no message box,
// and the auto-start state must be as it was set before.
TEST_F(FrameTest, RefusedPerformChangesNothing) {
    for (const auto& c : kVariants) {
        auto element = c.Make();
        auto setup = std::make_shared<tessig::CTestSetup>();
        setup->SetCanPerform(false);
        // Set beforehand, so the test can see that Perform left it untouched.
        TestLibrary().AutoStartState = asAfterAutoNext;
        element->Perform(setup);
        EXPECT_FALSE(element->Result());
        EXPECT_TRUE(setup->Navigations().empty());
        EXPECT_EQ(TestLibrary().AutoStartState, asAfterAutoNext);
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(FrameTest, MeasurementListHoldsTheListedRowsOfTheMeasuringVariantOnly) {
    // Each listed row is a pair of key and label. Of the four keys a fresh result holds, only VOLT
    // and ONEA are listed, and the verdict variant lists none.
    auto list = NewProbe<CMeasuringProbe>()->GetMeasurementList().ToArray();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ToArray()[0].ToString(), "VOLT");
    EXPECT_EQ(list[0].ToArray()[1].ToString(), "Voltage");
    EXPECT_EQ(list[1].ToArray()[0].ToString(), "ONEA");
    EXPECT_TRUE(NewProbe<CVerdictProbe>()->GetMeasurementList().IsEmpty());
}

TEST_F(FrameTest, EndingARunWithAMessageTellsTheOperatorOnceAndStopsTheRun) {
    auto element = NewProbe<CMeasuringProbe>();
    // The second call must show no box: only the first message reaches the operator, and the
    // element is left stopped.
    element->EndRunWithMessage("The setting is wrong.");
    element->EndRunWithMessage("Again.");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "The setting is wrong.");
    EXPECT_EQ(Boxes()[0].Title, "Tessig Plug-In VANDREL response");
    EXPECT_TRUE(element->IsStopped());
}

// ---- Result and measurement tables ---------------------------------------------------------------

TEST_F(FrameTest, ResultSetsAreBuiltAndSwitchedByKey) {
    CResultProbe result;
    // A fresh result holds the first set. Switching to the second set drops ONEA and ONEB and adds
    // TWOA. VOLT is in both sets, so it keeps its value of 3. Switching again to the same set
    // changes nothing.
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"KIND", "VOLT", "ONEA", "ONEB"}));
    EXPECT_EQ(result.Measurements().Find("VOLT")->ValueFormat(), "0");
    result.Measurements().Find("VOLT")->SetValue(com::Variant(3.0));
    result.SwitchMeasurements(ProbeTable(), MeasurementDef::kSecondSet);
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"KIND", "VOLT", "TWOA"}));
    EXPECT_DOUBLE_EQ(result.Measurements().Find("VOLT")->Value().ToDouble(), 3.0);  // kept
    result.SwitchMeasurements(ProbeTable(), MeasurementDef::kSecondSet);  // twice: no change
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"KIND", "VOLT", "TWOA"}));
}

TEST_F(FrameTest, DefaultLimitRowsAreTheLimitedRowsOfTheTable) {
    // The table is registered under 9100 so that DefaultLimitRows can find it. The four rows
    // include TWOA from the second set, so they span the whole table rather than one set, and KIND
    // is not among them.
    RegisterMeasurementTable(9100, ProbeTable());
    const auto& rows = DefaultLimitRows(9100);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_STREQ(rows[0].Key, "VOLT");
    EXPECT_TRUE(rows[0].Formula);
    EXPECT_STREQ(rows[3].Key, "TWOA");
    EXPECT_FALSE(rows[3].Formula);
    EXPECT_STREQ(rows[1].Unit, "ms");
}

TEST_F(FrameTest, SavedResultKeepsTheFrameOrderOfItsChildren) {
    auto element = NewProbe<CMeasuringProbe>();
    CResultProbe result;
    result.SetComment("noted");
    result.Measurements().Find("VOLT")->SetValue(com::Variant(3.0));
    result.UpdateStatus(element, nullptr, false);
    auto saved = result.Save(NewDocument());
    // The four Measurement children match the four keys of a fresh result; Own follows them.
    EXPECT_EQ(ChildNames(saved), (std::vector<std::string>{"Status", "Comment", "ServiceRecord", "Measurement",
                                                            "Measurement", "Measurement", "Measurement", "Own"}));
    // A result that is not applicable saves only its first three children, with no measurements
    // and no Own.
    result.SetStatus(CResultFrame::kNotApplicable);
    EXPECT_EQ(ChildNames(result.Save(NewDocument())), (std::vector<std::string>{"Status", "Comment", "ServiceRecord"}));
}

// ---- Configuration ---------------------------------------------------------------------------

TEST_F(FrameTest, VersionChildIsTheLibrarysVersion) {
    // The probe built with true saves Version as its first child, holding the plug-in's version
    // text, which is also the library version. The probe built with false is expected to give
    // "<missing>" for that child.
    CConfigProbe withVersion(true);
    auto saved = withVersion.Save(NewDocument());
    EXPECT_EQ(ChildNames(saved).front(), "Version");
    EXPECT_EQ(ChildText(saved, "Version"), PlugInVersionText());
    EXPECT_EQ(LibraryVersion(), PlugInVersionText());
    EXPECT_EQ(ChildText(CConfigProbe(false).Save(NewDocument()), "Version"), "<missing>");
}

TEST_F(FrameTest, RefusedPlugInDataKeepsTheSettingsAndTheTestGuideSettings) {
    // Three refusals: a result item, plug-in data of another plug-in, and plug-in data naming no
    // plug-in. Each must throw eeNotConfiguration and leave Level at its default of 5.
    const char* refused[] = {
        "<ResultItem PlugIn=\"VandrelK40\"><Level>1</Level></ResultItem>",
        "<PlugInData PlugIn=\"Other\"><Level>1</Level></PlugInData>",
        "<PlugInData><Level>1</Level></PlugInData>",
    };
    for (const char* xml : refused) {
        auto config = std::make_shared<CConfigProbe>();
        config->TestGuideConfig()->SetFlags(2);
        // The pointer is kept so the test can check that the refused load did not replace the
        // test-guide settings object, not just its flags.
        auto settings = config->TestGuideConfig();
        try {
            config->Load(Parse(xml), nullptr);
            // Reached only if Load returned instead of throwing.
            ADD_FAILURE() << "no error for " << xml;
        } catch (const com::Error& error) {
            EXPECT_EQ(error.Number(), com::errors::eeNotConfiguration) << xml;
        }
        EXPECT_EQ(config->Level, 5) << xml;
        EXPECT_EQ(config->TestGuideConfig(), settings) << xml;
        EXPECT_EQ(config->TestGuideConfig()->Flags(), 2) << xml;
    }
}

TEST_F(FrameTest, AcceptedPlugInDataReplacesTheTestGuideSettings) {
    auto source = std::make_shared<CConfigProbe>();
    source->Level = 8;
    source->TestGuideConfig()->SetFlags(1);
    // The stored form carries Level 8 and flags 1; loading it must replace both the level and the
    // flags 2 already set on the target.
    auto stored = source->Save(NewDocument());
    auto config = std::make_shared<CConfigProbe>();
    config->TestGuideConfig()->SetFlags(2);
    config->Load(stored, nullptr);
    EXPECT_EQ(config->Level, 8);
    EXPECT_EQ(config->TestGuideConfig()->Flags(), 1);
}

// ---- The countdown step ----------------------------------------------------------------------

class CountdownTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // On a manual clock, time moves only as the loop pumps to its next posted task, so each
        // tick lands on an exact millisecond.
        ui::MessageLoop::Current().SetTimeSource(mClock);
    }
    void TearDown() override {
        // Pending tasks and the clock are cleared, so nothing left over reaches a later test.
        ui::MessageLoop::Current().Reset();
        ui::MessageLoop::Current().SetTimeSource(nullptr);
        FrameTest::TearDown();
    }
    std::shared_ptr<ui::ManualClock> mClock = std::make_shared<ui::ManualClock>();
};

TEST_F(CountdownTest, TicksTheRemainingTimeAndEndsExactlyAtTheDuration) {
    CCountdown countdown;
    std::vector<int32_t> ticks;
    bool done = false;
    auto start = mClock->Now();
    // For 2500 ms with a 1000 ms step, the ticks report 1500 and 500 remaining. The last step is
    // cut to 500 ms, so the final tick of 0 and the end fall at exactly 2500 ms.
    countdown.Start(2500, [&](int32_t remaining) { ticks.push_back(remaining); }, 1000, [&] { done = true; });
    EXPECT_TRUE(countdown.Running());
    while (!done) ui::PumpOnce();
    EXPECT_EQ(ticks, (std::vector<int32_t>{1500, 500, 0}));
    EXPECT_TRUE(countdown.Done());
    EXPECT_FALSE(countdown.Running());
    EXPECT_EQ(mClock->Now() - start, ui::Milliseconds(2500));
}

// Exactly one tick comes before the stop at 1500 ms. The three long pumps after it bring no
// further tick and no end.
TEST_F(CountdownTest, StoppedCountdownNeverEnds) {
    CCountdown countdown;
    int ticks = 0;
    countdown.Start(3000, [&](int32_t) { ++ticks; });
    ui::MessageLoop::Current().PostDelayed(ui::Milliseconds(1500), [&] { countdown.Stop(); });
    ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(10000));
    ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(10000));
    ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(10000));
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(countdown.Done());
    EXPECT_FALSE(countdown.Running());
}

TEST_F(CountdownTest, ZeroDurationIsDoneAtOnce) {
    CCountdown countdown;
    bool done = false;
    // With zero duration, the done callback runs inside Start itself. No tick callback is given.
    countdown.Start(0, {}, 1000, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(countdown.Done());
}

TEST_F(CountdownTest, RunCountdownShowsTheSecondsAndRunsTheWholeTime) {
    auto element = NewProbe<CMeasuringProbe>();
    std::vector<int32_t> ticks;
    // A 3000 ms countdown ticks once a second, at 2000, 1000 and 0 remaining, and returns true
    // once it has run the whole time.
    EXPECT_TRUE(element->RunCountdown(3000, [&](int32_t remaining) { ticks.push_back(remaining); }));
    EXPECT_EQ(ticks, (std::vector<int32_t>{2000, 1000, 0}));
}

// ---- The editor frame --------------------------------------------------------------------------

class RecordingCallBack : public tessig::ICallBack {
public:
    // Only the event names are kept; the arguments are dropped.
    void Notify(const std::string& event, const com::VariantArray&) override { events.push_back(event); }
    std::vector<std::string> events;
};

TEST_F(FrameTest, EditorFillsWithoutNotifyingAndNotifiesOncePerEdit) {
    auto config = std::make_shared<CConfigProbe>();
    config->Level = 3;
    auto editor = std::make_shared<XProbeConfig>();
    auto callBack = std::make_shared<RecordingCallBack>();
    editor->SetCallBack(callBack);
    // Filling the editor from the configuration shows Level as "3" and must raise no event.
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    EXPECT_EQ(editor->txtLevel->Text(), "3");
    EXPECT_TRUE(callBack->events.empty());
    EXPECT_EQ(config->Level, 3);
    // An edit writes back to the configuration and raises one Change event.
    editor->txtLevel->SetText("12");
    EXPECT_EQ(config->Level, 12);
    EXPECT_EQ(callBack->events, (std::vector<std::string>{"Change"}));
}

TEST_F(FrameTest, LockedEditorDisablesItsInputs) {
    auto editor = std::make_shared<XProbeConfig>();
    // Locking disables the input, and unlocking enables it again.
    editor->SetLocked(true);
    EXPECT_TRUE(editor->Locked());
    EXPECT_FALSE(editor->txtLevel->Enabled());
    editor->SetLocked(false);
    EXPECT_TRUE(editor->txtLevel->Enabled());
}

TEST_F(FrameTest, EditorKeepsItsHelpTextAtTheBottom) {
    auto editor = std::make_shared<XProbeConfig>();
    // The controls are created before the move, so the layout applies to them.
    editor->EnsureCreated();
    editor->Move(0, 0, 6000, 5000);
    auto frame = editor->Controls().Item("fraTestGuideSettings");
    auto help = editor->Controls().Item("xhtHelpText");
    ASSERT_TRUE(frame && help);
    // At a height of 5000, the help text's bottom sits on the editor's bottom edge. The settings
    // frame runs from the top to 120 above the help text.
    EXPECT_FLOAT_EQ(help->Top() + help->Height(), 5000);
    EXPECT_FLOAT_EQ(frame->Top(), 0);
    EXPECT_FLOAT_EQ(frame->Height(), help->Top() - 120);
}

// A configuration of a class derived from the editor's own has an editor of its own: the typed
// editor takes exactly its class and keeps what it held for anything else.
TEST_F(FrameTest, TypedEditorTakesExactlyItsOwnClass) {
    // The hooks are empty because only Initialize's choice of configuration is under test.
    class XTypedProbeConfig : public XConfigEditorOf<CConfigProbe> {
    public:
        XTypedProbeConfig() : XConfigEditorOf(6000, 3000, 1500) {}

    protected:
        void CreateEditorControls() override {}
        void FillControls() override {}
        std::vector<std::shared_ptr<ui::Control>> Inputs() override { return {}; }
    };
    // An empty subclass passes a dynamic cast to CConfigProbe, so refusing it shows that the match
    // is on the exact class.
    class CConfigDerivedProbe : public CConfigProbe {};
    auto editor = std::make_shared<XTypedProbeConfig>();
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(std::make_shared<CConfigDerivedProbe>())));
    EXPECT_EQ(editor->Configuration(), nullptr);
    auto own = std::make_shared<CConfigProbe>();
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(own)));
    EXPECT_EQ(editor->Configuration(), own);
    // Neither a derived configuration nor an empty variant replaces the configuration already
    // taken.
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(std::make_shared<CConfigDerivedProbe>())));
    editor->Initialize(com::Variant());
    EXPECT_EQ(editor->Configuration(), own);
}

// The defibrillator, interactive-pacing and ECG editors offer one list of ECG amplitudes.
TEST_F(FrameTest, EcgAmplitudesAreOneListOfNineteenEntries) {
    // The using declaration makes the inherited FillEcgAmplitudes reachable without an editor
    // instance.
    struct Amplitudes : XConfigEditorFrame {
        using XConfigEditorFrame::FillEcgAmplitudes;
    };
    ui::ComboBox list;
    Amplitudes::FillEcgAmplitudes(list);
    std::vector<std::string> entries;
    for (int32_t i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
    // There are ten entries in steps of 0.05 up to 0.50, then nine in steps of 0.50 from 1.00 to
    // 5.00: nineteen in all.
    EXPECT_EQ(entries, (std::vector<std::string>{"0.05", "0.10", "0.15", "0.20", "0.25", "0.30", "0.35", "0.40",
                                                 "0.45", "0.50", "1.00", "1.50", "2.00", "2.50", "3.00", "3.50",
                                                 "4.00", "4.50", "5.00"}));
}

TEST(MeasurementCollectionTest, ClearedCollectionHoldsNothingToShowStoreOrReport) {
    // Saving, reporting and judging walk the collection: a cleared one must give them nothing,
    // or a result cleared for a load saves its old rows again.
    MeasurementCollection rows;
    for (const char* key : {"TYPE", "ENGY1"}) {
        auto row = std::make_shared<CMeasurement>();
        row->Initialize(key, key, "", 0);
        rows.Add(row, key);
    }
    rows.Clear();
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_EQ(rows.begin(), rows.end());
    auto again = std::make_shared<CMeasurement>();
    again->Initialize("ENGY1", "", "", 0);
    // Clear also frees the keys, so ENGY1 can be added again, and the walk finds only the new row.
    rows.Add(again, "ENGY1");
    std::vector<std::shared_ptr<CMeasurement>> walked(rows.begin(), rows.end());
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_EQ(walked[0], again);
}

TEST(MeasurementCollectionTest, KeysAreFoundInAnyCaseAndRemovalsKeepOrderAndIndexTogether) {
    MeasurementCollection rows;
    std::vector<std::shared_ptr<CMeasurement>> made;
    // The keys are added in mixed case. Find ignores case, and adding "cHtI2" throws because it
    // duplicates "CHTI2".
    for (const char* key : {"TYPE", "Chti1", "CHTI2", "chti3"}) {
        made.push_back(std::make_shared<CMeasurement>());
        made.back()->Initialize(key, key, "", 0);
        rows.Add(made.back(), key);
    }
    EXPECT_EQ(rows.Find("CHTI1"), made[1]);
    EXPECT_EQ(rows.Find("type"), made[0]);
    EXPECT_EQ(rows.Find("CHTI4"), nullptr);
    EXPECT_THROW(rows.Add(std::make_shared<CMeasurement>(), "cHtI2"), com::Error);

    // Positions count from 1, so position 2 is the second row added. After both removals TYPE is
    // at 1 and CHTI2 at 2, so position 3 no longer exists.
    rows.Remove(2);         // Chti1, by position
    rows.Remove("CHTI3");   // by key, in another case
    rows.Remove("absent");  // nothing
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.At(1), made[0]);
    EXPECT_EQ(rows.At(2), made[2]);
    EXPECT_EQ(rows.Find("chti1"), nullptr);
    EXPECT_EQ(rows.Find("chti2"), made[2]);
    EXPECT_THROW(rows.Remove(3), com::Error);
    // A removed key may be added again; it comes last.
    rows.Add(made[1], "CHTI1");
    EXPECT_EQ(rows.At(3), made[1]);
    std::vector<std::shared_ptr<CMeasurement>> walked(rows.begin(), rows.end());
    EXPECT_EQ(walked, (std::vector<std::shared_ptr<CMeasurement>>{made[0], made[2], made[1]}));
}

}  // namespace
}  // namespace vandrel::probes
