// Whole runs of the measuring pacemaker tests (pulse parameters 900, refractory period 1000,
// sensitivity 1100) against the analyzer simulator, through the real driver and serial layer,
// the test acting as the operator on the guide.
#include <algorithm>

#include "RunFixture.h"
#include "platform/ui/MessageLoop.h"
#include "host/CReport.h"
#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IMtiList.h"
#include "host/IRegistry.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/Services.h"
#include "host/XTestWizard.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "platform/ui/MessageBoxes.h"
#include "analyzer-sim/Options.h"
#include "testtypes/pacer/common/CConfigPacerMeasure.h"
#include "testtypes/pacer/common/CResultPacerMeasure.h"
#include "testtypes/pacer/pulse/CConfigPacerPar.h"
#include "testtypes/pacer/sensitivity/CConfigPacerSen.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;
using Strings = std::vector<std::string>;

constexpr const char* kNoPacer = "No pacer detected, please try again.";
constexpr const char* kNoPacemakerTesting =
    "The test step could not be completed on this instrument. It does not support pacemaker testing.";

struct PacerType {
    const char* ProgId;
    int32_t TestID;
    const char* Mode;
};
const PacerType kPulse{"TessigVandrelK40Test.CTestPacerPar", 900, "PAPULSE"};
const PacerType kRefractory{"TessigVandrelK40Test.CTestPacerRef", 1000, "PAREFRACT"};
const PacerType kSensitivity{"TessigVandrelK40Test.CTestPacerSen", 1100, "PASENSE"};

Strings SetUpCommands(const PacerType& type) {
    return {"IDENT", "REMOTE", std::string("MODE=") + type.Mode, "PAINPUT=DEFIB", "PALOAD=0050", "PABRAND=DEFAULT"};
}

Strings Plus(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PacerMeasureRun : public RunFixture {
protected:
    std::shared_ptr<tessig::ITestElement> NewPacer(const PacerType& type) {
        return NewElement(type.ProgId, type.TestID);
    }
    template <class T>
    std::shared_ptr<T> Config(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<T>(element->Configuration());
    }
    std::shared_ptr<CResultPacerMeasure> Result(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CResultPacerMeasure>(element->Result());
    }
    static com::Variant Value(const std::shared_ptr<CResultPacerMeasure>& result, const char* key) {
        return result->Measurements().Find(key)->Value();
    }
    void SetRefractoryTimeout(int32_t seconds) {
        auto registry = tessig::CreateRegistry();
        registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VandrelK40");
        registry->SetValue("PacerRefractoryTimeout", com::Variant(seconds));
    }
    // Starts, presses Stop once the condition holds during the run, then `finish` when it has
    // ended (a stopped run offers no Next).
    void StartStopWhenThen(const std::shared_ptr<tessig::ITestElement>& element, std::function<bool()> condition,
                           int32_t finish) {
        When([this, element] { return Guide(element) && Guide(element)->Visible(); },
             [this, element, condition, finish] {
                 When(condition, [this, element, finish] {
                     Click(element, Toolbar::tbStop);
                     When([this, element] { return RunEnded(element); },
                          [this, element, finish] { Click(element, finish); });
                 });
                 Click(element, Toolbar::tbStart);
             });
    }
    bool BoxShown(const std::string& text) {
        const auto& shown = mBoxes->Shown();
        return std::any_of(shown.begin(), shown.end(), [&](const auto& box) { return box.Text == text; });
    }
    // The measurements hold no value: nothing was stored.
    static bool NothingStored(const std::shared_ptr<CResultPacerMeasure>& result) {
        for (const auto& m : result->Measurements())
            if (!m->Value().IsEmpty()) return false;
        return true;
    }
    // A standard selected for the run whose "PACA" limits are the preset ± percent (the default
    // formula row), the other rows switched off.
    void SelectAmplitudeStandard(const std::shared_ptr<tessig::ITestElement>& element, float percent) {
        auto standard = element->Limits()->CreateStandard("IEC", "IEC 60601-2-31");
        ASSERT_TRUE(standard);
        bool found = false;
        for (const auto& limit : standard->Limits()) {
            bool amplitude = limit->Key() == "PACA";
            found = found || amplitude;
            limit->SetBoundEnabled(0, amplitude);
            limit->SetBoundEnabled(1, amplitude);
            if (!amplitude) continue;
            limit->SetFormula(0, "X+(X*Y%)");
            limit->SetFormula(1, "X+(X*Y%)");
            limit->SetBoundValue(0, percent);
            limit->SetBoundValue(1, -percent);
        }
        ASSERT_TRUE(found);
        mSetup->SelectedStandards()->Add(standard);
    }
};

// The pulse test's four steps name the rate and amplitude first; the refractory and sensitivity
// tests' seven steps name them third and fourth. Both follow the configuration as it is.
TEST_F(PacerMeasureRun, InstructionStepsNameTheRateAndAmplitudeToSet) {
    const Strings seven = {"1. Connect pacemaker leads to the Pacer (or Defib) input jacks on the Vandrel K40DP.",
                           "2. Connect ECG leads.", "3. Set pacemaker amplitude to 12.5mA.",
                           "4. Set pacemaker rate to 72PPM.", "5. Start pacemaker.",
                           "6. Click 'Start' to begin the test.", "7. Click 'Stop' to cancel the test."};
    struct Case {
        PacerType Type;
        Strings Steps;
    } cases[] = {
        {kPulse,
         {"1. Set pacemaker rate to 72PPM.", "2. Set pacemaker amplitude to 12.5mA.", "3. Click 'Start' to begin the test.",
          "4. Click 'Stop' to conclude the test."}},
        {kRefractory, seven},
        {kSensitivity, seven},
    };
    for (const auto& c : cases) {
        auto element = NewPacer(c.Type);
        auto config = Config<CConfigPacerMeasure>(element);
        ASSERT_TRUE(config) << c.Type.TestID;
        config->SetRate(72);
        config->SetAmplitude(12.5f);
        Strings steps;
        When([this, element] { return Guide(element) && Guide(element)->Visible(); },
             [this, element, &steps] {
                 steps = Guide(element)->xtwDetails()->Items();
                 Click(element, Toolbar::tbPrevious);
             });
        element->Perform(mSetup);
        EXPECT_EQ(steps, c.Steps) << c.Type.TestID;
    }
}

TEST_F(PacerMeasureRun, PulseReadingsStreamUntilStopAndTheLastOneIsJudged) {
    auto element = NewPacer(kPulse);
    Config<CConfigPacerPar>(element)->SetAmplitude(70);
    SelectAmplitudeStandard(element, 10);
    Sim().SetSerialNumber("K40-9001");
    int readings = 0;
    StartStopWhenThen(element, [&] {
        auto result = Result(element);
        // A few readings have been shown live (judged without standards meanwhile).
        if (result && !Value(result, "PACR").IsEmpty() && result->Status() != 0) ++readings;
        return readings >= 3;
    }, Toolbar::tbNext);
    element->Perform(mSetup);

    EXPECT_EQ(Commands(), Around(Plus(SetUpCommands(kPulse), {"PAREADY", "\x1b"}), true)) << CommandLogText();
    EXPECT_EQ(Sim().CountOf("\x1b"), 1);
    auto result = Result(element);
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(Value(result, "PACR").ToDouble(), 60);
    EXPECT_DOUBLE_EQ(Value(result, "PACA").ToDouble(), 70);
    EXPECT_DOUBLE_EQ(Value(result, "PULW").ToDouble(), 0.5);
    EXPECT_DOUBLE_EQ(Value(result, "PACE").ToDouble(), 0.125);
    EXPECT_FLOAT_EQ(result->Measurements().Find("PACR")->PresetValue().ToSingle(), 60.0f);
    EXPECT_FLOAT_EQ(result->Measurements().Find("PACA")->PresetValue().ToSingle(), 70.0f);
    // 70 mA within 70 ± 10 %.
    EXPECT_EQ(result->Measurements().Find("PACA")->Status(), 1);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_GT(result->MTIID(), 0);
    EXPECT_EQ(mSetup->MtiList()->Count(), 1);
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(mBoxes->Count(), 0u);

    // The report's result rows carry the limit columns only when the report asks for limits.
    for (bool limits : {true, false}) {
        auto report = std::make_shared<tessig::CReport>();
        report->SetMetric(7, 11000);
        report->SetMetric(10, 11000);
        report->SetMode(3);
        report->SetOptions(limits ? tessig::IReport::roLimits : 0);
        element->PrintReport(report, mSetup);
        auto tables = report->Tables();
        ASSERT_FALSE(tables.empty());
        const auto& results = tables.back();
        Strings header = {"Result:", "Preset Value", "Value", "Unit"};
        Strings amplitude = {"70.0", "70.0", "mA"};  // limits in the limit rows' own format
        if (limits) {
            header.insert(header.end(), {"High limit", "Low limit", "Standard"});
            amplitude.insert(amplitude.end(), {"77", "63", "IEC 60601-2-31"});
        }
        EXPECT_EQ(results.Header, header);
        ASSERT_EQ(results.Rows.size(), 4u) << limits;
        const auto& row = results.Rows[1];
        ASSERT_GE(row.size(), amplitude.size() + 1) << limits;
        EXPECT_NE(row[0].find("Pacer Amplitude"), std::string::npos) << row[0];
        EXPECT_EQ(Strings(row.begin() + 1, row.begin() + 1 + static_cast<long>(amplitude.size())), amplitude)
            << limits;
    }
}

TEST_F(PacerMeasureRun, PresetsFollowTheConfigurationEditedAfterTheResultWasMade) {
    auto element = NewPacer(kPulse);
    SelectAmplitudeStandard(element, 10);
    // A first Perform makes the result with the default amplitude (50 mA) and is left unrun.
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element] { Click(element, Toolbar::tbPrevious); });
    element->Perform(mSetup);
    ASSERT_TRUE(Result(element));
    EXPECT_EQ(Result(element)->Status(), 0);
    // The operator sets the pacemaker's amplitude the analyzer will read (70 mA).
    Config<CConfigPacerPar>(element)->SetAmplitude(70);
    StartStopWhenThen(element, [&] { return Result(element) && Result(element)->Status() != 0; }, Toolbar::tbNext);
    element->Perform(mSetup);
    auto result = Result(element);
    EXPECT_FLOAT_EQ(result->Measurements().Find("PACA")->PresetValue().ToSingle(), 70.0f);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
}

TEST_F(PacerMeasureRun, PulseStopBeforeAnyReadingKeepsTheRunStopped) {
    auto element = NewPacer(kPulse);
    analyzer_sim::PacerValues pacer;
    pacer.ReadingDelayMs = -1;  // no pacemaker pulses found
    Sim().SetPacer(pacer);
    mBoxes->Answer(ui::vbOK);
    StartStopWhenThen(element, [this] { return Sim().CountOf("PAREADY") > 0; }, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(Commands(), Around(Plus(SetUpCommands(kPulse), {"PAREADY", "\x1b"}), false)) << CommandLogText();
    EXPECT_TRUE(BoxShown(kNoPacer));
    EXPECT_TRUE(NothingStored(Result(element)));
    EXPECT_EQ(Result(element)->Status(), 0);
    EXPECT_TRUE(mSetup->Done().empty());
    EXPECT_EQ(mSetup->MtiList()->Count(), 0);
}

TEST_F(PacerMeasureRun, PulseStopDuringTheSetUpKeepsTheRunStopped) {
    auto element = NewPacer(kPulse);
    Sim().DelayReply("PALOAD", 300);
    StartStopWhenThen(element, [this] { return Sim().CountOf("PALOAD=0050") > 0; }, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(Sim().CountOf("PAREADY"), 0) << CommandLogText();
    EXPECT_TRUE(NothingStored(Result(element)));
    EXPECT_TRUE(mSetup->Done().empty());
}

TEST_F(PacerMeasureRun, RefractoryPeriodsAreStoredAndJudged) {
    auto element = NewPacer(kRefractory);
    analyzer_sim::PacerValues pacer;
    pacer.Paced = "180";
    pacer.Sensed = "250";
    pacer.SensedDelayMs = 80;  // the two lines apart
    Sim().SetPacer(pacer);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);
    EXPECT_EQ(Commands(), Around(Plus(SetUpCommands(kRefractory), {"PARAUTO"}), true)) << CommandLogText();
    auto result = Result(element);
    EXPECT_DOUBLE_EQ(Value(result, "PARP").ToDouble(), 180);
    EXPECT_DOUBLE_EQ(Value(result, "SERP").ToDouble(), 250);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_EQ(mSetup->Done().size(), 1u);
    EXPECT_EQ(mBoxes->Count(), 0u);
}

TEST_F(PacerMeasureRun, RefractoryTimeOutIsNoMeasurement) {
    auto element = NewPacer(kRefractory);
    SetRefractoryTimeout(1);
    analyzer_sim::PacerValues pacer;
    pacer.RefractoryDelayMs = -1;  // the analyzer never answers
    Sim().SetPacer(pacer);
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(Sim().CountOf("PARAUTO"), 1) << CommandLogText();
    EXPECT_FALSE(BoxShown(kNoPacer));
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Last().Text.find("1 seconds"), std::string::npos) << mBoxes->Last().Text;
    EXPECT_TRUE(NothingStored(Result(element)));
    EXPECT_EQ(Result(element)->Status(), 0);
    EXPECT_TRUE(mSetup->Done().empty());
    EXPECT_EQ(mSetup->MtiList()->Count(), 0);
}

// The refractory wait's timer ends with the run, however it ends: a run whose line vanished
// during "PARAUTO" leaves no timer that would end the next run's wait as a time-out.
TEST_F(PacerMeasureRun, RefractoryWaitTimerEndsWithARunThatFailed) {
    auto element = NewPacer(kRefractory);
    SetRefractoryTimeout(1);
    Sim().CloseMidReply("PARAUTO", 1);
    mBoxes->Answer(ui::vbOK);
    When([this, element] { return Guide(element) && Guide(element)->Visible(); }, [this, element] {
        Click(element, Toolbar::tbStart);  // the line vanishes while the analyzer measures
        Sim().Stop();
        MapPort(3, Sim().StartPty());
        // No limit for the second run, whose measurement takes longer than the first one's limit.
        SetRefractoryTimeout(0);
        analyzer_sim::PacerValues pacer;
        pacer.RefractoryDelayMs = 1500;
        Sim().SetPacer(pacer);
        Click(element, Toolbar::tbStart);
        When([this, element] { return RunEnded(element); }, [this, element] { Click(element, Toolbar::tbNext); });
    });
    element->Perform(mSetup);
    ASSERT_EQ(mBoxes->Count(), 1u);  // the vanished line's, nothing of a time-out
    EXPECT_NE(mBoxes->Last().Text.find("no longer available"), std::string::npos) << mBoxes->Last().Text;
    auto result = Result(element);
    EXPECT_DOUBLE_EQ(Value(result, "PARP").ToDouble(), 300);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_EQ(mSetup->Done().size(), 1u);
}

TEST_F(PacerMeasureRun, SensitivityWaveCommandsAndThreshold) {
    struct Case {
        const char* Type;
        int32_t Width;
        bool Positive;
        const char* Command;
    } cases[] = {{nullptr, 0, true, "PASRWAVE=TRI,060,0"}, {"Square", 5, false, "PASRWAVE=SQR,005,1"}};
    for (const auto& c : cases) {
        Sim().ClearLog();
        auto element = NewPacer(kSensitivity);
        if (c.Type) {
            auto config = Config<CConfigPacerSen>(element);
            config->SetWaveType(c.Type);
            config->SetWaveWidth(c.Width);
            config->SetPolarity(c.Positive);
        }
        StartThen(element, Toolbar::tbNext);
        element->Perform(mSetup);
        EXPECT_EQ(Commands(), Around(Plus(SetUpCommands(kSensitivity), {c.Command, "PASAUTO"}), true)) << CommandLogText();
        auto result = Result(element);
        EXPECT_DOUBLE_EQ(Value(result, "SENS").ToDouble(), 1.25);
        EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    }
    EXPECT_EQ(mSetup->Done().size(), 2u);
}

TEST_F(PacerMeasureRun, SensitivityStopWhileTheAnalyzerMeasuresStoresNothing) {
    auto element = NewPacer(kSensitivity);
    analyzer_sim::PacerValues pacer;
    pacer.SensitivityDelayMs = -1;
    Sim().SetPacer(pacer);
    mBoxes->Answer(ui::vbOK);
    StartStopWhenThen(element, [this] { return Sim().CountOf("PASAUTO") > 0; }, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_TRUE(BoxShown(kNoPacer));
    EXPECT_TRUE(NothingStored(Result(element)));
    EXPECT_EQ(Sim().CountOf("\x1b"), 0);
    EXPECT_TRUE(mSetup->Done().empty());
    EXPECT_EQ(mSetup->MtiList()->Count(), 0);
}

TEST_F(PacerMeasureRun, SmallerModelIsRefusedByEveryType) {
    Sim().SetModel(analyzer_sim::AnalyzerModel::K30D);
    for (const PacerType& type : {kPulse, kRefractory, kSensitivity}) {
        Sim().ClearLog();
        auto before = mBoxes->Count();
        auto element = NewPacer(type);
        mBoxes->Answer(ui::vbOK);
        StartThen(element, Toolbar::tbPrevious);
        element->Perform(mSetup);
        EXPECT_EQ(Commands(), Around({"IDENT"}, false)) << type.TestID << CommandLogText();
        ASSERT_EQ(mBoxes->Count(), before + 1);
        EXPECT_EQ(mBoxes->Last().Text, kNoPacemakerTesting);
        EXPECT_EQ(Result(element)->Status(), 0);
    }
    EXPECT_TRUE(mSetup->Done().empty());
}

// Every bad reply, for every measuring pacemaker type, and what the run concludes from it:
// not completed (nothing stored or judged, no TestDone, the operator told why) or failed (the
// value without a number not measured, the result failed); never passed.
enum class Conclusion { NotCompleted, Failed };

struct BadReply {
    const char* Name;
    const char* Command;  // "measure": the type's measuring command
    enum { Error, Reply, Silent, Vanish } Fault;
    int Code;            // Error: the analyzer's code
    const char* Text;    // Reply: the reply
    Conclusion Ends;
    const char* Told;    // a part of the box the operator is shown (nullptr: the driver's own)
};

const BadReply kBadReplies[] = {
    {"CommunicationCode", "REMOTE", BadReply::Error, 3, nullptr, Conclusion::NotCompleted, kCommunicationError},
    {"AnalyzerCode", "REMOTE", BadReply::Error, 7, nullptr, Conclusion::NotCompleted, "error code 7,"},
    {"AnalyzerCodeToTheBrand", "PABRAND", BadReply::Error, 12, nullptr, Conclusion::NotCompleted, "error code 12,"},
    {"EmptyLine", "REMOTE", BadReply::Reply, 0, "", Conclusion::NotCompleted, kCommunicationError},
    {"Garbage", "REMOTE", BadReply::Reply, 0, "BUSY", Conclusion::NotCompleted, "answered \"BUSY\""},
    {"StrayMark", "MODE", BadReply::Reply, 0, "X*", Conclusion::NotCompleted, "answered \"X*\""},
    {"Silence", "MODE", BadReply::Silent, 0, nullptr, Conclusion::NotCompleted, kCommunicationError},
    {"VanishedLine", "MODE", BadReply::Vanish, 0, nullptr, Conclusion::NotCompleted, "no longer available"},
    {"MeasureCommunicationCode", "measure", BadReply::Error, 2, nullptr, Conclusion::NotCompleted,
     kCommunicationError},
    {"MeasureAnalyzerCode", "measure", BadReply::Error, 7, nullptr, Conclusion::NotCompleted, "error code 7,"},
    {"MeasureVanishedLine", "measure", BadReply::Vanish, 0, nullptr, Conclusion::NotCompleted, "no longer available"},
};

TEST_F(PacerMeasureRun, BadRepliesNeverPass) {
    const char* measure[] = {"PAREADY", "PARAUTO", "PASAUTO"};
    int t = 0;
    for (const PacerType& type : {kPulse, kRefractory, kSensitivity}) {
        for (const auto& c : kBadReplies) {
            Sim().ClearFaults();
            Sim().ClearLog();
            std::string command = std::string(c.Command) == "measure" ? measure[t] : c.Command;
            // Silence costs the reply time: that run alone gives up on it soon.
            if (c.Fault == BadReply::Silent) GiveUpOnSilenceSoon();
            else GiveTheFullReplyTime();
            switch (c.Fault) {
                case BadReply::Error: Sim().ReplyError(command, c.Code); break;
                case BadReply::Reply: Sim().SetReply(command, c.Text); break;
                case BadReply::Silent: Sim().Silence(command); break;
                case BadReply::Vanish: Sim().CloseMidReply(command); break;
            }
            auto before = mBoxes->Count();
            auto element = NewPacer(type);
            mBoxes->Answer(ui::vbOK);
            StartThen(element, Toolbar::tbPrevious);
            element->Perform(mSetup);
            std::string what = std::to_string(type.TestID) + " " + c.Name;
            ASSERT_GE(mBoxes->Count(), before + 1) << what << CommandLogText();
            EXPECT_NE(mBoxes->Last().Text.find(c.Told), std::string::npos) << what << ": " << mBoxes->Last().Text;
            EXPECT_TRUE(NothingStored(Result(element))) << what;
            EXPECT_EQ(Result(element)->Status(), 0) << what;
            // An error reply to "PAREADY" means the analyzer is not looking for pulses: no escape.
            EXPECT_EQ(Sim().CountOf("\x1b"), 0) << what;
            if (c.Fault == BadReply::Vanish) {
                Sim().Stop();
                MapPort(3, Sim().StartPty());
            }
        }
        ++t;
    }
    Sim().ClearFaults();
    EXPECT_TRUE(mSetup->Done().empty());
    EXPECT_EQ(mSetup->MtiList()->Count(), 0);
}

// A reply that holds no number where a value belongs is not measured: it fails its limit (and
// the result, also where no limit is set on it) and is never stored as a measured 0.
TEST_F(PacerMeasureRun, RepliesWithoutANumberAreNotMeasuredAndFail) {
    struct Case {
        const char* Name;
        const PacerType* Type;
        const char* Option;  // simulator option
        const char* Key;     // the measurement without a number
        const char* Other;   // a measurement of the same reply that holds one (nullptr: none)
    } cases[] = {
        {"PacedLetters", &kRefractory, "paced=abc", "PARP", "SERP"},
        {"SensedLetters", &kRefractory, "sensed=xyz", "SERP", "PARP"},
        {"ThresholdLetters", &kSensitivity, "sensitivity=abc", "SENS", nullptr},
        {"WidthLetters", &kPulse, "reading=0060.0,XXX.XX,00125.0,0070.0", "PULW", "PACR"},
    };
    for (const auto& c : cases) {
        Sim().ClearLog();
        Sim().SetPacer({});
        std::string error;
        ASSERT_TRUE(analyzer_sim::ApplyOption(Sim(), c.Option, error)) << error;
        auto element = NewPacer(*c.Type);
        // A limit on the measurement without a number: it fails, not passes as 0 would.
        mSetup->SetSelectedStandards(tessig::CreateStandardCollection());
        SelectStandard(element, c.Key, 400, 0);
        if (c.Type == &kPulse)
            StartStopWhenThen(element, [&] { return Result(element) && Result(element)->Status() != 0; },
                              Toolbar::tbNext);
        else
            StartThen(element, Toolbar::tbNext);
        element->Perform(mSetup);
        auto result = Result(element);
        ASSERT_TRUE(result) << c.Name;
        auto missing = result->Measurements().Find(c.Key);
        EXPECT_TRUE(missing->NotMeasured()) << c.Name << " " << missing->Value().ToString();
        EXPECT_EQ(missing->Status(), CResultFrame::kFailed) << c.Name;
        if (c.Other) {
            EXPECT_FALSE(result->Measurements().Find(c.Other)->NotMeasured()) << c.Name;
        }
        EXPECT_EQ(result->Status(), CResultFrame::kFailed) << c.Name;
    }
    // Failed runs are completed runs: judged, registered and done.
    EXPECT_EQ(mSetup->Done().size(), std::size(cases));
}

TEST_F(PacerMeasureRun, ThresholdWithoutANumberFailsAlsoWithoutALimitOnIt) {
    std::string error;
    ASSERT_TRUE(analyzer_sim::ApplyOption(Sim(), "sensitivity=abc", error)) << error;
    auto element = NewPacer(kSensitivity);
    StartThen(element, Toolbar::tbNext);
    element->Perform(mSetup);
    EXPECT_TRUE(Result(element)->Measurements().Find("SENS")->NotMeasured());
    EXPECT_EQ(Result(element)->Status(), CResultFrame::kFailed);
}

// The live readings: the analyzer's error lines among them are passed over, and the reading shown
// last is judged after Stop; readings that never hold a number end the run without a result.
TEST_F(PacerMeasureRun, PulseErrorLinesAmongTheReadingsArePassedOver) {
    auto element = NewPacer(kPulse);
    analyzer_sim::PacerValues pacer;
    pacer.StreamLines = {"!0003", "!0003", "0072.0,000.75,00200.0,0065.0", "!0007"};
    pacer.Reading = "0072.0,000.75,00200.0,0065.0";
    Sim().SetPacer(pacer);
    int shown = 0;
    StartStopWhenThen(element, [&] {
        // Past the error lines: several readings shown since.
        if (Result(element) && Result(element)->Status() != 0) ++shown;
        return shown >= 8;
    }, Toolbar::tbNext);
    element->Perform(mSetup);
    auto result = Result(element);
    EXPECT_EQ(mBoxes->Count(), 0u) << mBoxes->Last().Text;
    EXPECT_DOUBLE_EQ(Value(result, "PACR").ToDouble(), 72);
    EXPECT_DOUBLE_EQ(Value(result, "PACA").ToDouble(), 65);
    EXPECT_EQ(result->Status(), CResultFrame::kPassed);
    EXPECT_EQ(Sim().CountOf("\x1b"), 1);
    EXPECT_EQ(mSetup->Done().size(), 1u);
}

TEST_F(PacerMeasureRun, PulseReadingsThatNeverHoldANumberEndWithoutAResult) {
    auto element = NewPacer(kPulse);
    analyzer_sim::PacerValues pacer;
    pacer.Reading = "XXXXXX,XXXXXX,XXXXXXX,XXXXXX";
    Sim().SetPacer(pacer);
    mBoxes->Answer(ui::vbOK);
    // Stop inside the live phase: a Stop while "PAREADY" still waits for its reply is a Stop
    // before any reading (nothing to say), so give the reply time to arrive first.
    ui::Clock::time_point asked{};
    StartStopWhenThen(element, [&] {
        if (Sim().CountOf("PAREADY") == 0) return false;
        if (asked == ui::Clock::time_point{}) asked = ui::Clock::now();
        return ui::Clock::now() - asked > std::chrono::milliseconds(500);
    }, Toolbar::tbPrevious);
    element->Perform(mSetup);
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Last().Text.find("no reading"), std::string::npos) << mBoxes->Last().Text;
    EXPECT_TRUE(NothingStored(Result(element)));
    EXPECT_EQ(Result(element)->Status(), 0);
    EXPECT_TRUE(mSetup->Done().empty());
}

TEST_F(PacerMeasureRun, StoredNamesOfAnotherLanguageSendNoCommandAndNameTheSetting) {
    auto element = NewPacer(kSensitivity);
    Config<CConfigPacerSen>(element)->SetWaveType("Dreieck");
    mBoxes->Answer(ui::vbOK);
    StartThen(element, Toolbar::tbPrevious);
    element->Perform(mSetup);
    EXPECT_EQ(Commands(), Around(SetUpCommands(kSensitivity), false)) << CommandLogText();
    ASSERT_EQ(mBoxes->Count(), 1u);
    EXPECT_NE(mBoxes->Last().Text.find("Wave Type"), std::string::npos) << mBoxes->Last().Text;
    EXPECT_TRUE(mSetup->Done().empty());
}

TEST_F(PacerMeasureRun, NoAnalyzerAtAll) {
    UnmapSimulatorPort();
    for (const PacerType& type : {kPulse, kRefractory, kSensitivity}) {
        auto element = NewPacer(type);
        StartThen(element, Toolbar::tbPrevious);
        element->Perform(mSetup);
        EXPECT_TRUE(NothingStored(Result(element))) << type.TestID;
    }
    EXPECT_TRUE(Sim().CommandTexts().empty());
    EXPECT_EQ(mBoxes->Count(), 0u);  // the driver's own error shows no "Error #" box
    EXPECT_TRUE(mSetup->Done().empty());
}

}  // namespace
}  // namespace vandrel::e2e
