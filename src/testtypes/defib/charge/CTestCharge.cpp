#include "testtypes/defib/charge/CTestCharge.h"

#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/charge/CConfigCharge.h"
#include "testtypes/defib/charge/CResultCharge.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

constexpr TestTypeRecord kChargeTest{.TestID = 200, .Family = TestFamily::Defib, .Name = "Charge", .Icon = "CTT",
                                     .Measurements = &CResultCharge::Table};
const bool registered = RegisterTestType<CTestCharge, CConfigCharge, CResultCharge>(kChargeTest);

}  // namespace

CTestCharge::CTestCharge()
    : CDefibTestFrame({.Type = &kChargeTest,
                       .HasAutoAdvance = true,
                       .WaitIcon = "TI:WAIT",
                       .WaitText = "20175::Please wait\xE2\x80\xA6 "}) {}

std::vector<std::string> CTestCharge::GetInstructions() {
    auto config = ConfigAs<CConfigCharge>();
    if (!config) return std::vector<std::string>(4);
    return DischargeInstructions(config->PresetEnergy(), config->UseExternalLoad(), config->ExternalLoad(),
                                 "20234::%%1. Wait for the countdown to conclude, then charge and discharge the defibrillator.");
}

void CTestCharge::RunTest() {
    auto config = ConfigAs<CConfigCharge>();
    std::string reply;
    if (!SendDefibrillatorSetUp(*config, config->AutoAdvance(), reply)) return;
    HighlightStep(4);
    // The countdown runs whatever the analyzer answered, as the operator was told in step 4.
    RunStandbyCountdown(kCountdownSeconds);
    if (!IsAccepted(reply)) {
        // A communication error is told even when the operator stopped during the countdown.
        if (IsStopped() && IsErrorReply(reply) && IsCommunicationErrorCode(ErrorReplyCode(reply))) ShowCommunicationError();
        EndRunWithoutResult(reply);
        return;
    }

    ShowInstruction("TI:SHOCK", "20172::Start charge now\xE2\x80\xA6 Followed by discharge", true);
    reply = WaitForDischarge();
    HideInstruction();
    if (IsStopped()) return;  // the operator stopped: nothing to tell, nothing stored

    std::string_view line = StripLineEnd(reply);
    if (!IsErrorReply(reply) && line.substr(line.size() > 5 ? line.size() - 5 : 0).find('X') != std::string_view::npos) {
        // The analyzer marks a charge that took too long with "X" in the charge field.
        ShowRunMessage("20194::The Charge Time Test has timed out.  No data is available.", ui::vbCritical);
        StopRun();
        return;
    }
    DischargeReport report = ParseDischargeReport(IsErrorReply(reply) ? std::string_view() : line);
    if (IsErrorReply(reply) || report.Kind == PulseKind::Unknown || report.Kind == PulseKind::Empty) {
        EndRunWithoutResult(reply);
        return;
    }
    CompleteMeasuredRun([&] { ResultAs<CResultCharge>()->StoreResult(report); });
}

}  // namespace vandrel
