#pragma once
// The wireless/USB connector utility: reaches the analyzer over its wireless link (a TCP
// connection to TESSIG_CONNECTOR, "host:port") and keeps its own log file. The driver and the
// test guide create it by ProgID and call it by member name.
#include <cstdint>
#include <string>

#include "platform/com/Variant.h"

namespace connector {

inline constexpr const char* kProgId = "TessigConnector.ConnectorUtility";
// Source of every error the utility raises.
inline constexpr const char* kErrorSource = "Tessig-Wifi-Utility";

class IConnectorUtility : public virtual com::Object {
public:
    // The log file's name; a relative name lands in TESSIG_LOG_DIR, else in the program's
    // state folder ($XDG_STATE_HOME/tessig or ~/.local/state/tessig).
    virtual void SetLogPath(const std::string& path) = 0;
    virtual const std::string& LogPath() const = 0;
    // When on, every command and reply of the wireless link goes to the log as well.
    virtual void SetMonitorData(bool monitor) = 0;
    virtual bool MonitorData() const = 0;

    // An analyzer on USB appears as a serial device and is found by the serial scan; the
    // utility only notes that it was asked. Returns False.
    virtual com::Variant ScanUSBPorts(const std::string& model) = 0;
    // Connects the wireless link; True when connected. False when TESSIG_CONNECTOR is unset or
    // nothing listens there.
    virtual com::Variant ConnectWireless() = 0;
    // Sends `command` and waits for a reply holding `identity`: attempts, time per attempt
    // in tenths of a second; the last three numbers are reserved and must be 0.
    virtual com::Variant ScanPort(const std::string& command, const std::string& identity, int32_t attempts,
                                  int32_t tenths, int32_t reserved1, int32_t reserved2, int32_t reserved3) = 0;
    // Sends a command (the utility adds its own line end) and returns the first reply line,
    // waiting at most `hundredths` hundredths of a second; empty when none came. For a command
    // of control characters only (ESC, which cancels what the analyzer is doing) the reply is
    // its confirmation ("*" or "!"), waited for at most a quarter of a second, and what came
    // before it is dropped. Fails when the link is not connected.
    virtual std::string SendCommand(std::string& command, int32_t hundredths) = 0;
    // Waits, at most `tenths` tenths of a second, for the result line of a pacer measurement
    // ("S=", "A=" or an error "!") and returns every line of the exchange that holds a result.
    virtual std::string ReceivePacerData(int32_t tenths) = 0;
    // Waits for the discharge report after a "DREADY" poll: at most `seconds` seconds (at
    // least one), counting it down. Empty when no report came or the wait was aborted.
    virtual std::string WaitCommand(int32_t& seconds) = 0;
    // The latest live reading received and not yet read (at most `maxLength` characters),
    // without waiting; `tag` names the reader in the log.
    virtual std::string ReceiveFlushData(int32_t maxLength, const std::string& tag) = 0;
    // Ends a running wait of any connector utility of the process.
    virtual void AbortTest() = 0;
    virtual void WriteLog(const std::string& text) = 0;
    // True while a discharge-waveform transfer runs on the wireless link.
    virtual bool IsDWaveOn() = 0;
    // The analyzer closed the wireless link since it was connected: noticed as the link's end of
    // stream arrives on the message loop, so a wait of a run can end on it at once.
    virtual bool LinkLost() = 0;
    virtual void DisconnectWireless() = 0;
};

}  // namespace connector
