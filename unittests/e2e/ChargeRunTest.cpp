// Whole charge-time runs against the analyzer simulator, through the real serial layer, the
// test acting as the operator; the five-second countdown passes at once on the loop's clock.
#include "TimedRunFixture.h"
#include "host/CReport.h"
#include "host/IMeasurement.h"
#include "model/CMeasurement.h"
#include "host/IStandard.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "host/XTgToolbar.h"
#include "model/TestLibraryState.h"
#include "testtypes/defib/charge/CConfigCharge.h"
#include "testtypes/defib/charge/CResultCharge.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;
using Strings = std::vector<std::string>;
using analyzer_sim::DischargeReport;

class ChargeRun : public TimedRunFixture {
protected:
    void SetUp() override {
        TimedRunFixture::SetUp();
        DischargeReport report;
        report.ChargeTime = 5.3;
        Sim().SetReport(report);
    }
    std::shared_ptr<tessig::ITestElement> NewCharge() { return NewElementOf("TessigVandrelK40Test.CTestCharge", 200); }
    std::shared_ptr<CConfigCharge> Config(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CConfigCharge>(element->Configuration());
    }
    std::shared_ptr<CResultCharge> Result(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CResultCharge>(element->Result());
    }
};

TEST_F(ChargeRun, MonophasicRunSendsTheSetUpCountsDownAndStoresTheReport) {
    auto element = NewCharge();
    Config(element)->SetECGType("Normal Sinus");
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    EXPECT_EQ(Commands(), Around({"IDENT", "REMOTE", "DEFLOAD=050", "MODE=DEFIB", "ECGAMPL=1.00", "DNSR=120",
                                  "DCONVERT=NOCONVERT", "DREADY"},
                                 true))
        << CommandLogText();
    // Five seconds of countdown lay between the set-up and the first poll.
    EXPECT_GE(mClock->Skipped(), std::chrono::seconds(4));
    auto result = Result(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(Keys(result), (Strings{"TYPE", "CHTI", "ENGY", "PAVE", "PACT", "PULI", "PULH"}));
    EXPECT_EQ(result->Measurement(com::Variant("TYPE"))->Description(), "Type = Monophasic");
    EXPECT_DOUBLE_EQ(ValueOf(result, "CHTI"), 5.3);
    EXPECT_DOUBLE_EQ(ValueOf(result, "ENGY"), 150.2);
    EXPECT_DOUBLE_EQ(ValueOf(result, "PAVE"), 1812);
    EXPECT_DOUBLE_EQ(ValueOf(result, "PULH"), 6.85);
    EXPECT_EQ(result->Status(), 1);
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(mBoxes->Count(), 0u);
}

TEST_F(ChargeRun, BiphasicReportSwitchesToThePhaseValues) {
    auto element = NewCharge();
    DischargeReport report;
    report.Type = analyzer_sim::PulseType::Biphasic;
    report.ChargeTime = 12.5;
    Sim().SetReport(report);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    auto result = Result(element);
    ASSERT_TRUE(result);
    EXPECT_EQ(Keys(result), (Strings{"TYPE", "CHTI", "ENGY", "P1PV", "P1AV", "P1PC", "P1AC", "P1PW", "P2PV", "P2AV",
                                     "P2PC", "P2AC", "P2PW"}));
    EXPECT_EQ(result->Measurement(com::Variant("TYPE"))->Description(), "Type = Biphasic");
    EXPECT_DOUBLE_EQ(ValueOf(result, "CHTI"), 12.5);
    EXPECT_DOUBLE_EQ(ValueOf(result, "P1PV"), 1750);
    EXPECT_DOUBLE_EQ(ValueOf(result, "P2PW"), 4.0);

    // Saved, loaded into a fresh element and saved again: the same text.
    std::string once = SavedXml(element);
    ASSERT_FALSE(once.empty());
    EXPECT_EQ(SavedXml(LoadedFresh("TessigVandrelK40Test.CTestCharge", 200, once)), once);
}

TEST_F(ChargeRun, StopDuringTheDischargeWaitSendsOneEscapeAndStoresNothing) {
    auto element = NewCharge();
    Sim().SetManualDischarge();
    When([this] { return Sim().AwaitingDischarge(); }, [this, element] { Click(element, Toolbar::tbStop); });
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);

    EXPECT_EQ(Sim().CountOf("\x1b"), 1) << CommandLogText();
    EXPECT_EQ(mBoxes->Count(), 0u);
    EXPECT_EQ(TestLibrary().AutoStartState, asAfterStop);
    EXPECT_TRUE(mSetup->Done().empty());
    EXPECT_EQ(Result(element)->Status(), 0);
}

// A refused set-up still counts down (the operator was told to wait for it), then ends the run
// without a result, whatever the error's code.
TEST_F(ChargeRun, RefusedSetUpCountsDownThenEndsTheRunNotCompleted) {
    for (int32_t code : {2, 7}) {
        auto element = NewCharge();
        ClearCommandLog();
        Sim().ReplyError("REMOTE", code, 1);
        mBoxes->Answer(ui::vbOK);
        auto before = mClock->Skipped();
        StartThen(element, Toolbar::tbPrevious);  // a run that did not complete offers no Next
        element->Perform(mSetup);

        EXPECT_EQ(Sim().CountOf("DREADY"), 0) << code;
        EXPECT_EQ(Sim().CountOf("DEFLOAD=050"), 0) << code;
        EXPECT_GE(mClock->Skipped() - before, std::chrono::seconds(4)) << code;
        // Only the countdown passed at once: the closing EXIT and LOCAL were given their reply
        // time, so no late reply is left on the line for the next run's identification.
        EXPECT_LE(mClock->Skipped() - before, std::chrono::seconds(5)) << code;
        ASSERT_GE(mBoxes->Count(), 1u);
        EXPECT_EQ(mBoxes->Last().Text, kCommunicationError) << code;
        EXPECT_TRUE(mSetup->Done().empty()) << code;
        EXPECT_EQ(Result(element)->Status(), 0) << code;
    }
}

TEST_F(ChargeRun, TheSmallerModelUsesTheInternalLoadForThisRunOnly) {
    auto element = NewCharge();
    Config(element)->SetUseExternalLoad(true);
    Config(element)->SetExternalLoad(100);
    Sim().SetModel(analyzer_sim::AnalyzerModel::K30D);
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);

    EXPECT_EQ(Sim().CountOf("DEFLOAD=050"), 1) << CommandLogText();
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_EQ(mBoxes->Last().Text,
              "The external load selection is not supported in this model, instead internal load of 50 Ohms is used.");
    EXPECT_TRUE(Config(element)->UseExternalLoad());
    EXPECT_EQ(Config(element)->ExternalLoad(), 100);
    EXPECT_DOUBLE_EQ(ValueOf(Result(element), "CHTI"), 5.3);
}

TEST_F(ChargeRun, PassedRunAdvancesByItself) {
    auto element = NewCharge();
    Config(element)->SetAutoAdvance(true);
    StartThen(element, 0);  // no Next: the guide moves on by itself
    element->Perform(mSetup);
    EXPECT_EQ(mSetup->Navigations(), (std::vector<int32_t>{0}));
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(TestLibrary().AutoStartState, asAfterAutoNext);
}

}  // namespace
}  // namespace vandrel::e2e
