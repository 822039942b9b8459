#include "testtypes/ecg/rwave/CTestECGR.h"

#include "platform/ui/MessageBoxes.h"
#include "testtypes/ecg/rwave/CConfigECGR.h"
#include "testtypes/ecg/rwave/CResultECGR.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {

namespace {

constexpr TestTypeRecord kRWaveTest{.TestID = 700, .Family = TestFamily::Ecg, .Name = "ECGR", .Icon = "ECG"};
const bool registered = RegisterTestType<CTestECGR, CConfigECGR, CResultECGR>(kRWaveTest);

}  // namespace

CTestECGR::CTestECGR() : CTestEcgVerdict(kRWaveTest) {}

// The first step names the configured width and amplitude; an index outside its table leaves
// that step empty.
std::vector<std::string> CTestECGR::GetInstructions() {
    auto steps = Steps({"", "20271::2. Click 'Start' to begin the ECG test.", "20272::3. Sending commands to Instrument...",
                        "20273::4. Simulating waveform on defib monitor.", "20274::5. Click 'Stop' to end the test."});
    auto config = ConfigAs<CConfigECGR>();
    if (!config) return steps;
    int64_t width = config->Width();
    int64_t amplitude = config->ECGAmplitude();
    if (width >= 0 && width < static_cast<int64_t>(RWaveWidths().size()) && amplitude >= 0 &&
        amplitude < static_cast<int64_t>(RWaveAmplitudes().size()))
        steps[0] = TranslateText("20270::1. Width and amplitude of ECG R-Wave is %%1ms and %%2mV respectively.",
                                 {com::Variant(RWaveWidths()[static_cast<size_t>(width)]),
                                  com::Variant(RWaveAmplitudes()[static_cast<size_t>(amplitude)])});
    return steps;
}

void CTestECGR::RunTest() {
    ResultFollowsConfiguration<CResultECGR, CConfigECGR>();
    auto config = ConfigAs<CConfigECGR>();
    if (!config || !SettingsCanRun(*config)) return;
    HighlightSteps({3, 5});
    // Both step counters start afresh: the amplitude and then the width of the first period.
    std::string reply = SendCommand("REMOTE");
    if (IsAccepted(reply)) reply = SendCommand(FrameCommand("MODE", "ECGPERF"));
    if (IsAccepted(reply)) reply = SendCommand(config->EcgAmplitudeCommand(true));
    if (IsAccepted(reply)) reply = SendCommand(config->WidthCommand(true));
    if (!IsAccepted(reply)) {
        EndRunWithoutResult(reply);
        return;
    }
    HighlightSteps({4, 5});
    std::optional<std::string> refusal = SimulatePeriods(*config);
    // A step that got no answer at all: the line is gone, nothing of the run can be judged.
    if (refusal && refusal->empty()) {
        EndSimulationLost();
        return;
    }
    // The periods that ran are over: the operator gives the verdict on what was simulated.
    EndSimulationAndAllowVerdict();
    if (refusal && !IsStopped()) EndSteppingOnRefusal(*refusal);
}

bool CTestECGR::SettingsCanRun(const CConfigECGR& config) {
    if (config.Width() < 0 || config.Width() > kLastRWaveWidth) {
        EndRunWithMessage(TranslateText(texts::kRWaveWidthNotInList, {com::Variant(std::to_string(config.Width()))}));
        return false;
    }
    if (config.ECGAmplitude() < 0 || config.ECGAmplitude() > kLastRWaveAmplitude) {
        EndRunWithMessage(
            TranslateText(texts::kRWaveAmplitudeNotInList, {com::Variant(std::to_string(config.ECGAmplitude()))}));
        return false;
    }
    return true;
}

std::optional<std::string> CTestECGR::SimulatePeriods(CConfigECGR& config) {
    int32_t stepping = -1;  // nothing steps: one period
    if (config.AutoIncrement() == CConfigECGR::kWidthSteps) stepping = CConfigECGR::kWidthCommand;
    if (config.AutoIncrement() == CConfigECGR::kAmplitudeSteps) stepping = CConfigECGR::kAmplitudeCommand;
    int32_t period = config.Duration();  // read once: every period lasts as long as the first
    // The stepping ends after the period whose command was built at the last filled slot of the
    // stepped table. The first period's last command is the width command: amplitude stepping
    // therefore always takes one step, so a run from the largest amplitude simulates it twice.
    int32_t lastBuilt = CConfigECGR::kWidthCommand;
    // Stop, Abort or a period without end (0 s) ends the simulation.
    while (SimulateStep(period)) {
        if (stepping < 0 || (lastBuilt == stepping && config.AtLastStep(stepping))) break;
        std::string command =
            stepping == CConfigECGR::kWidthCommand ? config.WidthCommand(false) : config.EcgAmplitudeCommand(false);
        lastBuilt = stepping;
        std::string reply = SendCommand(command);
        if (!IsAccepted(reply)) {
            if (IsStopped()) break;
            return reply;
        }
    }
    return std::nullopt;
}

void CTestECGR::EndSteppingOnRefusal(const std::string& sReply) {
    if (IsErrorReply(sReply)) {
        int32_t code = ErrorReplyCode(sReply);
        if (!IsCommunicationErrorCode(code)) {
            ShowRunMessage(TranslateText(texts::kRWaveStepRefused, {com::Variant(std::to_string(code))}),
                           ui::vbCritical);
            StopRun();
            return;
        }
    }
    ShowCommunicationError();
    StopRun();
}

}  // namespace vandrel
