#pragma once
// The instrument driver's own interface: what a test element uses to talk to the analyzer.
// A test element creates the driver by ProgID (kVandrelK40VTiProgId) and keeps it for its
// life; every failure of OpenChannel and SendCommand reaches it as eeVTI_Error (0x8004A462).
#include <cstdint>
#include <string>

#include "platform/com/ErrorNumbers.h"
#include "platform/com/Variant.h"

namespace vandrel {

inline constexpr const char* kVandrelK40VTiProgId = "TessigVandrelK40VTI.CVandrelK40VTi";
inline constexpr const char* kVandrelK40QueryProgId = "TessigVandrelK40VTI.CVandrelK40Query";

// State of a driver; a test runs its command sequence only in evtiIdle.
enum EVtiState : int32_t {
    evtiNotConnected = 0,
    evtiConnecting = 1,
    evtiIdle = 2,
    evtiBusy = 3,
    evtiTransmitting = 4,
    evtiDisconnecting = 5,
};

// The driver's single error number.
enum EVTIError : int32_t {
    eeVTI_Error = com::errors::eeVTI_Error,
};

class IVandrelK40VTi : public virtual com::Object {
public:
    // Time-out flag of the callers: when set, CloseChannel leaves out the return to local
    // operation. Cleared by OpenChannel and SendCommand.
    virtual bool mfTimeout() const = 0;
    virtual void SetmfTimeout(bool value) = 0;
    virtual EVtiState State() const = 0;
    // Ends a running wait or exchange (it arrives nested inside it).
    virtual void Abort() = 0;
    // Sends one command and returns its reply text (empty after an abort or when the channel
    // is not open).
    virtual com::Variant SendCommand(const std::string& sCommand, bool fIgnoreErrors) = 0;
    virtual std::string GetResults() = 0;
    // Finds the analyzer: the connector's USB scan, serial ports 1 to 256, then the
    // connector's wireless link. Fails with eeVTI_Error when nothing answers.
    virtual void OpenChannel() = 0;
    // Returns the analyzer to local operation ("EXIT", "LOCAL") and closes the port.
    virtual void CloseChannel() = 0;
    // Waits iTime milliseconds, processing messages; Abort ends it early. A line lost meanwhile
    // ends it too, and it then fails as CheckLine does.
    virtual void Wait(int32_t iTime) = 0;
    // The analyzer's line vanished while the channel was open: the serial device went away (the
    // port hung up, a read met its end) or the connector's wireless link ended. It is noticed
    // as it happens, on the message loop, so every wait of a run can end on it as on a reply.
    virtual bool LineLost() = 0;
    // Fails as a command on the lost line would (the operator is shown why, once a channel,
    // and the call raises eeVTI_Error); does nothing while the line is there.
    virtual void CheckLine() = 0;
    virtual bool TestStop() = 0;
    virtual com::Variant TestCount(int32_t& mlCount) = 0;
    // One identity question ("IDENT", "SN"); empty or partial when the analyzer is silent.
    virtual com::Variant SendInfoCommand(const std::string& sInfoCommand) = 0;
    // The live reading received and not yet read, without waiting.
    virtual std::string ResultValue() = 0;
    // Countdown for the connector path's discharge wait.
    virtual void setTimer(int32_t& setTimer) = 0;
};

}  // namespace vandrel
