#pragma once
// The connector utility's one implementation. The wireless link is one per process, so the
// test guide's own utility object sees (and can close) the link that a driver's opened.
#include "platform/connector/IConnectorUtility.h"

namespace connector {

class ConnectorUtility : public IConnectorUtility {
public:
    ConnectorUtility();

    void SetLogPath(const std::string& path) override;
    const std::string& LogPath() const override { return mLogPath; }
    void SetMonitorData(bool monitor) override { mMonitorData = monitor; }
    bool MonitorData() const override { return mMonitorData; }

    com::Variant ScanUSBPorts(const std::string& model) override;
    com::Variant ConnectWireless() override;
    com::Variant ScanPort(const std::string& command, const std::string& identity, int32_t attempts, int32_t tenths,
                          int32_t reserved1, int32_t reserved2, int32_t reserved3) override;
    std::string SendCommand(std::string& command, int32_t hundredths) override;
    std::string ReceivePacerData(int32_t tenths) override;
    std::string WaitCommand(int32_t& seconds) override;
    std::string ReceiveFlushData(int32_t maxLength, const std::string& tag) override;
    void AbortTest() override;
    void WriteLog(const std::string& text) override;
    bool IsDWaveOn() override;
    bool LinkLost() override;
    void DisconnectWireless() override;

    // Where the log goes: the log path, inside LogFolder() when it is relative; empty (no log
    // is kept) when there is no folder for it.
    std::string LogFile() const;
    // TESSIG_LOG_DIR (as given), else $XDG_STATE_HOME/tessig, else ~/.local/state/tessig; a
    // relative XDG_STATE_HOME or HOME is ignored. Empty without an absolute home folder.
    static std::string LogFolder();

private:
    void Monitor(const std::string& direction, const std::string& text);
    std::string TakeCancelReply(int32_t hundredths);

    std::string mLogPath = "VandrelK40_WIFI_Connector.txt";
    bool mMonitorData = false;
};

}  // namespace connector
