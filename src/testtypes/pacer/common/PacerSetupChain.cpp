#include "testtypes/pacer/common/PacerSetupChain.h"

#include "platform/com/Variant.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {

const char* const kPacerInputLabels[3] = {kPacerJacksLabel, kPacerLoadLabel, kPacerBrandLabel};

bool IsSmallerModelIdent(const std::string& sReply) { return sReply.find("VANDREL K30D,") != std::string::npos; }

std::string UnknownSettingMessage(const std::string& settingLabel) {
    return TranslateText(texts::kUnknownSetting, {com::Variant(TranslateText(settingLabel))});
}

std::string PacerRefusalMessage(const std::string& sReply) {
    std::string_view line = StripLineEnd(sReply);
    if (line.empty() || IsAcceptedReply(line)) return {};
    if (!IsErrorReply(line)) return TranslateText(texts::kStrayReply, {com::Variant(std::string(line))});
    int32_t code = ErrorReplyCode(sReply);
    if (IsCommunicationErrorCode(code)) return {};
    return TranslateText(texts::kAnalyzerCode, {com::Variant(std::to_string(code))});
}

PacerSetupOutcome RunPacerSetup(const PacerLink& link, const std::string& sMode,
                                const std::vector<PacerSetupCommand>& commands) {
    PacerSetupOutcome outcome;
    outcome.LastReply = link.Send("IDENT");
    if (IsSmallerModelIdent(outcome.LastReply)) {
        outcome.End = PacerSetupEnd::SmallerModel;
        return outcome;
    }
    if (link.Identified) link.Identified();
    // A Stop while "IDENT" was pending ends the run before the analyzer is taken over.
    if (link.Stopped()) {
        outcome.End = PacerSetupEnd::Stopped;
        return outcome;
    }
    std::vector<PacerSetupCommand> chain = {{"REMOTE", {}}, {"MODE=" + sMode, {}}};
    chain.insert(chain.end(), commands.begin(), commands.end());
    for (size_t i = 0; i < chain.size(); ++i) {
        // Each command goes out only when the analyzer accepted the one before.
        if (i > 0 && !link.Accepts(outcome.LastReply)) {
            outcome.End = PacerSetupEnd::NotAccepted;
            return outcome;
        }
        if (chain[i].Command.empty()) {
            // An empty line would reach the analyzer as a command of its own; the setting
            // has to be chosen again instead.
            outcome.End = PacerSetupEnd::UnknownSetting;
            outcome.Setting = chain[i].Setting;
            return outcome;
        }
        outcome.LastReply = link.Send(chain[i].Command);
    }
    outcome.End = link.Accepts(outcome.LastReply) ? PacerSetupEnd::Ready : PacerSetupEnd::NotAccepted;
    return outcome;
}

}  // namespace vandrel
