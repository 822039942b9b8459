/*
 * Finds out whether an analyzer answers on a serial port. The port is opened at 115200,N,8,1 and
 * its input cleared. After a settle pause, "IDENT" is sent and input is gathered until it ends in
 * CR LF or the stored timeout passes. The port is then closed. A reply containing "VANDREL" marks
 * the record found; a port that fails to open or breaks mid-query leaves the record empty.
 */
#include "driver/CVandrelK40Query.h"

#include "driver/CommTimeOut.h"
#include "driver/Deadline.h"
#include "driver/MComm.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/MessageLoop.h"

namespace vandrel {

namespace {
bool EndsWithCrLf(const std::string& text) { return text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0; }
}  // namespace

CVandrelK40Query::CVandrelK40Query() : moPort(std::make_shared<serial::CommControl>()) {
    int32_t value = 0;
    ReadCommTimeOut(value);
    mlTimeout = SaneCommTimeOut(value, kDefaultTimeout);
}

CVandrelK40Query::~CVandrelK40Query() {
    if (moPort->PortOpen()) moPort->SetPortOpen(false);
}

void CVandrelK40Query::OpenQueryPort(int32_t lPort) {
    moPort->SetCommPort(lPort);
    moPort->SetSettings("115200,N,8,1");
    moPort->SetPortOpen(true);
}

void CVandrelK40Query::CloseQueryPort() {
    moPort->SetPortOpen(false);
}

tessig::MtiQueryResult CVandrelK40Query::IdentifyAnalyzer() {
    tessig::MtiQueryResult record;
    moPort->SetInBufferCount(0);
    SleepMs(kSettleTime);
    Deadline timeOut(mlTimeout);
    moPort->Output("IDENT\r\n");
    std::string collected;
    // Buffered bytes are taken when present; otherwise the loop pumps once, so waiting does not
    // spin. A partial reply at timeout is still checked.
    while (!EndsWithCrLf(collected) && !timeOut.Passed()) {
        if (moPort->InBufferCount() > 0)
            collected += moPort->Input();
        else
            ui::PumpOnce();
    }
    if (collected.find("VANDREL") != std::string::npos) {
        record.MtiType = "Vandrel K30D/K40DP";
        record.Found = 1;
    }
    return record;
}

tessig::MtiQueryResult CVandrelK40Query::QueryMTI(int32_t lPort) {
    tessig::MtiQueryResult record;
    // A port that cannot be opened (no such port, one in use) or a device that vanishes while
    // it is asked holds no analyzer.
    com::IgnoreErrors([&] {
        OpenQueryPort(lPort);
        // A port not reporting connected is never asked, so its record stays not found.
        if (moPort->Status() == serial::kConnected) record = IdentifyAnalyzer();
    });
    CloseQueryPort();
    return record;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40VTI.CVandrelK40Query", vandrel::CVandrelK40Query)
