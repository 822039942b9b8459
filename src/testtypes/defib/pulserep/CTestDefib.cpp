#include "testtypes/defib/pulserep/CTestDefib.h"

#include <algorithm>
#include <climits>

#include "driver/IVandrelK40VTi.h"
#include "model/TestLibraryState.h"
#include "platform/ui/Beep.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/WaitScale.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"
#include "testtypes/defib/pulserep/CResultDefib.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

constexpr TestTypeRecord kPulseRepetitionTest{.TestID = 1600, .Family = TestFamily::Defib,
                                              .Name = "Defib", .Icon = "DPR",
                                              .Measurements = &CResultDefib::Table};
const bool registered = RegisterTestType<CTestDefib, CConfigDefib, CResultDefib>(kPulseRepetitionTest);

std::string Line(const char* textId, const com::VariantArray& arguments = {}) {
    return TranslateText(textId, arguments);
}

}  // namespace

CTestDefib::CTestDefib()
    : CDefibTestFrame({.Type = &kPulseRepetitionTest,
                       .WaitIcon = "TI:WAIT",
                       .WaitText = "20175::Please wait\xE2\x80\xA6 "}) {}

std::vector<std::string> CTestDefib::GetInstructions() {
    auto config = ConfigAs<CConfigDefib>();
    if (!config) return std::vector<std::string>(4);
    return DischargeInstructions(config->PresetEnergy(), config->UseExternalLoad(), config->ExternalLoad(),
                                 "20233::%%1. Charge the defibrillator and wait for the prompt before discharging.",
                                 "20340::%%1. Set defibrillator to %%2 J.");
}

void CTestDefib::PerformFailed(const com::Error&) {
    // The frame's "Error #" box is the only one this test shows for a failed Perform.
}

std::vector<std::string> CTestDefib::StatusBlock(const std::string& energyText, int32_t pulseNumber,
                                                 int64_t elapsedSeconds, int64_t secondsLeft) {
    return {
        Line("20343::Last Measured "),
        Line("20344::Energy                         : %%1 J", {com::Variant(energyText)}),
        Line("20345::Total Discharge count  : %%1", {com::Variant(std::to_string(pulseNumber))}),
        Line("20346::Elapsed total time         : %%1s", {com::Variant(std::to_string(elapsedSeconds))}),
        Line("20347::Time remaining             : %%1s", {com::Variant(std::to_string(secondsLeft))}),
    };
}

bool CTestDefib::PulseOfReport(const std::string& report, std::string& kept) {
    size_t first = report.find(',');
    if (first == std::string::npos) return false;
    size_t second = report.find(',', first + 1);
    if (second == std::string::npos) return false;
    // Only a pulse type the analyzer sends makes a discharge ("X,1,2" is none).
    if (ParseDischargeReport(report).TypeCode == 0) return false;
    kept = report.substr(0, second);
    return true;
}

void CTestDefib::ShowLines(const std::vector<std::string>& lines) { ShowStepDetails(lines); }

void CTestDefib::StartSecond() {
    // A second of the test time is a shorter tick where tests and simulators shorten the waits,
    // as the standby countdown's seconds are: every second is still counted and shown.
    const int32_t second = ui::ScaledWait(1000);
    mWaitTimer.Start(second, {}, second, [this] { OnSecond(); });
}

void CTestDefib::OnSecond() {
    --mSecondsLeft;
    if (mSecondsLeft <= 0) {
        // The time has run out: the pending wait for a discharge ends now.
        mTimedOut = true;
        Driver()->Abort();  // the run's driver: made, and its Abort never fails
        return;
    }
    std::string ending = mSecondsLeft == 1 ? std::string() : TranslateText("20201::s");
    ShowInstruction("TI:WAIT",
                    TranslateText("20174::Charge and Shock!      %%1 second%%2 left",
                                  {com::Variant(std::to_string(mSecondsLeft)), com::Variant(ending)}),
                    false);
    StartSecond();
}

std::string CTestDefib::WaitDefibReady() {
    Driver()->Wait(100);
    ShowLines(GetInstructions());
    HighlightStep(4);
    // The connector's wait for the report lasts no longer than the time left.
    return WaitForDischarge([this] { return mTimedOut; },
                            [this] {
                                auto seconds = static_cast<int32_t>(std::min<int64_t>(mSecondsLeft, INT32_MAX));
                                Driver()->setTimer(seconds);
                            });
}

void CTestDefib::RunTest() {
    auto config = ConfigAs<CConfigDefib>();
    const int32_t pulseCount = config->PulseCount();
    const int32_t minutes = config->Minutes();
    if (pulseCount < 1 || minutes < 1) {
        // Nothing could be measured: the run does not start rather than pass with no pulse.
        EndRunWithMessage(TranslateText(texts::kDefibNothingToCollect, {com::Variant(std::to_string(pulseCount)),
                                                                       com::Variant(std::to_string(minutes))}));
        return;
    }
    if (!SetUpDefibrillator(*config, TestLibrary().AutoAdvanceFlag)) return;

    // Every pulse is "not reported" until its discharge arrives.
    std::vector<std::string> pulses(static_cast<size_t>(pulseCount) + 1, CResultDefib::kNotReported);
    // The test time in seconds, counted down one second at a time: a stored number of minutes
    // may be far more than milliseconds in 32 bits can hold.
    const int64_t totalSeconds = int64_t{minutes} * 60;
    mSecondsLeft = totalSeconds;
    mTimedOut = false;
    HighlightStep(4);
    StartSecond();
    int32_t received = 0;
    bool failed = false;
    while (received != pulseCount) {
        std::string reply = WaitDefibReady();
        if (IsErrorReply(reply)) {
            // The analyzer reports an error: the run cannot be completed (the operator is told).
            EndRunWithoutResult(reply);
            failed = true;
            break;
        }
        if (!reply.empty() && !IsStopped()) {
            std::string kept;
            std::string line(StripLineEnd(reply));
            if (!PulseOfReport(line, kept)) {
                EndRunWithMessage(TranslateText("20196::The test could not be completed due to a communication error.") +
                                  "\r\n" + TranslateText(texts::kDefibUnreadableReport, {com::Variant(line)}));
                failed = true;
                break;
            }
            pulses[received] = kept;
            std::string energy = kept.substr(kept.find(',') + 1);
            ShowLines(StatusBlock(energy, received + 1, totalSeconds - mSecondsLeft, mSecondsLeft));
            if (kept.find('X') != std::string::npos)
                ShowRunMessage("20190::The discharge energy was outside the range of the instrument.", ui::vbCritical);
            ++received;
            ui::Beep(2500, 150);
            HighlightSteps({1, 2, 3, 4});
            if (received == pulseCount) break;
        }
        if (mSecondsLeft == 1 || IsStopped() || mTimedOut) break;
    }
    ShowLines(GetInstructions());
    HideInstruction();
    mWaitTimer.Unload();
    if (failed || IsStopped()) return;
    if (received < pulseCount) {
        // The pulses that never came fail the result (as not measured): the operator is told how
        // many came.
        ShowRunMessage(TranslateText(texts::kDefibMissingPulses,
                                     {com::Variant(std::to_string(received)), com::Variant(std::to_string(pulseCount)),
                                      com::Variant(std::to_string(minutes)),
                                      com::Variant(minutes == 1 ? std::string() : TranslateText("20201::s"))}),
                       ui::vbCritical);
    }
    CompleteMeasuredRun([&] { ResultAs<CResultDefib>()->StoreResult(pulses, pulseCount); });
}

}  // namespace vandrel
