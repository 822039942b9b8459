#pragma once
// The serial link: one per process, shared by every driver object. Its work is done by one
// event-driven state machine that runs state after state until a state has nothing more to do
// or the link is aborted; while it waits it processes the message loop, so the operator's Stop
// arrives as an abort nested inside the running exchange.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/com/Error.h"
#include "platform/ui/WaitScale.h"

namespace vandrel {

class FTestVTI;

enum LinkStates : int32_t {
    lsClosed = 0,
    lsOpening = 1,
    lsIdle = 2,
    lsSending = 3,
    lsReceiving = 5,
    lsFailed = 7,
    lsClosing = 8,
};

enum LinkEvents : int32_t {
    leOpen = 0,
    leSend = 1,
    leResults = 2,
    leClose = 3,
    leOk = 10,
    leFail = 11,
    leNext = 12,
    leEnter = 13,
};

// Time the analyzer gets to answer an ordinary command.
constexpr int32_t kReplyTimeOut = 3000;
// Identification time-out when the settings give none.
constexpr int32_t kDefaultLinkTimeOut = 3000;
// The failure of an exchange whose reply grew past the longest reply without completing.
constexpr int32_t kErrGarbledReply = 8030;

// The link's process-wide variables.
struct SerialLinkState {
    int32_t LinkState = lsClosed;
    bool LinkAbort = false;
    bool ReplyTimedOut = false;
    int32_t PortNumber = 0;
    std::string CommandText;
    std::string CollectedReply;
    int32_t ReplyCount = 0;
    int32_t ExpectedReplies = 0;
    int32_t LinkTimeOut = 0;
    // Time the analyzer gets to answer an ordinary command; 0: kReplyTimeOut, shortened only
    // where tests and simulators shorten the waits (asked as each reply is waited for: a serial
    // device that is no pseudo-terminal keeps the full waits). Unit tests set it.
    int32_t ReplyTimeOut = 0;
    std::string LineTerminator;
    bool TestStopFlag = false;
    int32_t TestCount = 0;
    // The last exchange failed (the serial device vanished, or the reply was garbled past its
    // longest length); the driver turns this into a failure of the exchange instead of an
    // answer, so that no caller ever reads half a reply as one.
    std::optional<com::Error> FailedExchange;
    // The program's interruption cut the last exchange short: the driver returns it as an
    // aborted one (the command was cancelled at the analyzer).
    bool InterruptedExchange = false;
    // The last command was written after the program's interruption (its reply gets the short
    // time the interruption leaves; one written before it is cut short).
    bool SentAfterInterruption = false;
    // The interruption cancelled the analyzer's command with ESC, and nothing was sent since.
    bool CommandCancelled = false;
    std::unique_ptr<FTestVTI> PortForm;
};

SerialLinkState& SerialLink();

// The port form, loaded on first use.
FTestVTI& PortForm();

int32_t InitSerialLink();
int32_t ConnectPort(int32_t iPort);
int32_t TransmitCommand(const std::string& sCommand);
int32_t ReadReply(std::string& sReply);
void ClosePort();
// The program's interruption ends the run: the analyzer gets ESC once, whatever it was doing (a
// simulation, a stream of readings), unless the interruption's cut of a reply or the run's own
// last command sent it already. Its acknowledgement is not waited for.
void CancelAfterInterruption();
int32_t CommStateMachine(int32_t iEvent);
// Waits, processing messages, for iTime milliseconds on a deadline of its own.
void SleepMs(int32_t iTime);
void SignalReplyTimeout();

}  // namespace vandrel
