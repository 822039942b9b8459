#include "testtypes/defib/charge/CTestCharge.h"

#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/charge/CConfigCharge.h"
#include "testtypes/defib/charge/CResultCharge.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {
namespace {

TestTraits ChargeTraits() {
    TestTraits traits;
    traits.TestID = CTestCharge::kTestID;
    traits.Source = "TessigVandrelK40Test.CTestCharge";
    traits.HasAutoAdvance = true;
    traits.WaitIcon = "TI:WAIT";
    traits.WaitText = "20175::Please wait\xE2\x80\xA6 ";
    traits.Measurements = &CResultCharge::Table();
    return traits;
}

}  // namespace

CTestCharge::CTestCharge() : CDefibTestFrame(ChargeTraits()) {}

std::shared_ptr<CTestElementFrame> CTestCharge::NewInstance() const { return std::make_shared<CTestCharge>(); }

std::shared_ptr<tessig::IConfigData> CTestCharge::NewConfiguration() { return std::make_shared<CConfigCharge>(); }

std::shared_ptr<CResultFrame> CTestCharge::NewResult() {
    auto result = std::make_shared<CResultCharge>();
    result->Initialize(ConfigAs<CConfigCharge>());
    return result;
}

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

namespace {
const bool registered = vandrel::RegisterTestElement<vandrel::CTestCharge>("TessigVandrelK40Test.CTestCharge");
}
