#pragma once
// The instrument driver of one test element: finds the analyzer on a serial port or through
// the connector utility, exchanges one command and reply at a time, waits, aborts, and returns
// the analyzer to local operation. Keeps the kind of connection it first found for its life.
#include <memory>
#include <string>

#include "driver/IVandrelK40VTi.h"
#include "platform/connector/IConnectorUtility.h"

namespace vandrel {

class CVandrelK40VTi : public IVandrelK40VTi {
public:
    CVandrelK40VTi();
    ~CVandrelK40VTi() override;

    bool mfTimeout() const override { return mfTimeout_; }
    void SetmfTimeout(bool value) override { mfTimeout_ = value; }
    EVtiState State() const override { return mState; }
    void Abort() override;
    com::Variant SendCommand(const std::string& sCommand, bool fIgnoreErrors) override;
    std::string GetResults() override;
    void OpenChannel() override;
    void CloseChannel() override;
    void Wait(int32_t iTime) override;
    bool LineLost() override;
    void CheckLine() override;
    bool TestStop() override;
    com::Variant TestCount(int32_t& mlCount) override;
    com::Variant SendInfoCommand(const std::string& sInfoCommand) override;
    std::string ResultValue() override;
    void setTimer(int32_t& setTimer) override { mlWaitCount = setTimer; }

    // How the analyzer was found; kept for the life of the driver.
    bool Wireless() const { return mfWireless; }

    // Time the analyzer gets for "EXIT" and "LOCAL", and for an identity question.
    static constexpr int32_t kLocalTimeOut = 500;
    static constexpr int32_t kInfoTimeOut = 700;
    // Pause before the local-operation and identity exchanges.
    static constexpr int32_t kSettleTime = 50;
    // Ports of the serial scan.
    static constexpr int32_t kLastPort = 256;

private:
    int32_t TryPort(int32_t iPort);
    void GoLocal();
    // After the program's interruption, ESC once before the return to local operation.
    void CancelAfterInterruption();
    com::Variant SendConnectorCommand(const std::string& sCommand);
    void LogException(const com::Error& error, const char* method);
    // Shows the box of a failure of the line, unless this channel's loss was shown already.
    void ShowFailureBox(const com::Error& error);

    bool mfTimeout_ = false;
    EVtiState mState = evtiNotConnected;
    bool mfAbort = false;
    bool mfWireless = false;
    bool mfSerialFound = false;
    // The loss of this channel's line has been shown to the operator.
    bool mfLossShown = false;
    int32_t mlWaitCount = 0;
    std::shared_ptr<connector::IConnectorUtility> moConnector;
};

// Writes a command straight to the serial port, past the link's state machine, and collects
// input until it ends with CR LF (after at least one read) or the time runs out. More than the
// longest reply is garbled and gives an empty text, as no answer would.
std::string DirectExchange(const std::string& sCommandLine, int32_t iTimeOut);

}  // namespace vandrel
