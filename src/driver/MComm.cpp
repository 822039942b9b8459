#include "driver/MComm.h"

#include <memory>
#include <string_view>

#include "driver/CommTimeOut.h"
#include "driver/Deadline.h"
#include "driver/FTestVTI.h"
#include "driver/MCommUtils.h"
#include "driver/ReplyCollector.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/serial/Interruption.h"
#include "platform/ui/MessageLoop.h"

namespace vandrel {

namespace {

constexpr const char* kLineSettings = "115200,N,8,1";
// How often an action that fails with "device unavailable" is tried before the port counts
// as failing.
constexpr int kDeviceUnavailableTries = 3;

bool EndsWithCrLf(std::string_view text) { return text.size() >= 2 && text.substr(text.size() - 2) == "\r\n"; }

std::string_view WithoutLineEnd(std::string_view command) {
    while (!command.empty() && (command.back() == '\r' || command.back() == '\n')) command.remove_suffix(1);
    return command;
}

// Runs one action of a step under the link's error rules: "permission denied" is ignored,
// "device unavailable" is tried again a few times, anything else marks the port as failing.
// Returns whether the action completed.
template <class F>
bool Guarded(bool& portFailing, F&& action) {
    for (int attempt = 1;; ++attempt) {
        try {
            action();
            return true;
        } catch (const com::Error& error) {
            if (error.Number() == com::errors::eePermissionDenied) return false;
            if (error.Number() == com::errors::eeDeviceUnavailable && attempt < kDeviceUnavailableTries) continue;
            portFailing = true;
            return false;
        }
    }
}

struct Step {
    bool stop = false;
    int32_t event = leEnter;
};

Step Stop() { return {true, leEnter}; }
Step Next(int32_t event) { return {false, event}; }
Step Go(int32_t state, int32_t event) {
    SerialLink().LinkState = state;
    return {false, event};
}

// Opening and identifying: the port counts as the analyzer's when "IDENT" is answered with a
// line that holds "VANDREL" and ends in CR LF within the identification time-out.
Step OpenAndIdentify() {
    auto& link = SerialLink();
    auto& comm = PortForm().Comm();
    std::string identification;
    link.ReplyTimedOut = false;
    Deadline timeOut(link.LinkTimeOut);

    bool portFailing = false;
    Guarded(portFailing, [&] { comm.SetCommPort(link.PortNumber); });
    Guarded(portFailing, [&] { comm.SetSettings(kLineSettings); });
    portFailing = false;
    Guarded(portFailing, [&] { comm.SetPortOpen(true); });
    Guarded(portFailing, [&] { CheckPortStatus(comm.Status()); });
    if (portFailing) return Go(lsClosing, leEnter);

    Guarded(portFailing, [&] { comm.Output("IDENT\n"); });
    while (!portFailing && !EndsWithCrLf(identification) && !link.LinkAbort) {
        if (timeOut.Passed()) link.ReplyTimedOut = true;
        if (link.ReplyTimedOut) break;
        int32_t waiting = 0;
        // A device that vanishes ends the identification at once.
        if (!Guarded(portFailing, [&] { waiting = comm.InBufferCount(); })) break;
        if (waiting > 0)
            identification += comm.Input();
        else
            ui::PumpOnce();
    }
    if (timeOut.Passed()) link.ReplyTimedOut = true;
    bool found = identification.find("VANDREL") != std::string::npos && !link.ReplyTimedOut && !portFailing;
    return Next(found ? leOk : leFail);
}

// The program's interruption cut a reply short: the analyzer is still working on the command
// (waiting for a discharge, sending a curve), and ESC cancels it, as a test type's own Stop does.
// Its acknowledgement is not waited for; the next exchange discards whatever comes.
void CancelPendingCommand() {
    auto& link = SerialLink();
    if (!link.CommandText.empty() && link.CommandText.front() == kEscape) return;  // that was the cancel
    bool portFailing = false;
    Guarded(portFailing, [&] { PortForm().Comm().Output(std::string(1, kEscape) + link.LineTerminator); });
    link.CommandCancelled = true;
}

Step SendCommandText() {
    auto& link = SerialLink();
    auto& comm = PortForm().Comm();
    bool portFailing = false;
    Guarded(portFailing, [&] { comm.SetInBufferCount(0); });
    link.SentAfterInterruption = serial::WaitsInterrupted();
    Guarded(portFailing, [&] { comm.Output(link.CommandText); });
    return Next(leNext);
}

// Collects the reply: whole lines are judged by the reply rules until the reply is complete,
// the link is aborted, the device vanishes or the reply is garbled. A reply is whole only once
// its end has come: a line that completes it ("*" or "!"), or, for an ordinary reply that
// nothing in it will complete, its line staying quiet for a short gap; a device that vanishes
// before that fails the exchange, whatever had come. A reply that is not open-ended also ends
// when the reply time runs out; a sample list, which may take longer than that to come whole,
// gets the reply time afresh with every read that brings some of it, and has no other end than
// its "*": one that the reply time overtakes fails the exchange. The program's interruption
// ends the wait as an abort does, and cancels the command at the analyzer; after it, no reply
// is waited for longer than the interruption leaves, not even an open-ended one.
Step ReceiveReply() {
    auto& link = SerialLink();
    auto& comm = PortForm().Comm();
    link.CollectedReply.clear();
    link.ReplyCount = 0;
    link.ReplyTimedOut = false;
    ReplyCollector collector(link.CommandText);
    // The command is pending from the moment it was written: an interruption that came since
    // (even before this step began) cuts its reply short.
    bool sentBefore = !link.SentAfterInterruption;
    auto cutShort = [&] { return sentBefore && serial::WaitsInterrupted(); };
    bool limited = !IsOpenEnded(collector.Rule()) || !sentBefore;
    int32_t replyTime = link.ReplyTimeOut > 0 ? link.ReplyTimeOut : ui::ScaledWait(kReplyTimeOut);
    auto timeOut = std::make_unique<Deadline>(replyTime);
    std::unique_ptr<Deadline> quiet;

    while (!(collector.Complete() && collector.Count() >= link.ExpectedReplies) && !link.LinkAbort) {
        if (cutShort()) break;
        if (timeOut->Passed()) link.ReplyTimedOut = true;
        if (link.ReplyTimedOut && limited) {
            collector.Finish();
            break;
        }
        int32_t waiting = 0;
        try {
            waiting = comm.InBufferCount();
        } catch (const com::Error& error) {
            link.FailedExchange = error;
            break;
        }
        if (waiting > 0) {
            collector.Feed(comm.Input());
            if (collector.Garbled()) {
                link.FailedExchange = com::Error(
                    kErrGarbledReply, "TessigVandrelK40VTI.MComm",
                    "The analyzer's reply to \"" + std::string(WithoutLineEnd(link.CommandText)) + "\" passed " +
                        std::to_string(kLongestReply) + " characters without ending: the reply is garbled");
                break;
            }
            if (RenewsReplyTime(collector.Rule()) && !serial::WaitsInterrupted())
                timeOut = std::make_unique<Deadline>(replyTime);
            // Every byte that arrives starts the quiet gap afresh.
            quiet.reset();
            if (collector.AwaitsQuiet()) quiet = std::make_unique<Deadline>(kQuietGap);
        } else if (quiet && quiet->Passed()) {
            collector.EndQuietly();
            break;
        } else {
            ui::PumpOnce();
        }
    }
    if (cutShort() && !collector.Complete()) {
        link.InterruptedExchange = true;
        CancelPendingCommand();
    } else if (link.ReplyTimedOut && collector.Unfinished() && !link.FailedExchange) {
        if (serial::WaitsInterrupted()) {
            // Overtaken by the short wait the interruption leaves: the run is ending, and the
            // analyzer may still be sending its curve.
            link.InterruptedExchange = true;
            CancelPendingCommand();
        } else {
            link.FailedExchange = com::errors::UnfinishedSampleList("TessigVandrelK40VTI.MComm", replyTime);
        }
    }
    // Also what an abort leaves: the caller of a "PAREADY" takes what had come. Never part of a
    // sample list.
    link.CollectedReply = collector.Unfinished() ? std::string() : collector.Reply();
    link.ReplyCount = collector.Count();
    return Next(leOk);
}

Step ClosePortStep() {
    bool portFailing = false;
    Guarded(portFailing, [&] { PortForm().Comm().SetPortOpen(false); });
    return Next(leNext);
}

Step RunStep(int32_t state, int32_t event) {
    switch (state) {
        case lsClosed:
            if (event == leOpen) return Go(lsOpening, leEnter);
            return Stop();
        case lsOpening:
            switch (event) {
                case leEnter: return OpenAndIdentify();
                case leOk: return Go(lsIdle, leEnter);
                case leFail: return Go(lsFailed, leEnter);
                case leClose: return Go(lsClosing, leEnter);
                default: return Stop();
            }
        case lsIdle:
            if (event == leSend) return Go(lsSending, leEnter);
            if (event == leClose) return Go(lsClosing, leEnter);
            return Stop();
        case lsSending:
            switch (event) {
                case leEnter: return SendCommandText();
                case leNext: return Go(lsReceiving, leEnter);
                case leClose: return Go(lsClosing, leEnter);
                default: return Stop();
            }
        case lsReceiving:
            switch (event) {
                case leEnter: return ReceiveReply();
                case leOk: return Go(lsIdle, leEnter);
                case leClose: return Go(lsClosing, leEnter);
                default: return Stop();
            }
        case lsFailed:
            if (event == leEnter) return Next(leNext);
            if (event == leNext || event == leClose) return Go(lsClosing, leEnter);
            return Stop();
        case lsClosing:
            if (event == leEnter) return ClosePortStep();
            if (event == leNext) return Go(lsClosed, leEnter);
            return Stop();
        default:
            return Stop();
    }
}

}  // namespace

SerialLinkState& SerialLink() {
    static SerialLinkState link;
    return link;
}

FTestVTI& PortForm() {
    auto& link = SerialLink();
    if (!link.PortForm) link.PortForm = std::make_unique<FTestVTI>();
    return *link.PortForm;
}

int32_t InitSerialLink() {
    auto& link = SerialLink();
    int32_t value = link.LinkTimeOut;
    if (ReadCommTimeOut(value)) link.LinkTimeOut = value;
    link.LinkTimeOut = SaneCommTimeOut(link.LinkTimeOut, kDefaultLinkTimeOut);
    PortForm();
    link.TestStopFlag = false;
    link.LinkState = lsClosed;
    link.ExpectedReplies = 1;
    link.LineTerminator = std::string(1, '\r');
    link.FailedExchange.reset();
    link.InterruptedExchange = false;
    link.CommandCancelled = false;
    int32_t state = CommStateMachine(leEnter);
    auto& comm = PortForm().Comm();
    if (comm.PortOpen()) comm.SetPortOpen(false);
    return state;
}

int32_t ConnectPort(int32_t iPort) {
    auto& link = SerialLink();
    if (link.PortNumber > 0) ClosePort();
    link.PortNumber = iPort;
    if (link.LinkAbort) return 0;
    int32_t state = CommStateMachine(leOpen);
    if (link.LinkAbort) return 0;
    int32_t result = state == lsIdle ? 2 : 7;
    if (result == 7) ClosePort();
    return result;
}

int32_t TransmitCommand(const std::string& sCommand) {
    auto& link = SerialLink();
    link.CommandText = sCommand;
    if (link.CommandText.empty() || link.CommandText.back() != '\r') link.CommandText += link.LineTerminator.empty() ? "\r" : link.LineTerminator;
    link.FailedExchange.reset();
    link.InterruptedExchange = false;
    // The run's own cancel, after the one the interruption sent, would only be answered twice.
    bool cancel = link.CommandText.front() == kEscape;
    if (cancel && link.CommandCancelled) {
        link.CollectedReply.clear();
        return link.LinkState;
    }
    link.CommandCancelled = false;
    return CommStateMachine(leSend);
}

int32_t ReadReply(std::string& sReply) {
    int32_t state = CommStateMachine(leResults);
    if (state == lsIdle) sReply = SerialLink().CollectedReply;
    return state;
}

void CancelAfterInterruption() {
    auto& link = SerialLink();
    if (!serial::WaitsInterrupted() || link.CommandCancelled || !PortForm().Comm().PortOpen()) return;
    CancelPendingCommand();
}

void ClosePort() {
    CommStateMachine(leClose);
    SerialLink().PortNumber = 0;
}

int32_t CommStateMachine(int32_t iEvent) {
    auto& link = SerialLink();
    link.LinkAbort = false;
    int32_t event = iEvent;
    while (!link.LinkAbort) {
        ui::DoEvents();
        if (link.LinkAbort) break;
        Step step;
        try {
            step = RunStep(link.LinkState, event);
        } catch (const com::Error&) {
            // A step's own actions are guarded; anything else ends the run where it stands.
            step = Stop();
        }
        if (step.stop) break;
        event = step.event;
    }
    if (link.LinkAbort) link.LinkState = lsIdle;
    return link.LinkState;
}

void SleepMs(int32_t iTime) {
    Deadline sleep(iTime);
    while (!sleep.Passed()) ui::PumpOnce();
}

void SignalReplyTimeout() { SerialLink().ReplyTimedOut = true; }

}  // namespace vandrel
