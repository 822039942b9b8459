#include "testtypes/frame/AnalyzerIdentity.h"

#include <string>

#include "driver/IVandrelK40VTi.h"
#include "model/CMtiData2.h"
#include "model/MMiscUtils.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"
#include "platform/serial/Interruption.h"

namespace vandrel {
namespace {

std::string TrimSpaces(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string RemoveAll(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

// An error reply ("!0020") or a garbled line is no serial number: recorded, it would name an
// analyzer that does not exist in the analyzer list and the registry for good.
std::string UsableSerialNumber(const std::string& serial) {
    if (serial.empty() || serial.front() == '!') return {};
    for (unsigned char c : serial)
        if (c < 0x20 || c == 0x7f) return {};
    return serial;
}

std::string ReplyText(const com::Variant& reply) { return reply.IsNull() ? std::string() : reply.ToString(); }

}  // namespace

bool ReadAnalyzerIdentity(std::shared_ptr<CMtiData2>& mti, const std::shared_ptr<IVandrelK40VTi>& vti) {
    if (!vti) return false;
    // The program's interruption ends the run and saves nothing: the analyzer is cancelled and
    // sent back to local at once, and asked nothing more. It may come during this exchange too
    // (a wait ends at once on it), so it is looked for again before every command.
    if (serial::WaitsInterrupted()) {
        mti.reset();
        return false;
    }
    std::string exitReply;
    // A line that fails (a time-out, a vanished port) gives no answer, told below as none.
    com::IgnoreErrors([&] {
        // Give the analyzer time to finish the test's last exchange before it leaves remote mode.
        vti->Wait(100);
        if (serial::WaitsInterrupted()) return;
        exitReply = ReplyText(vti->SendCommand("EXIT", false));
    });
    // The analyzer accepts with "*"; one that does not answer cannot be asked who it is. The
    // record the run started with (the guide's panel shows the analyzer registered last) is
    // no word of this analyzer's: a result must name no analyzer rather than another one.
    if (exitReply.empty()) {
        mti.reset();
        return false;
    }
    if (exitReply.front() != '*') {
        mti.reset();
        return true;
    }

    // Without the product name nothing is recorded, so a failed question ends the exchange.
    std::string identity, serialNumber;
    com::IgnoreErrors([&] {  // as above: a failed question is one not answered
        vti->Wait(50);
        if (serial::WaitsInterrupted()) return;
        identity = ReplyText(vti->SendInfoCommand("IDENT"));
        if (serial::WaitsInterrupted()) return;
        serialNumber = ReplyText(vti->SendInfoCommand("SN"));
    });
    // Interrupted amid the questions: whatever the analyzer told of itself, a run that saves
    // nothing names no analyzer.
    if (serial::WaitsInterrupted()) {
        mti.reset();
        return true;
    }
    serialNumber = TrimSpaces(RemoveAll(serialNumber, "\r\n"));

    // "VANDREL K40DP,1.02A" (the smaller model names itself "VANDREL K30D").
    auto fields = SplitFields(identity, ',');
    if (fields.empty() || fields[0].find("VANDREL") == std::string::npos) {
        mti.reset();
        return true;
    }
    if (!mti) mti = std::make_shared<CMtiData2>();
    mti->SetMtiType(fields[0]);
    if (fields.size() >= 2) {
        // Only the line end goes: on the connector path and after a time-out the reply has
        // none, and "1.02A" must not lose its last characters.
        std::string version = TrimSpaces(std::string(StripLineEnd(TrimSpaces(fields[1]))));
        if (!version.empty()) mti->SetFWVersion(version);
    }
    mti->SetSerialNo(UsableSerialNumber(TrimSpaces(std::string(StripLineEnd(RemoveAll(serialNumber, "\n"))))));
    SetFirmwareVersion(mti->FWVersion());
    return true;
}

}  // namespace vandrel
