#include "testtypes/pacer/common/CTestPacerVerdict.h"

#include <cstdint>

#include "platform/ui/MessageBoxes.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {
void CTestPacerVerdict::ShowRunText(const std::string& sText) { EndRunWithMessage(sText); }

int32_t CTestPacerVerdict::Milliseconds(int32_t seconds) {
    int64_t ms = static_cast<int64_t>(seconds) * 1000;
    return ms > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ms);
}

bool CTestPacerVerdict::SetUpPacer(const std::string& sMode, const std::vector<PacerSetupCommand>& commands) {
    PacerLink link;
    link.Send = [this](const std::string& command) { return SendCommand(command); };
    link.Accepts = [this](const std::string& reply) { return IsAccepted(reply); };
    link.Stopped = [this] { return IsStopped(); };
    link.Identified = [this] { PacerIdentified(); };
    PacerSetupOutcome outcome = RunPacerSetup(link, sMode, commands);
    mLastReply = outcome.LastReply;
    switch (outcome.End) {
        case PacerSetupEnd::Ready:
            return true;
        case PacerSetupEnd::SmallerModel:
            ShowRunMessage(kNoPacerTestingText, ui::vbCritical);
            StopRun();
            return false;
        case PacerSetupEnd::Stopped:
            return false;
        case PacerSetupEnd::UnknownSetting:
            EndRunWithMessage(UnknownSettingMessage(outcome.Setting));
            return false;
        case PacerSetupEnd::NotAccepted: {
            // Unless the operator stopped it, the operator is told why the run ended here: a
            // communication error, the analyzer's own code or what it said instead.
            std::string message = PacerRefusalMessage(mLastReply);
            if (message.empty())
                EndRunWithoutResult(mLastReply);
            else
                EndRunWithMessage(message);
            return false;
        }
    }
    return false;
}

bool CTestPacerVerdict::CheckLastReply() {
    if (!IsErrorReply(mLastReply) || !IsCommunicationErrorCode(ErrorReplyCode(mLastReply))) return false;
    EndRunWithoutResult(mLastReply);  // the communication-error box; the run stops
    return true;
}

void CTestPacerVerdict::EndSimulationRun() {
    // An error that ended the run leaves the verdict closed: there is nothing to judge.
    if (CheckLastReply()) return;
    EndSimulationAndAllowVerdict();  // the identity, read also after a Stop, and the verdict entry
}

}  // namespace vandrel
