// Whole battery-capacity runs against the analyzer simulator, through the real serial layer,
// the test acting as the operator; the countdown, the idle periods and a window left to run
// out pass at once on the loop's clock.
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "TimedRunFixture.h"
#include "host/ILimitData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/XTestWizard.h"
#include "host/XTgToolbar.h"
#include "guide/XTestInstruction.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/MessageLoop.h"
#include "testtypes/defib/batcap/CConfigBatCap.h"
#include "testtypes/defib/batcap/CResultBatCap.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;
using Strings = std::vector<std::string>;
using analyzer_sim::DischargeReport;

DischargeReport WithChargeTime(double seconds) {
    DischargeReport report;
    report.ChargeTime = seconds;
    return report;
}

class BatCapRun : public TimedRunFixture {
protected:
    std::shared_ptr<tessig::ITestElement> NewBatCap(int32_t total, int32_t perMinute) {
        auto element = NewElementOf("TessigVandrelK40Test.CTestBatCap", 1500);
        Config(element)->SetTotalDisc(total);
        Config(element)->SetDiscPerMin(perMinute);
        return element;
    }
    std::shared_ptr<CConfigBatCap> Config(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CConfigBatCap>(element->Configuration());
    }
    std::shared_ptr<CResultBatCap> Result(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CResultBatCap>(element->Result());
    }
    // The instruction pop-up shows the text (a part of it).
    bool PopupSays(const std::string& part) {
        auto guide = mElement ? Guide(mElement) : nullptr;
        auto popup = guide ? guide->xtipopup() : nullptr;
        if (!popup || !popup->Visible()) return false;
        auto text = popup->Controls().Item("lblHelpTxt");
        return text && text->Caption().find(part) != std::string::npos;
    }
    // The seconds left that the window's pop-up shows ("... within 50 Seconds"); -1: none.
    int SecondsShown() {
        auto guide = mElement ? Guide(mElement) : nullptr;
        auto popup = guide ? guide->xtipopup() : nullptr;
        auto text = popup ? popup->Controls().Item("lblHelpTxt") : nullptr;
        if (!text) return -1;
        std::string caption = text->Caption();
        size_t at = caption.find("within ");
        return at == std::string::npos ? -1 : std::atoi(caption.c_str() + at + 7);
    }
    // A standard selected for the run: a charge time of 0 (no discharge) fails it.
    void SelectAnyStandard(const std::shared_ptr<tessig::ITestElement>& element) {
        auto standard = element->Limits()->CreateStandard("IEC", "IEC 60601-2-4");
        ASSERT_TRUE(standard);
        mSetup->SelectedStandards()->Add(standard);
    }
};

TEST_F(BatCapRun, ThreeDischargesInOneWindow) {
    auto element = NewBatCap(3, 3);
    Sim().SetDischargeSchedule({30, 30, 30});
    Sim().QueueReports({WithChargeTime(4.1), WithChargeTime(4.2), WithChargeTime(4.3)});
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    EXPECT_EQ(Sim().CountOf("DREADY"), 3);
    Strings commands = Commands();
    ASSERT_GE(commands.size(), 5u);
    EXPECT_EQ(Strings(commands.begin(), commands.begin() + 5),
              (Strings{"IDENT", "IDENT", "REMOTE", "DEFLOAD=050", "MODE=DEFIB"}))
        << CommandLogText();
    ASSERT_EQ(Tones(), 3u);
    for (const auto& tone : ui::Sounds::Instance().Played()) {
        EXPECT_EQ(tone.Frequency, 2000);
        EXPECT_EQ(tone.Duration, 100);
    }
    auto result = Result(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(Keys(result), (Strings{"TYPE-M-0", "CHTI1", "CHTI2", "CHTI3"}));
    EXPECT_DOUBLE_EQ(ValueOf(result, "CHTI1"), 4.1);
    EXPECT_DOUBLE_EQ(ValueOf(result, "CHTI3"), 4.3);
    EXPECT_EQ(result->Status(), 1);
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(mBoxes->Count(), 0u);
    // The countdown passed; no idle period followed the only window.
    EXPECT_GE(mClock->Skipped(), std::chrono::seconds(3));
    EXPECT_LT(mClock->Skipped(), std::chrono::seconds(30));

    // Saved, loaded into a fresh element and saved again: the same text.
    std::string once = SavedXml(element);
    ASSERT_NE(once.find("Key=\"CHTI3\""), std::string::npos) << once;
    EXPECT_EQ(SavedXml(LoadedFresh("TessigVandrelK40Test.CTestBatCap", 1500, once)), once);
}

TEST_F(BatCapRun, TenDischargesAtThreeAMinuteComeInWindowsOfThreeThreeThreeAndOne) {
    auto element = NewBatCap(10, 3);
    Sim().SetDischargeSchedule(std::vector<int>(10, 30));
    Sim().SetReport(WithChargeTime(5.0));
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    ASSERT_EQ(Tones(), 10u) << CommandLogText();
    auto gaps = ToneGaps();
    // An idle minute lies between the windows, and the discharges of a window follow closely.
    for (size_t gap : {2u, 5u, 8u}) EXPECT_GE(gaps[gap], std::chrono::seconds(60)) << "before discharge " << gap + 2;
    for (size_t gap : {0u, 1u, 3u, 4u, 6u, 7u}) EXPECT_LT(gaps[gap], std::chrono::seconds(30)) << "before discharge " << gap + 2;
    // No idle period after the last window: three idle minutes and the countdown in all.
    EXPECT_GE(mClock->Skipped(), std::chrono::seconds(180));
    EXPECT_LT(mClock->Skipped(), std::chrono::seconds(240));
    auto result = Result(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->MeasurementCount(), 11);
    EXPECT_DOUBLE_EQ(ValueOf(result, "CHTI10"), 5.0);
    EXPECT_EQ(mSetup->Done().size(), 1u);
}

TEST_F(BatCapRun, AWindowThatRunsOutStoresWhatCameAndFails) {
    auto element = NewBatCap(3, 3);
    SelectAnyStandard(element);
    Sim().SetDischargeSchedule({30});  // one discharge, then none
    Sim().SetReport(WithChargeTime(6.5));
    mAlsoSkip = [this] { return Tones() == 1 && mBoxes->Count() == 0 && PollingForDischarge(); };
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    EXPECT_EQ(Sim().CountOf("\x1b"), 1) << CommandLogText();
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_EQ(mBoxes->Last().Text, "Test Failed!  Did not detect 2 discharges within a 60 seconds period.");
    auto result = Result(element);
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(ValueOf(result, "CHTI1"), 6.5);
    EXPECT_DOUBLE_EQ(ValueOf(result, "CHTI2"), 0);
    EXPECT_DOUBLE_EQ(ValueOf(result, "CHTI3"), 0);
    EXPECT_EQ(result->Status(), 2);
    EXPECT_EQ(mSetup->Done().size(), 1u);
}

TEST_F(BatCapRun, StopDuringAWindowSendsOneEscapeAndStoresNothing) {
    auto element = NewBatCap(3, 3);
    Sim().SetManualDischarge();
    TestLibrary().AutoStartState = asIdle;
    When([this] { return Sim().AwaitingDischarge(); }, [this, element] { Click(element, Toolbar::tbStop); });
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);

    EXPECT_EQ(Sim().CountOf("\x1b"), 1) << CommandLogText();
    EXPECT_EQ(mBoxes->Count(), 0u);
    EXPECT_EQ(Tones(), 0u);
    EXPECT_EQ(TestLibrary().AutoStartState, asIdle);
    EXPECT_TRUE(mSetup->Done().empty());
    ASSERT_TRUE(Result(element));
    EXPECT_EQ(Result(element)->Status(), 0);
}

TEST_F(BatCapRun, NoDischargePerMinuteIsRefusedBeforeTheAnalyzerIsSetUp) {
    for (auto [total, perMinute] : {std::pair{15, 0}, std::pair{0, 1}}) {
        auto element = NewBatCap(total, perMinute);
        ClearCommandLog();
        mBoxes.reset();  // the old script gives the boxes back before the new one takes them
        mBoxes = std::make_unique<ScriptedMessageBoxes>();
        mBoxes->Answer(ui::vbOK);
        StartThen(element, Toolbar::tbPrevious);
        element->Perform(mSetup);
        EXPECT_EQ(Sim().CountOf("REMOTE"), 0) << total << " at " << perMinute;
        ASSERT_EQ(mBoxes->Count(), 1u);
        EXPECT_NE(mBoxes->Last().Text.find("at least one discharge"), std::string::npos) << mBoxes->Last().Text;
        EXPECT_TRUE(mSetup->Done().empty());
    }
}

TEST_F(BatCapRun, TheSmallerModelUsesTheInternalLoadForThisRunOnly) {
    auto element = NewBatCap(1, 1);
    Config(element)->SetUseExternalLoad(true);
    Config(element)->SetExternalLoad(100);
    Sim().SetModel(analyzer_sim::AnalyzerModel::K30D);
    mBoxes->Answer(ui::vbOK);
    Sim().SetDischargeSchedule({30});
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    EXPECT_EQ(Sim().CountOf("DEFLOAD=050"), 1) << CommandLogText();
    ASSERT_GE(mBoxes->Count(), 1u);
    EXPECT_EQ(mBoxes->Shown()[0].Text,
              "The external load selection is not supported in this model, instead internal load of 50 Ohms is used.");
    EXPECT_TRUE(Config(element)->UseExternalLoad());
    EXPECT_EQ(Config(element)->ExternalLoad(), 100);
    EXPECT_EQ(Tones(), 1u);
    // The saved element records the internal load its discharges went into.
    std::string saved = SavedXml(element);
    EXPECT_NE(saved.find("<LoadCheckValue>0</LoadCheckValue>"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("<ExternalLoad>"), std::string::npos) << saved;
    EXPECT_TRUE(Config(element)->UseExternalLoad());
}

// The progress lines after a discharge: the charge time, the count, and the seconds of the
// window that have passed (a discharge ten seconds in shows 10).
TEST_F(BatCapRun, ProgressLinesShowTheSecondsTheWindowHasRun) {
    auto element = NewBatCap(1, 1);
    DischargeReport report;
    report.ChargeTime = 7.5;
    Sim().SetReport(report);
    Sim().SetManualDischarge();
    mAlsoSkip = [this] { return Sim().AwaitingDischarge() && !PopupSays("within 50 Seconds"); };
    When([this] { return PopupSays("within 50 Seconds"); }, [this] { Sim().Discharge(); });
    Strings progress;
    int secondsLeft = -1;
    ui::Sounds::Instance().SetPlayer([&](const ui::Tone&) {
        progress = Guide(element)->xtwDetails()->Items();
        secondsLeft = SecondsShown();
    });
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    ASSERT_EQ(progress.size(), 3u) << CommandLogText();
    EXPECT_EQ(progress[0], "Last charge time              : 7.5s");
    EXPECT_EQ(progress[1], "Charge/Discharge count : 1");
    // Ten seconds in, unless the report took more than a second to come.
    ASSERT_GT(secondsLeft, 0);
    EXPECT_LE(secondsLeft, 50);
    EXPECT_EQ(progress[2], "Elapsed total time             : " + std::to_string(60 - secondsLeft) + "s");
    EXPECT_EQ(mSetup->Done().size(), 1u);
}

// The window runs out in the pause before the next poll: no poll is sent for a discharge that
// no window asks for any more (it would wait until Stop), and there is no poll to cancel.
TEST_F(BatCapRun, AWindowThatRunsOutBeforeThePollSendsNoPoll) {
    auto element = NewBatCap(2, 2);
    Sim().SetDischargeSchedule({30});  // one discharge, then none
    mBoxes->Answer(ui::vbOK);
    bool spending = false;
    mAlsoSkip = [&spending] { return spending; };
    // The tone of the discharge lasts until the last second of the window is nearly over.
    ui::Sounds::Instance().SetPlayer([&](const ui::Tone&) {
        spending = true;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!PopupSays("within 1 Second") && std::chrono::steady_clock::now() < deadline) ui::PumpOnce();
        mClock->AdvanceTo(ui::MessageLoop::Current().Now() + std::chrono::milliseconds(960));
        spending = false;
    });
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    EXPECT_EQ(Sim().CountOf("DREADY"), 1) << CommandLogText();
    EXPECT_EQ(Sim().CountOf("\x1b"), 0) << CommandLogText();
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_EQ(mBoxes->Last().Text, "Test Failed!  Did not detect 1 discharges within a 60 seconds period.");
    auto result = Result(element);
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(ValueOf(result, "CHTI2"), 0);
    EXPECT_EQ(mSetup->Done().size(), 1u);
}

}  // namespace
}  // namespace vandrel::e2e
