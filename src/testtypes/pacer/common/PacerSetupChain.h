#pragma once
// The set-up dialogue that opens every pacemaker test: "IDENT" (the smaller model cannot test
// pacemakers and ends the run), then "REMOTE", the mode ("MODE=ECG", "MODE=PAPULSE", ...) and
// the test's own set-up commands (input jacks, load, brand, ...), each sent only when the
// analyzer accepted the one before. Pure run logic over a command link, so that every
// pacemaker run frame drives it the same way and it can be tested without a port.
#include <functional>
#include <string>
#include <vector>

namespace vandrel {

// What the chain needs of the run: sending, the reply rule and the stop flag.
struct PacerLink {
    // Sends one command and returns the reply text.
    std::function<std::string(const std::string&)> Send;
    // The reply accepts the command and the run was not stopped meanwhile.
    std::function<bool(const std::string&)> Accepts;
    // The operator stopped (or aborted) the run.
    std::function<bool()> Stopped;
    // Called once the analyzer has answered "IDENT" as a model that tests pacemakers.
    std::function<void()> Identified;
};

// One set-up command and the setting it was built from. An empty command means the stored
// setting names no current list entry (a text saved under another language): it is never sent.
struct PacerSetupCommand {
    std::string Command;
    std::string Setting;  // the setting's label text id ("20105::Input Jacks"); empty for fixed commands
};

enum class PacerSetupEnd {
    Ready,           // every command was accepted: the test may begin
    SmallerModel,    // "IDENT" named the smaller model; nothing more was sent
    Stopped,         // the operator stopped the run before "REMOTE"
    NotAccepted,     // a reply did not accept its command (or the run was stopped meanwhile)
    UnknownSetting,  // a command could not be built from its setting; it was not sent
};

struct PacerSetupOutcome {
    PacerSetupEnd End = PacerSetupEnd::Ready;
    // The last reply received: the run's final error check reads it.
    std::string LastReply;
    // UnknownSetting: the label text id of the setting.
    std::string Setting;
};

// The analyzer's reply to "IDENT" names the smaller model (exact, case-sensitive).
bool IsSmallerModelIdent(const std::string& sReply);

// Runs "IDENT", "REMOTE", "MODE=<sMode>" and the commands, in this order.
PacerSetupOutcome RunPacerSetup(const PacerLink& link, const std::string& sMode,
                                const std::vector<PacerSetupCommand>& commands);

// The three commands of the pacemaker input, from a configuration whose GenerateCommand gives
// 0 the input jacks, 1 the load and 2 the brand.
template <class Config>
std::vector<PacerSetupCommand> PacerInputCommands(Config& config);

// Messages of the chain's ends (text ids, shown with the analyzer response title).
inline constexpr const char* kNoPacerTestingText =
    "20197::The test step could not be completed on this instrument. It does not support pacemaker testing.";
// The message of an unknown setting, translated, naming the setting.
std::string UnknownSettingMessage(const std::string& settingLabel);
// What the operator is told when a reply ended the run, beyond the frame's communication-error
// box (translated): an error code of the analyzer's own (not 0 to 4) with its number, a stray
// text (neither "*" nor "!") as the analyzer sent it. Empty for an empty reply, an acceptance
// and codes 0 to 4: those are the communication-error box.
std::string PacerRefusalMessage(const std::string& sReply);

// The label text ids of the pacemaker input settings, for PacerInputCommands.
extern const char* const kPacerInputLabels[3];

template <class Config>
std::vector<PacerSetupCommand> PacerInputCommands(Config& config) {
    return {{config.JacksCommand(), kPacerInputLabels[0]},
            {config.LoadCommand(), kPacerInputLabels[1]},
            {config.BrandCommand(), kPacerInputLabels[2]}};
}

}  // namespace vandrel
