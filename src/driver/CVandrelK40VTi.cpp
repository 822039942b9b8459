#include "driver/CVandrelK40VTi.h"

#include "driver/Deadline.h"
#include "driver/DriverHost.h"
#include "driver/FTestVTI.h"
#include "driver/MComm.h"
#include "driver/ReplyCollector.h"
#include "platform/com/ClassTable.h"
#include "platform/serial/Interruption.h"
#include "platform/ui/MessageLoop.h"

namespace vandrel {

namespace {

bool Holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
bool EndsWithCrLf(const std::string& text) { return text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0; }

// The connector utility answers Booleans that may be null; null counts as False.
bool IsTrue(const com::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return false;
    bool result = false;
    // An answer that is no Boolean counts as False too.
    com::IgnoreErrors([&] { result = value.ToBool(); });
    return result;
}

// Numbers the driver hands the connector utility (it interprets them; see IConnectorUtility).
constexpr int32_t kConnectorReplyTime = 250;
constexpr int32_t kConnectorPacerTime = 200;
constexpr int32_t kConnectorFlushLength = 1000;

}  // namespace

std::string DirectExchange(const std::string& sCommandLine, int32_t iTimeOut) {
    auto& comm = PortForm().Comm();
    comm.Input();
    comm.SetInBufferCount(0);
    Deadline limit(iTimeOut);
    comm.Output(sCommandLine);
    std::string collected;
    int32_t reads = 0;
    while (!(reads > 0 && EndsWithCrLf(collected)) && !limit.Passed()) {
        if (comm.InBufferCount() > 0) {
            collected += comm.Input();
            ++reads;
            // A garbled stream is no answer: it counts as none.
            if (collected.size() > kLongestReply) return {};
        } else {
            ui::PumpOnce();
        }
    }
    // Nor is half a reply that the program's interruption cut short.
    if (limit.CutShort() && !(reads > 0 && EndsWithCrLf(collected))) return {};
    return collected;
}

CVandrelK40VTi::CVandrelK40VTi() {
    moConnector = com::CreateObjectAs<connector::IConnectorUtility>(connector::kProgId);
    moConnector->SetLogPath("VandrelK40_WIFI_Connector.txt");
    moConnector->SetMonitorData(true);
}

CVandrelK40VTi::~CVandrelK40VTi() = default;

int32_t CVandrelK40VTi::TryPort(int32_t iPort) {
    if (SerialLink().LinkAbort || serial::WaitsInterrupted()) return 0;
    return ConnectPort(iPort);
}

void CVandrelK40VTi::LogException(const com::Error& error, const char* method) {
    if (!mfWireless) return;
    moConnector->WriteLog(" Plug-In Exception :: " + error.Description() + " / Error # " +
                          std::to_string(error.Number()));
    moConnector->WriteLog(std::string(" Method location :: ") + method + " vTi");
}

void CVandrelK40VTi::OpenChannel() {
    try {
        moConnector->ScanUSBPorts("K40");
        mState = evtiConnecting;
        mfAbort = false;
        mfTimeout_ = false;
        mfLossShown = false;
        InitSerialLink();

        for (int32_t port = 1; port <= kLastPort; ++port) {
            if (TryPort(port) == 2) {
                mState = evtiIdle;
                mfSerialFound = true;
                break;
            }
            if (mfAbort || serial::WaitsInterrupted()) break;
        }

        // A scan that the operator's Stop (or the program's interruption) ended found nothing
        // because it stopped looking: the connector is not tried and the host is not told that
        // no analyzer answered (it would report a stopped run as a missing analyzer).
        bool stopped = (mfAbort || serial::WaitsInterrupted()) && !mfSerialFound;
        if (!mfSerialFound && !stopped) {
            if (IsTrue(moConnector->ConnectWireless()) &&
                IsTrue(moConnector->ScanPort("IDENT", "VANDREL K40DP", 1, 20, 0, 0, 0))) {
                mfWireless = true;
                mfAbort = false;
                mState = evtiIdle;
            }
        }

        if (mfWireless) {
            std::string escape(1, kEscape);
            moConnector->SendCommand(escape, kConnectorReplyTime);
        } else if (!mfSerialFound && !stopped) {
            NotifyNoAnalyzer();
        }

        if (mState == evtiConnecting) {
            mState = evtiNotConnected;
            RaiseVtiError();
        }
    } catch (const com::Error& error) {
        mState = evtiNotConnected;
        LogException(error, "OpenChannel");
        if (error.Source() == connector::kErrorSource) return;
        if (error.Number() == eeVTI_Error) PassOnError();
        ReportError(error, kDriverSource);
    }
}

com::Variant CVandrelK40VTi::SendConnectorCommand(const std::string& sCommand) {
    std::string command = sCommand;
    std::string reply = moConnector->SendCommand(command, kConnectorReplyTime);
    if (Holds(sCommand, "PASAUTO") || Holds(sCommand, "PARAUTO")) {
        reply = moConnector->ReceivePacerData(kConnectorPacerTime);
        moConnector->WriteLog("  Plug-In message. Result Value for " + sCommand + " --> " + reply);
    }
    // The connector utility accepts remote operation by itself.
    if (Holds(sCommand, "REMOTE")) reply = "*";
    if (Holds(sCommand, "DREADY")) {
        reply = moConnector->WaitCommand(mlWaitCount);
        if (reply.empty() || mfAbort) {
            mState = evtiIdle;
            return {};
        }
    }
    mState = evtiIdle;
    return reply;
}

com::Variant CVandrelK40VTi::SendCommand(const std::string& sCommand, bool fIgnoreErrors) {
    try {
        mState = evtiTransmitting;
        mfAbort = false;
        mfTimeout_ = false;
        if (mfWireless) return SendConnectorCommand(sCommand);

        auto& link = SerialLink();
        TransmitCommand(sCommand);
        com::Variant result;
        if (Holds(sCommand, "PAREADY")) {
            std::string reply;
            ReadReply(reply);
            result = reply;
        }
        // An exchange that the program's interruption cut short ends as an aborted one.
        if (mfAbort || link.InterruptedExchange) {
            mState = evtiIdle;
            return result;
        }
        // A vanished device or a garbled reply is a failure of the exchange, not an answer.
        if (link.FailedExchange) {
            com::Error failure = *link.FailedExchange;
            link.FailedExchange.reset();
            throw failure;
        }
        std::string reply;
        ReadReply(reply);
        mState = evtiIdle;
        return reply;
    } catch (const com::Error& error) {
        LogException(error, "SendCommand");
        if (error.Number() != eeVTI_Error && !fIgnoreErrors && error.Source() != connector::kErrorSource)
            ShowFailureBox(error);
        RaiseVtiError();
    }
}

std::string CVandrelK40VTi::GetResults() {
    std::string reply;
    ReadReply(reply);
    return reply;
}

void CVandrelK40VTi::GoLocal() {
    Wait(kSettleTime);
    if (mfWireless) {
        std::string exitCommand = "EXIT";
        moConnector->SendCommand(exitCommand, kConnectorReplyTime);
        std::string localCommand = "LOCAL";
        moConnector->SendCommand(localCommand, kConnectorReplyTime);
        return;
    }
    DirectExchange("EXIT\n", kLocalTimeOut);
    DirectExchange("LOCAL\n", kLocalTimeOut);
}

void CVandrelK40VTi::CloseChannel() {
    // A line that has vanished cannot take the analyzer back to local; the port closes all the same.
    if (!mfTimeout_) com::IgnoreErrors([&] {
            CancelAfterInterruption();
            GoLocal();
        });
    ClosePort();
}

void CVandrelK40VTi::CancelAfterInterruption() {
    if (!serial::WaitsInterrupted()) return;
    if (!mfWireless) {
        vandrel::CancelAfterInterruption();
        return;
    }
    // The utility sends no second cancel after the one the interruption sent.
    std::string escape(1, kEscape);
    moConnector->SendCommand(escape, kConnectorReplyTime);
}

void CVandrelK40VTi::ShowFailureBox(const com::Error& error) {
    bool loss = error.Number() == com::errors::eeDeviceUnavailable;
    if (loss && mfLossShown) return;
    mfLossShown = mfLossShown || loss;
    ShowErrorBox(error);
}

void CVandrelK40VTi::Wait(int32_t iTime) {
    Deadline sleep(iTime);
    while (!sleep.Passed() && !mfAbort && !LineLost()) ui::PumpOnce();
    CheckLine();
}

bool CVandrelK40VTi::LineLost() {
    if (mfWireless) return moConnector->LinkLost();
    // The port is the process's one serial link: it is this driver's while its channel is open.
    return mfSerialFound && PortForm().Comm().Lost();
}

void CVandrelK40VTi::CheckLine() {
    if (!LineLost()) return;
    if (mfWireless) {
        // As a command on the closed link: the connector's failures show no box of the driver's.
        moConnector->WriteLog("  Plug-In message. The wireless link to the analyzer was closed");
        RaiseVtiError();
    }
    try {
        PortForm().Comm().CheckLine();
    } catch (const com::Error& error) {
        ShowFailureBox(error);
        RaiseVtiError();
    }
}

void CVandrelK40VTi::Abort() {
    SerialLink().LinkAbort = true;
    mfAbort = true;
    if (mfWireless) {
        moConnector->AbortTest();
        moConnector->WriteLog("  Plug-In message. Test Aborted");
    }
}

bool CVandrelK40VTi::TestStop() { return SerialLink().TestStopFlag; }

com::Variant CVandrelK40VTi::TestCount(int32_t& mlCount) {
    SerialLink().TestCount = mlCount;
    return {};
}

com::Variant CVandrelK40VTi::SendInfoCommand(const std::string& sInfoCommand) {
    // A question asked after the program's interruption still goes out, with the short wait the
    // interruption leaves; one that the interruption overtook in its settle pause is not asked
    // (as an answer it cut short counts as none): the run it belongs to has ended.
    bool askedAfterInterruption = serial::WaitsInterrupted();
    Wait(kSettleTime);
    if (!askedAfterInterruption && serial::WaitsInterrupted()) return {};
    if (mfWireless) {
        std::string command = sInfoCommand;
        return moConnector->SendCommand(command, kConnectorReplyTime);
    }
    return DirectExchange(sInfoCommand + "\n", kInfoTimeOut);
}

std::string CVandrelK40VTi::ResultValue() {
    if (mfWireless) {
        std::string reading = moConnector->ReceiveFlushData(kConnectorFlushLength, kPlugInId);
        moConnector->WriteLog("  PAREADY -->" + reading);
        return reading;
    }
    return PortForm().Comm().Input();
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40VTI.CVandrelK40VTi", vandrel::CVandrelK40VTi)
