/*
 * Runs the steps that the measuring pacemaker tests share: instructions built from the
 * configuration, a result with current presets, the pacemaker set-up, and the end of a run on the
 * analyzer's reply. SetUpPacemaker gives the frame's send, accept and stop checks to the shared
 * set-up chain. It turns each way the chain can end into the matching end of the run. Refused and
 * error replies, from the set-up or from the measurement, both go through EndRunOnReply.
 */
#include "testtypes/pacer/common/CTestPacerMeasure.h"

#include "platform/ui/MessageBoxes.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/pacer/common/CConfigPacerMeasure.h"
#include "testtypes/pacer/common/CResultPacerMeasure.h"
#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {

std::vector<std::string> CTestPacerMeasure::GetInstructions() {
    auto config = ConfigAs<CConfigPacerMeasure>();
    // Without a pacer configuration the seven steps are empty texts, so the number of steps stays
    // the same.
    if (!config) return std::vector<std::string>(7);
    return {
        TranslateText("20300::1. Connect pacemaker leads to the Pacer (or Defib) input jacks on the Vandrel K40DP."),
        TranslateText("20301::2. Connect ECG leads."),
        TranslateText("20302::3. Set pacemaker amplitude to %%1mA.",
                      {com::Variant(LocalNumberText(config->Amplitude()))}),
        TranslateText("20303::4. Set pacemaker rate to %%1PPM.", {com::Variant(LocalNumberText(config->Rate()))}),
        TranslateText("20304::5. Start pacemaker."),
        TranslateText("20305::6. Click 'Start' to begin the test."),
        TranslateText("20306::7. Click 'Stop' to cancel the test."),
    };
}

std::shared_ptr<CResultPacerMeasure> CTestPacerMeasure::ResultForRun() {
    auto result = ResultAs<CResultPacerMeasure>();
    auto config = ConfigAs<CConfigPacerMeasure>();
    // Presets are applied again on every run, so an edit made since Initialize reaches the limits.
    // If either object is missing, the result is returned as it is, possibly null.
    if (result && config) result->ApplyPresets(*config);
    return result;
}

bool CTestPacerMeasure::SetUpPacemaker(const std::string& sMode, const std::vector<PacerSetupCommand>& commands) {
    PacerLink link;
    link.Send = [this](const std::string& command) { return SendCommand(command); };
    link.Accepts = [this](const std::string& reply) { return IsAccepted(reply); };
    link.Stopped = [this] { return IsStopped(); };
    PacerSetupOutcome outcome = RunPacerSetup(link, sMode, commands);
    switch (outcome.End) {
        case PacerSetupEnd::Ready: return true;
        case PacerSetupEnd::SmallerModel: EndRunWithMessage(TranslateText(kNoPacerTestingText)); break;
        case PacerSetupEnd::Stopped: break;
        // Whatever the reply was (an error code, an empty or a stray text), nothing was measured.
        case PacerSetupEnd::NotAccepted: EndRunOnReply(outcome.LastReply); break;
        case PacerSetupEnd::UnknownSetting: EndRunWithMessage(UnknownSettingMessage(outcome.Setting)); break;
    }
    // Every end except Ready reaches this line. Stopped adds nothing, because the operator already
    // stopped the run.
    return false;
}

void CTestPacerMeasure::ShowNoPacer() { ShowRunMessage("20198::No pacer detected, please try again.", ui::vbCritical); }

void CTestPacerMeasure::EndRunOnReply(const std::string& sReply) {
    // When PacerRefusalMessage gives no text, the reply itself goes to EndRunWithoutResult.
    std::string message = PacerRefusalMessage(sReply);
    if (message.empty())
        EndRunWithoutResult(sReply);
    else
        EndRunWithMessage(message);
}

void CTestPacerMeasure::CompleteWithReply(const std::string& sReply) {
    // Once the run is stopped, the reply is ignored whatever it holds.
    if (IsStopped()) return;
    if (sReply.empty() || IsErrorReply(sReply)) {
        EndRunOnReply(sReply);
        return;
    }
    auto result = ResultAs<CResultPacerMeasure>();
    CompleteMeasuredRun([&] {
        // StoreResult takes a non-const string, so the reply is copied here. If there is no
        // result, the run still completes with nothing stored.
        std::string reply = sReply;
        if (result) result->StoreResult(reply);
    });
}

}  // namespace vandrel
