// libFuzzer target: the analyzer's replies as the serial link collects them and as the run
// reads them. The input is a command choice and the bytes that arrive, cut into reads: the
// reply collector never holds more than the longest reply and ends complete, garbled or still
// waiting; the reply frame reads the collected reply; and the identity exchange at the end of a
// run ("EXIT", "IDENT", "SN") records only what the replies carry.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "driver/IVandrelK40VTi.h"
#include "driver/ReplyCollector.h"
#include "host/IMtiList.h"
#include "host/Services.h"
#include "model/CMtiData2.h"
#include "model/MMiscUtils.h"
#include "testtypes/frame/AnalyzerIdentity.h"
#include "testtypes/frame/ReplyFrame.h"

namespace {

const char* const kCommands[] = {"DREADY\r", "PARAUTO\r", "PASAUTO\r", "PAREADY\r", "IDENT\r",
                                 "REMOTE\r", "DWAVEDATA\r", "\x1b\r"};

// A driver whose identity replies are the fuzzer's.
class ReplyingDriver : public vandrel::IVandrelK40VTi {
public:
    std::string Exit, Ident, Serial;
    bool mfTimeout() const override { return false; }
    void SetmfTimeout(bool) override {}
    vandrel::EVtiState State() const override { return vandrel::evtiIdle; }
    void Abort() override {}
    com::Variant SendCommand(const std::string& sCommand, bool) override {
        return sCommand == "EXIT" ? com::Variant(Exit) : com::Variant(std::string("*\r\n"));
    }
    std::string GetResults() override { return {}; }
    void OpenChannel() override {}
    void CloseChannel() override {}
    void Wait(int32_t) override {}
    bool TestStop() override { return false; }
    com::Variant TestCount(int32_t&) override { return {}; }
    com::Variant SendInfoCommand(const std::string& sInfoCommand) override {
        return com::Variant(sInfoCommand == "IDENT" ? Ident : Serial);
    }
    std::string ResultValue() override { return {}; }
    void setTimer(int32_t&) override {}
};

// Cuts the next piece off the input: its length is the piece's first byte (0: the rest).
std::string_view NextPiece(std::string_view& rest) {
    if (rest.empty()) return {};
    size_t length = static_cast<unsigned char>(rest.front());
    rest.remove_prefix(1);
    if (length == 0 || length > rest.size()) length = rest.size();
    std::string_view piece = rest.substr(0, length);
    rest.remove_prefix(length);
    return piece;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::SetUpProcess((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const char* command = kCommands[data[0] % (sizeof kCommands / sizeof kCommands[0])];

    // The link stops reading once the reply is complete or garbled.
    vandrel::ReplyCollector collector(command);
    std::string_view pieces = rest;
    while (!pieces.empty() && !collector.Complete() && !collector.Garbled()) {
        collector.Feed(NextPiece(pieces));
        if (collector.AwaitsQuiet() && (data[0] & 0x80)) collector.EndQuietly();
    }
    if (!collector.Complete() && !collector.Garbled()) collector.Finish();
    if (collector.Reply().size() > vandrel::kLongestReply) std::abort();
    if (collector.Garbled() && collector.Complete()) std::abort();

    const std::string& reply = collector.Reply();
    (void)vandrel::IsAcceptedReply(reply);
    if (vandrel::IsErrorReply(reply)) (void)vandrel::ErrorReplyCode(reply);
    (void)vandrel::StripLineEnd(reply);

    // The same bytes as the three identity replies.
    auto driver = std::make_shared<ReplyingDriver>();
    std::string_view identity = rest;
    driver->Exit = std::string(NextPiece(identity));
    driver->Ident = std::string(NextPiece(identity));
    driver->Serial = std::string(NextPiece(identity));
    std::shared_ptr<vandrel::CMtiData2> mti;
    vandrel::ReadAnalyzerIdentity(mti, driver);
    if (mti) {
        if (mti->MtiType().find("VANDREL") == std::string::npos) std::abort();
        auto list = tessig::CreateMtiList();
        com::IgnoreErrors([&] { vandrel::RegisterMti(list, mti); });
    }
    fuzz::ClearRecords();
    return 0;
}
