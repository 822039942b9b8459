#include "testtypes/pacer/pulse/CTestPacerPar.h"

#include "driver/IVandrelK40VTi.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/pacer/common/CResultPacerMeasure.h"
#include "testtypes/pacer/common/PacerSettings.h"
#include "testtypes/pacer/pulse/CConfigPacerPar.h"
#include "testtypes/pacer/pulse/CResultPacerPar.h"
#include "testtypes/pacer/pulse/PulseReading.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

// The analyzer shows a new reading about this often.
constexpr int32_t kReadingIntervalMs = 100;
constexpr char kEscape = '\x1b';

constexpr TestTypeRecord kPulseTest{.TestID = 900, .Family = TestFamily::Pacer, .Name = "PacerPar", .Icon = "PPT",
                                    .Measurements = &CResultPacerPar::Table, .RunsUntilStop = true};
const bool registered = RegisterTestType<CTestPacerPar, CConfigPacerPar, CResultPacerPar>(kPulseTest);

}  // namespace

CTestPacerPar::CTestPacerPar() : CTestPacerMeasure({.Type = &kPulseTest}) {}

std::vector<std::string> CTestPacerPar::GetInstructions() {
    std::vector<std::string> steps(4);
    auto config = ConfigAs<CConfigPacerPar>();
    if (config) {
        steps[0] = TranslateText("20290::1. Set pacemaker rate to %%1PPM.", {com::Variant(LocalNumberText(config->Rate()))});
        steps[1] = TranslateText("20291::2. Set pacemaker amplitude to %%1mA.",
                                 {com::Variant(LocalNumberText(config->Amplitude()))});
    }
    steps[2] = TranslateText("20292::3. Click 'Start' to begin the test.");
    steps[3] = TranslateText("20293::4. Click 'Stop' to conclude the test.");
    return steps;
}

void CTestPacerPar::SendEscape() { SendCommand(std::string(1, kEscape)); }

void CTestPacerPar::RunTest() {
    auto config = ConfigAs<CConfigPacerPar>();
    auto result = ResultForRun();
    if (!config || !result) return;
    if (!SetUpPacemaker("PAPULSE", PacerInputCommands(*config))) return;

    // Wait for the pacemaker's pulses: the first reading opens the live phase.
    HighlightStep(4);
    std::string reply;
    do {
        reply = SendCommand("PAREADY");
        if (IsStopped()) SendEscape();  // the analyzer stops looking for pulses
        if (reply.empty()) ShowNoPacer();
    } while (reply.empty() && !IsStopped());
    // Only a real reading starts the live phase; a Stop before it leaves the run stopped. An
    // error reply means the analyzer is not looking for pulses: there is nothing to escape.
    if (IsStopped()) return;
    if (IsErrorReply(reply)) {
        EndRunOnReply(reply);
        return;
    }

    bool measured = LiveReadings(result, reply);
    SendEscape();
    if (!measured) {
        // Stop ended a live phase in which no reading held a value: nothing was measured.
        ConcludeRunByStop();
        EndRunWithMessage(TranslateText(texts::kNoReading));
        return;
    }
    // The operator's Stop is how this test ends: the values shown last are the result, complete
    // once the analyzer has answered the escape.
    ConcludeRunByStop();
    PauseAfterMeasurement(kReadingIntervalMs);
    CompleteMeasuredRun(nullptr);
}

bool CTestPacerPar::LiveReadings(const std::shared_ptr<CResultPacerMeasure>& result, std::string sReading) {
    auto self = shared_from_this();
    bool measured = false;
    do {
        // The driver's wait sleeps on the message loop; Stop ends it at once.
        Driver()->Wait(kReadingIntervalMs);
        // The analyzer's error lines among the readings are passed over: only the reading
        // shown last when the operator stops is judged.
        PassOverErrorLines(sReading);
        if (result->StoreResult(sReading)) {
            measured = true;
            result->UpdateStatus(self, nullptr, false);
            ShowResult();
        }
        sReading = Driver()->ResultValue();
    } while (!IsStopped());
    return measured;
}

}  // namespace vandrel
