// libFuzzer target: the analyzer's replies as the serial link collects them and as the run
// reads them. The input is a command choice and the bytes that arrive, cut into reads: the
// reply collector never holds more than the longest reply and ends complete, garbled or still
// waiting; the reply frame reads the collected reply; and the identity exchange at the end of a
// run ("EXIT", "IDENT", "SN") records only what the replies carry.
//
// The same input then plays the analyzer on a pseudo-terminal behind serial port 1 (port 2 is
// a device that never answers), and a driver object runs a whole exchange through the real
// serial layer: it opens the channel (the port scan identifies the analyzer with "IDENT"; a
// scan that passes port 1 is stopped by the operator at port 2, unless the input's first byte
// has both high bits set: then it tries every port), sends two commands, reads the analyzer's
// identity and goes back to local operation. Each line the driver writes is answered with the
// input's next reply (a reply may come in two parts, the second some milliseconds later); once
// the input is used up the analyzer stays silent. The message loop runs on a virtual clock, so
// every time-out and pause passes at once but no earlier than the analyzer's bytes are in; a
// reply that waits for the analyzer without a time limit is ended by the operator's Stop. The
// port counts as the analyzer's exactly when the answer to "IDENT" names it and ends its line;
// every reply and live reading handed out, and the identity recorded, is made of bytes the
// analyzer sent (an analyzer that refuses "EXIT" or names no analyzer leaves no record, not the
// record of an earlier run); no reply is longer than the longest reply.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "driver/IVandrelK40VTi.h"
#include "driver/MComm.h"
#include "driver/ReplyCollector.h"
#include "host/IMtiList.h"
#include "host/Services.h"
#include "model/CMtiData2.h"
#include "model/MMiscUtils.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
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
    bool LineLost() override { return false; }
    void CheckLine() override {}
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

// The analyzer's side of a pseudo-terminal whose other side is serial port 1.
class PtyAnalyzer {
public:
    bool Open() {
        mMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (mMaster < 0 || ::grantpt(mMaster) != 0 || ::unlockpt(mMaster) != 0) return false;
        const char* name = ::ptsname(mMaster);
        if (!name) return false;
        mDevice = name;
        // Held open for the process, so that the analyzer's side never sees a hang-up between
        // the driver's openings; raw, as the serial control sets it.
        mKeep = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (mKeep < 0) return false;
        termios tio{};
        ::tcgetattr(mKeep, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(mKeep, TCSANOW, &tio);
        return true;
    }
    const std::string& Device() const { return mDevice; }

    // A new exchange: the replies to give, nothing heard, nothing sent. `heard`, when given, is
    // told of every line heard instead of answering it (a device that never answers).
    void Start(std::string_view replies, std::function<void()> heard = {}) {
        mHeardLine = std::move(heard);
        ::tcflush(mKeep, TCIOFLUSH);
        ::tcflush(mMaster, TCIOFLUSH);
        mReplies = replies;
        mHeard.clear();
        mLines = 0;
        mSent.clear();
        mWindowStart = mPreviousWindowStart = 0;
        mFirstReply.reset();
        mWatch = ui::MessageLoop::Current().WatchFd(mMaster, [this](unsigned events) {
            if (events & ui::MessageLoop::Readable) Hear();
        });
    }

    // Whether the driver has written something the analyzer has not read yet.
    bool Pending() const {
        pollfd p{mMaster, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
    }

    // Everything the analyzer sent in this exchange, and what it sent since it heard the line
    // before the last one (the reply to the last line may still take in the end of the reply
    // before it, which came after the command).
    const std::string& Sent() const { return mSent; }
    std::string_view SentLately() const { return std::string_view(mSent).substr(mPreviousWindowStart); }
    // The answer to the first line (the identification), when it came in one part.
    const std::optional<std::string>& FirstReply() const { return mFirstReply; }

private:
    void Hear() {
        char chunk[4096];
        for (;;) {
            ssize_t n = ::read(mMaster, chunk, sizeof chunk);
            if (n <= 0) break;
            mHeard.append(chunk, static_cast<size_t>(n));
        }
        for (;;) {
            size_t end = mHeard.find_first_of("\r\n");
            if (end == std::string::npos) break;
            std::string line = mHeard.substr(0, end);
            mHeard.erase(0, end + 1);
            if (line.empty()) continue;
            if (mHeardLine)
                mHeardLine();
            else
                Answer();
        }
    }

    // The next reply of the input: its length byte gives the length (0: the rest) and, in its
    // high bit, that it comes in two parts.
    void Answer() {
        mPreviousWindowStart = mWindowStart;
        mWindowStart = mSent.size();
        if (mReplies.empty()) return;
        unsigned char head = static_cast<unsigned char>(mReplies.front());
        mReplies.remove_prefix(1);
        size_t length = head & 0x7f;
        if (length == 0 || length > mReplies.size()) length = mReplies.size();
        std::string reply(mReplies.substr(0, length));
        mReplies.remove_prefix(length);
        bool first = mLines++ == 0;
        if (!(head & 0x80) || reply.size() < 2) {
            if (first) mFirstReply = reply;
            Send(reply);
            return;
        }
        size_t half = reply.size() / 2;
        Send(reply.substr(0, half));
        // Shorter than the quiet gap that ends a reply, or longer, by the reply's length.
        int delay = reply.size() % 2 ? 10 : 40;
        std::string rest = reply.substr(half);
        ui::MessageLoop::Current().PostDelayed(ui::Milliseconds(delay), [this, rest] { Send(rest); });
    }

    void Send(const std::string& bytes) {
        size_t done = 0;
        int rounds = 0;
        while (done < bytes.size() && rounds < 100) {
            ssize_t n = ::write(mMaster, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else {
                ++rounds;
                pollfd p{mMaster, POLLOUT, 0};
                ::poll(&p, 1, 1);
            }
        }
        mSent.append(bytes, 0, done);
    }

    int mMaster = -1;
    int mKeep = -1;
    std::string mDevice;
    std::string_view mReplies;
    std::string mHeard;
    int mLines = 0;
    std::string mSent;
    size_t mWindowStart = 0, mPreviousWindowStart = 0;
    std::optional<std::string> mFirstReply;
    ui::MessageLoop::Id mWatch = 0;
    std::function<void()> mHeardLine;
};

PtyAnalyzer& Analyzer() {
    static PtyAnalyzer analyzer;
    return analyzer;
}

// Serial port 2: a device that never answers. A scan that reaches it is mostly stopped there by
// the operator, since the scan of the ports after it takes long and finds nothing.
PtyAnalyzer& SilentPort() {
    static PtyAnalyzer port;
    return port;
}

// A virtual clock that jumps to the next deadline, but only once the analyzer has heard
// everything the driver wrote (a pseudo-terminal hands bytes over at once to a reader that
// polls, so nothing is in flight when the analyzer's side reads empty).
class AnalyzerClock : public ui::TimeSource {
public:
    ui::Clock::time_point Now() override { return mNow; }
    bool AdvanceTo(ui::Clock::time_point when) override {
        if (Analyzer().Pending() || SilentPort().Pending()) return true;  // the devices hear first
        if (when > mNow) mNow = when;
        return true;
    }

private:
    ui::Clock::time_point mNow{};
};

// Whether `part` is made of bytes of `whole`, in their order.
bool IsMadeOf(std::string_view part, std::string_view whole) {
    size_t at = 0;
    for (char c : part) {
        at = whole.find(c, at);
        if (at == std::string_view::npos) return false;
        ++at;
    }
    return true;
}

std::string LogFolder() { return fuzz::TemporaryFolder(); }

// Runs the action, ending a wait that has no time limit with the operator's Stop an hour (of
// the virtual clock) later.
template <class Action>
void WithStop(const std::shared_ptr<vandrel::IVandrelK40VTi>& driver, Action&& action) {
    auto stop = ui::MessageLoop::Current().PostDelayed(std::chrono::hours(1), [driver] { driver->Abort(); });
    com::IgnoreErrors(action);
    ui::MessageLoop::Current().Cancel(stop);
}

void CheckReply(const std::string& what, const std::string& reply, std::string_view sent, std::string_view input) {
    if (reply.size() > vandrel::kLongestReply) fuzz::Fail(what + ": a reply longer than the longest reply", input);
    if (!IsMadeOf(reply, sent)) fuzz::Fail(what + ": \"" + reply + "\" holds bytes the analyzer did not send", input);
}

// The whole exchange of a run over the pseudo-terminal.
void DriveSerialLink(unsigned char choice, std::string_view replies, std::string_view input) {
    auto& loop = ui::MessageLoop::Current();
    loop.Reset();
    std::filesystem::remove(LogFolder() + "/VandrelK40_WIFI_Connector.txt");
    auto& analyzer = Analyzer();
    analyzer.Start(replies);
    vandrel::SerialLink().LinkAbort = false;

    auto driver = com::CreateObjectAs<vandrel::IVandrelK40VTi>("TessigVandrelK40VTI.CVandrelK40VTi");
    bool wholeScan = (choice & 0xc0) == 0xc0;
    SilentPort().Start({}, [driver, wholeScan] {
        if (!wholeScan) driver->Abort();
    });
    WithStop(driver, [&] { driver->OpenChannel(); });
    bool found = driver->State() == vandrel::evtiIdle;
    if (!found && driver->State() != vandrel::evtiNotConnected)
        fuzz::Fail("after opening the channel the driver is in state " + std::to_string(driver->State()), input);
    if (const auto& ident = analyzer.FirstReply()) {
        bool names = ident->find("VANDREL") != std::string::npos && ident->size() >= 2 &&
                     ident->compare(ident->size() - 2, 2, "\r\n") == 0;
        if (names != found)
            fuzz::Fail(found ? "a port whose answer to IDENT does not name the analyzer was taken"
                             : "the analyzer's answer to IDENT was not taken",
                       input);
    }

    if (found) {
        const char* commands[] = {kCommands[choice % 8], kCommands[(choice >> 3) % 8]};
        bool ignoreErrors = choice & 0x40;
        for (const char* command : commands) {
            std::string name(command, std::string_view(command).size() - 1);  // without its CR
            com::Variant reply;
            bool answered = false;
            WithStop(driver, [&] {
                reply = driver->SendCommand(name, ignoreErrors);
                answered = true;
            });
            if (answered) {
                CheckReply(name, reply.IsEmpty() ? std::string() : reply.ToString(), analyzer.SentLately(), input);
                if (driver->State() != vandrel::evtiIdle)
                    fuzz::Fail(name + ": an answered command leaves the driver in state " +
                                   std::to_string(driver->State()),
                               input);
            }
            std::string reading;
            com::IgnoreErrors([&] { reading = driver->ResultValue(); });
            CheckReply(name + " (live reading)", reading, analyzer.Sent(), input);
            CheckReply(name + " (results)", driver->GetResults(), analyzer.Sent(), input);
        }
        if (ignoreErrors && !ui::MessageBoxes::Instance().Shown().empty())
            fuzz::Fail("a command sent with errors ignored showed a message box", input);

        // The record of an earlier run on another analyzer: what this run records is this
        // analyzer's word or nothing, never the earlier one (only its firmware version stays
        // when this analyzer's identity gives none).
        auto mti = std::make_shared<vandrel::CMtiData2>();
        mti->SetMtiType("VANDREL EARLIER");
        mti->SetSerialNo("FIRSTSIM-0001");
        mti->SetFWVersion("9.99Z");
        WithStop(driver, [&] { vandrel::ReadAnalyzerIdentity(mti, driver); });
        if (mti) {
            if (mti->MtiType().find("VANDREL") == std::string::npos || !IsMadeOf(mti->MtiType(), analyzer.Sent()))
                fuzz::Fail("the analyzer type \"" + mti->MtiType() + "\" is not what the analyzer named", input);
            if (!IsMadeOf(mti->SerialNo(), analyzer.Sent()))
                fuzz::Fail("the serial number recorded is not what the analyzer sent", input);
            // An identity without a firmware field keeps the record's firmware version as it was.
            if (!IsMadeOf(mti->FWVersion(), analyzer.Sent()) && mti->FWVersion() != "9.99Z")
                fuzz::Fail("the firmware recorded is not what the analyzer sent", input);
        }
    }
    WithStop(driver, [&] { driver->CloseChannel(); });
    SilentPort().Start({});  // lets the driver go
    loop.Reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::SetUpProcess((*argv)[0]);
    if (!Analyzer().Open() || !SilentPort().Open()) {
        std::perror("fuzz_analyzer_replies: no pseudo-terminal");
        std::abort();
    }
    ::setenv("TESSIG_SERIAL_PORTS", ("1=" + Analyzer().Device() + ";2=" + SilentPort().Device()).c_str(), 1);
    ::setenv("TESSIG_LOG_DIR", LogFolder().c_str(), 1);
    ui::MessageLoop::Current().SetTimeSource(std::make_shared<AnalyzerClock>());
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

    if (size <= 8192) DriveSerialLink(data[0], rest, std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::ClearRecords();
    return 0;
}
