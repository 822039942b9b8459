// What the defibrillator tests conclude from a bad reply, against the analyzer simulator on a
// pseudo-terminal through the real driver and serial layer: an error code, a reply that is no
// answer, silence and a vanished line end the run not completed (nothing judged or done, no
// identity read, the operator told why); a value that holds no number, or discharges that never
// came, fail the result. Nothing is ever passed. The countdowns and the test's own time limits
// pass at once on the loop's clock.
#include <functional>
#include <string>
#include <vector>

#include "TimedRunFixture.h"
#include "driver/MComm.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "testtypes/defib/batcap/CConfigBatCap.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;
using analyzer_sim::DischargeReport;
using analyzer_sim::Simulator;

struct DefibType {
    const char* Name;
    const char* ProgId;
    int32_t TestID;
};

const DefibType kEnergy{"Energy", "TessigVandrelK40Test.CTestEnergy", 100};
const DefibType kCharge{"ChargeTime", "TessigVandrelK40Test.CTestCharge", 200};
const DefibType kSync{"SyncTime", "TessigVandrelK40Test.CTestSync", 300};
const DefibType kBatCap{"BatteryCapacity", "TessigVandrelK40Test.CTestBatCap", 1500};
const DefibType kPulseRep{"PulseRepetition", "TessigVandrelK40Test.CTestDefib", 1600};

enum class Conclusion { NotCompleted, Failed };

struct BadReply {
    const DefibType* Type;
    const char* Name;
    const char* At;  // the command whose reply is bad
    std::function<void(Simulator&)> Fault;
    Conclusion Ends;
    const char* Told;    // a part of the box the operator is shown (nullptr: none is shown)
    const char* Failed;  // Failed: the measurement that fails the result
    bool NoNumber;       // Failed: it holds no number (not measured)
    int Boxes = 1;       // the boxes shown, when Told
};

std::function<void(Simulator&)> Report(std::function<void(DischargeReport&)> change) {
    return [change](Simulator& sim) {
        DischargeReport report = sim.Report();
        change(report);
        sim.SetReport(report);
    };
}

// The cases every defibrillator test shares: its set-up, its discharge poll and its report.
std::vector<BadReply> SharedCases(const DefibType& type) {
    constexpr auto NotCompleted = Conclusion::NotCompleted;
    // The energy test asks for the curve before it reads the report: with no discharge behind
    // the reply, the analyzer has none, and that is what the operator is told.
    const char* garbageTold = &type == &kEnergy ? "Defib pulse data not available." : kCommunicationError;
    return {
        {&type, "CommunicationCode", "REMOTE", [](Simulator& s) { s.ReplyError("REMOTE", 3); }, NotCompleted,
         kCommunicationError, nullptr, false},
        {&type, "AnalyzerCode", "MODE", [](Simulator& s) { s.ReplyError("MODE", 7); }, NotCompleted,
         kCommunicationError, nullptr, false},
        {&type, "NotAccepted", "MODE", [](Simulator& s) { s.SetReply("MODE=DEFIB", "?"); }, NotCompleted,
         kCommunicationError, nullptr, false},
        {&type, "Silence", "DEFLOAD", [](Simulator& s) { s.Silence("DEFLOAD"); }, NotCompleted, kCommunicationError,
         nullptr, false},
        {&type, "VanishedLineInTheSetUp", "MODE", [](Simulator& s) { s.CloseMidReply("MODE"); }, NotCompleted,
         "no longer available", nullptr, false},
        {&type, "PollCode", "DREADY", [](Simulator& s) { s.ReplyError("DREADY", 9); }, NotCompleted,
         kCommunicationError, nullptr, false},
        {&type, "PollGarbage", "DREADY", [](Simulator& s) { s.SetReply("DREADY", "READY\r\n"); }, NotCompleted,
         garbageTold, nullptr, false},
        {&type, "UnknownPulseType", "DREADY", Report([](DischargeReport& r) { r.FieldText[0] = "7"; }), NotCompleted,
         kCommunicationError, nullptr, false},
        {&type, "VanishedLineInTheDischargeWait", "DREADY", [](Simulator& s) { s.CloseMidReply("DREADY"); },
         NotCompleted, "no longer available", nullptr, false},
    };
}

std::vector<BadReply> AllCases() {
    constexpr auto Failed = Conclusion::Failed;
    constexpr auto NotCompleted = Conclusion::NotCompleted;
    const char* outOfRange = "The discharge energy was outside the range of the instrument.";
    std::vector<BadReply> cases;
    for (const DefibType* type : {&kEnergy, &kCharge, &kSync, &kBatCap, &kPulseRep}) {
        auto shared = SharedCases(*type);
        cases.insert(cases.end(), shared.begin(), shared.end());
    }
    auto energyNoNumber = Report([](DischargeReport& r) { r.FieldText[1] = "abc"; });
    auto energyOutOfRange = Report([](DischargeReport& r) { r.EnergyOutOfRange = true; });
    std::vector<BadReply> own = {
        {&kEnergy, "EnergyNoNumber", "DREADY", energyNoNumber, Failed, nullptr, "ENGY", true},
        {&kEnergy, "EnergyOutOfRange", "DREADY", energyOutOfRange, Failed, outOfRange, "ENGY", true},
        {&kCharge, "EnergyNoNumber", "DREADY", energyNoNumber, Failed, nullptr, "ENGY", true},
        {&kCharge, "EnergyOutOfRange", "DREADY", energyOutOfRange, Failed, outOfRange, "ENGY", true},
        {&kCharge, "ChargeTimeNoNumber", "DREADY", Report([](DischargeReport& r) { r.FieldText[8] = "ab.cd"; }), Failed,
         nullptr, "CHTI", true},
        {&kCharge, "ChargeTimedOut", "DREADY", Report([](DischargeReport& r) { r.ChargeTimedOut = true; }),
         NotCompleted, "The Charge Time Test has timed out.", nullptr, false},
        {&kSync, "EnergyNoNumber", "DREADY", energyNoNumber, Failed, nullptr, "ENGY", true},
        {&kSync, "EnergyOutOfRange", "DREADY", energyOutOfRange, Failed, outOfRange, "ENGY", true},
        {&kSync, "SyncTimeNoNumber", "DREADY", Report([](DischargeReport& r) { r.FieldText[6] = "xyz"; }), Failed,
         nullptr, "SYNC", true},
        {&kSync, "NoSync", "DREADY", Report([](DischargeReport& r) { r.NoSync = true; }), Failed, "No Sync detected.",
         "SYNC", false},
        {&kBatCap, "ChargeTimeNoNumber", "DREADY", Report([](DischargeReport& r) { r.FieldText[8] = "ab.cd"; }),
         Failed, nullptr, "CHTI1", true},
        {&kBatCap, "NoDischarge", "DREADY", [](Simulator& s) { s.SetManualDischarge(); }, Failed,
         "Did not detect 2 discharges within a 60 seconds period.", "CHTI1", true},
        {&kPulseRep, "EnergyNoNumber", "DREADY", energyNoNumber, Failed, nullptr, "ENGY1", true},
        // The pulse train tells of each pulse out of range.
        {&kPulseRep, "EnergyOutOfRange", "DREADY", energyOutOfRange, Failed, outOfRange, "ENGY1", true, 2},
        {&kPulseRep, "NoDischarge", "DREADY", [](Simulator& s) { s.SetManualDischarge(); }, Failed,
         "Detected 0 of 2 discharges within 1 minute.", "ENGY1", true},
        {&kPulseRep, "LineWithoutAPulseType", "DREADY", [](Simulator& s) { s.SetReply("DREADY", "*\r\nX,,\r\n"); },
         NotCompleted, "The analyzer's discharge report could not be read: \"X,,\".", nullptr, false},
        {&kPulseRep, "ReportWithoutCommas", "DREADY", [](Simulator& s) { s.SetReply("DREADY", "*\r\n1;150.2\r\n"); },
         NotCompleted, "The analyzer's discharge report could not be read", nullptr, false},
    };
    cases.insert(cases.end(), own.begin(), own.end());
    return cases;
}

void PrintTo(const BadReply& c, std::ostream* os) { *os << c.Type->Name << " " << c.Name; }

class DefibFaultRun : public TimedRunFixture, public ::testing::WithParamInterface<BadReply> {
protected:
    void SetUp() override {
        TimedRunFixture::SetUp();
        // Silence is given up on soon: no test waits out the analyzer's whole reply time.
        SerialLink().ReplyTimeOut = 300;
        // A synchronised discharge with its charge time, which every type reads.
        DischargeReport report;
        report.SyncTime = 40;
        report.ChargeTime = 5.3;
        Sim().SetReport(report);
    }
    void TearDown() override {
        SerialLink().ReplyTimeOut = kReplyTimeOut;
        TimedRunFixture::TearDown();
    }
    std::shared_ptr<tessig::ITestElement> NewOf(const DefibType& type) {
        auto element = NewElementOf(type.ProgId, type.TestID);
        // Two discharges where a type asks for several, within one minute.
        if (auto batcap = std::dynamic_pointer_cast<CConfigBatCap>(element->Configuration())) {
            batcap->SetTotalDisc(2);
            batcap->SetDiscPerMin(2);
        }
        if (auto pulses = std::dynamic_pointer_cast<CConfigDefib>(element->Configuration())) {
            pulses->SetPulseCount(2);
            pulses->SetMinutes(1);
        }
        return element;
    }
    std::string BoxTexts() const {
        std::string texts;
        for (const auto& box : mBoxes->Shown()) texts += box.Text + "\n";
        return texts;
    }
    // The commands sent after the last one that got the bad reply (its escape, the run's EXIT
    // and LOCAL are the run's ending, not a step of it; the energy test asks for the curve with
    // the report, before it reads the report).
    std::vector<std::string> StepsAfter(const std::string& command) {
        auto sent = Sim().CommandTexts();
        size_t last = sent.size();
        for (size_t i = 0; i < sent.size(); ++i)
            if (sent[i].rfind(command, 0) == 0) last = i;
        std::vector<std::string> steps;
        for (size_t i = last + 1; i < sent.size(); ++i)
            if (sent[i] != "\x1b" && sent[i] != "EXIT" && sent[i] != "LOCAL" && sent[i] != "DWAVEDATA")
                steps.push_back(sent[i]);
        return steps;
    }
};

TEST_P(DefibFaultRun, NeverPasses) {
    const BadReply& c = GetParam();
    c.Fault(Sim());
    // The test's own time runs out at once while a discharge that never comes is awaited.
    mAlsoSkip = [this] { return Sim().AutoDischargePolls() < 0 && Sim().AwaitingDischarge() && PollingForDischarge(); };
    for (int box = 0; c.Told && box < c.Boxes; ++box) mBoxes->Answer(ui::vbOK);
    auto element = NewOf(*c.Type);
    // A run that completed nothing offers no Next.
    StartThen(element, c.Ends == Conclusion::Failed ? Toolbar::tbNext : Toolbar::tbPrevious);
    element->Perform(mSetup);

    if (c.Told) {
        EXPECT_NE(BoxTexts().find(c.Told), std::string::npos) << BoxTexts() << CommandLogText();
    }
    auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
    ASSERT_TRUE(result);
    if (c.Ends == Conclusion::NotCompleted) {
        EXPECT_EQ(result->Status(), CResultFrame::kNotTested);
        EXPECT_TRUE(mSetup->Done().empty());
        EXPECT_EQ(Sim().CountOf("SN"), 0) << CommandLogText();  // no identity of a run that completed nothing
        EXPECT_EQ(StepsAfter(c.At), std::vector<std::string>{}) << CommandLogText();
        // The analyzer is left local, where the line is still there.
        if (!Sim().LineClosed()) {
            EXPECT_TRUE(Sim().WaitForCommand("LOCAL", std::chrono::seconds(2))) << CommandLogText();
        }
    } else {
        EXPECT_EQ(result->Status(), CResultFrame::kFailed);
        EXPECT_EQ(mSetup->Done().size(), 1u);
        auto failed = result->Measurements().Find(c.Failed);
        ASSERT_TRUE(failed) << c.Failed;
        EXPECT_EQ(failed->Status(), CResultFrame::kFailed);
        EXPECT_EQ(failed->NotMeasured(), c.NoNumber) << failed->Value().ToString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBadReply, DefibFaultRun, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<BadReply>& info) {
                             return std::string(info.param.Type->Name) + "_" + info.param.Name;
                         });

}  // namespace
}  // namespace vandrel::e2e
