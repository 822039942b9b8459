#include "platform/connector/ConnectorUtility.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <vector>

#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/com/FileWrite.h"
#include "platform/serial/Interruption.h"
#include "platform/serial/WireTrace.h"
#include "platform/ui/MessageLoop.h"

namespace connector {

namespace {

constexpr int kConnectTimeoutMs = 2000;
// How long the analyzer's confirmation of the cancel character is waited for at most.
constexpr int32_t kCancelReplyMs = 250;
// The longest reply the analyzer sends (a waveform's sample list) is a few tens of kilobytes;
// more received and not yet handed out is a garbled stream, not a reply.
constexpr size_t kLongestReply = 64 * 1024;

// The process's wireless link to the analyzer.
struct WirelessLink {
    int fd = -1;
    ui::MessageLoop::Id watch = 0;
    std::string pending;                 // received, not yet a whole line
    std::vector<std::string> exchange;   // whole lines received since the last command
    size_t taken = 0;                    // lines of the exchange already handed out
    size_t replyTaken = 0;               // of a reply still under way (the sample list), the part handed out
    uint64_t received = 0;               // bytes received, so a wait knows that some came
    uint64_t aborts = 0;                 // AbortTest count, so a wait knows it was aborted
    bool dwaveOn = false;                // a waveform transfer is running
    bool lost = false;                   // the other side closed the link
    bool garbled = false;                // more than the longest reply waits unread
    bool sentAfterInterruption = false;  // the last command was written after the interruption
    bool cancelled = false;              // the analyzer's command was cancelled (ESC), nothing sent since
};

WirelessLink& Link() {
    static WirelessLink link;
    return link;
}

void SplitLines() {
    auto& link = Link();
    size_t start = 0;
    while (true) {
        size_t lf = link.pending.find('\n', start);
        if (lf == std::string::npos) break;
        link.exchange.push_back(link.pending.substr(start, lf + 1 - start));
        start = lf + 1;
    }
    link.pending.erase(0, start);
}

void CloseLink() {
    auto& link = Link();
    if (link.watch) ui::MessageLoop::Current().Unwatch(link.watch);
    link.watch = 0;
    if (link.fd >= 0) ::close(link.fd);
    link.fd = -1;
}

// What was received and not yet handed out.
size_t Unread() {
    auto& link = Link();
    size_t unread = link.pending.size();
    for (size_t i = link.taken; i < link.exchange.size(); ++i) unread += link.exchange[i].size();
    return unread;
}

void ReadAvailable() {
    auto& link = Link();
    if (link.fd < 0) return;
    char chunk[4096];
    // One call takes at most a reply's worth, so a peer that never stops sending cannot keep
    // the message loop here.
    for (size_t taken = 0; taken <= kLongestReply;) {
        ssize_t n = ::recv(link.fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            std::string_view got(chunk, static_cast<size_t>(n));
            serial::WireTrace("WIFI", "<", got);
            taken += got.size();
            link.received += got.size();
            if (link.garbled) continue;  // thrown away until the next command
            link.pending.append(got);
            SplitLines();
            // A sample list is handed out line by line as it comes, and still counts whole
            // until its end: an analyzer that never ends it is garbled as any other reply.
            if (link.replyTaken + Unread() > kLongestReply) {
                link.garbled = true;
                link.pending.clear();
                link.exchange.resize(link.taken);
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        serial::WireTrace("WIFI", "!", "link closed");
        CloseLink();
        link.lost = true;
        break;
    }
}

[[noreturn]] void Fail(const std::string& description) {
    throw com::Error(com::errors::eeDeviceUnavailable, kErrorSource, description);
}

[[noreturn]] void FailGarbled() {
    Fail("The analyzer's reply passed " + std::to_string(kLongestReply) +
         " characters without ending: the reply is garbled");
}

void RequireLink() {
    auto& link = Link();
    if (link.fd >= 0) return;
    Fail(link.lost ? "The wireless link to the analyzer was closed" : "The wireless link is not connected");
}

void WriteAll(const std::string& text);

// The program's interruption cut a wait short: the analyzer is still working on the command
// (a discharge it waits for, a curve it sends), and ESC cancels it. A link that is gone has
// nothing to cancel.
void CancelPendingCommand() {
    if (Link().fd < 0 || Link().cancelled) return;
    try {
        WriteAll(std::string(1, '\x1b') + "\r\n");
        Link().cancelled = true;
    } catch (const com::Error&) {
    }
}

// Waits, processing messages, until `done` holds, the time runs out or the wait is aborted.
// The program's interruption ends it as an abort does (and cancels the command), and a wait
// that starts after it gets only the short time it leaves. The command waited for is pending
// from the moment it was written: an interruption that came since, even one that came while
// an earlier wait of the same command (its acknowledgement) was completing, cuts this wait
// short too. Returns whether `done` held.
template <class Done>
bool WaitFor(int32_t milliseconds, Done done) {
    auto& link = Link();
    uint64_t aborts = link.aborts;
    bool sentBefore = !link.sentAfterInterruption;
    auto passed = std::make_shared<bool>(false);
    auto timer = ui::MessageLoop::Current().PostDelayed(
        ui::Milliseconds(serial::WaitLimit(std::max(milliseconds, 0))), [passed] { *passed = true; });
    bool result = false;
    while (true) {
        ReadAvailable();
        if (done()) {
            result = true;
            break;
        }
        if (*passed || link.aborts != aborts) break;
        if (sentBefore && serial::WaitsInterrupted()) {
            CancelPendingCommand();
            break;
        }
        if (link.garbled) {
            ui::MessageLoop::Current().Cancel(timer);
            FailGarbled();
        }
        if (link.fd < 0) {
            ui::MessageLoop::Current().Cancel(timer);
            RequireLink();
        }
        ui::PumpOnce();
    }
    ui::MessageLoop::Current().Cancel(timer);
    return result;
}

bool Holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
bool BeginsWithStar(const std::string& text) { return !text.empty() && text.front() == '*'; }

bool HasPrintable(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c > 0x20 && c != 0x7f; });
}

std::string Timestamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

int ConnectTcp(const std::string& address) {
    size_t colon = address.rfind(':');
    if (colon == std::string::npos) return -1;
    std::string host = address.substr(0, colon);
    std::string port = address.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return -1;
    int fd = -1;
    for (addrinfo* a = found; a; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            if (::poll(&p, 1, kConnectTimeoutMs) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                error == 0)
                rc = 0;
        }
        if (rc == 0) break;
        ::close(fd);
        fd = -1;
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

void WriteAll(const std::string& text) {
    auto& link = Link();
    link.sentAfterInterruption = serial::WaitsInterrupted();
    serial::WireTrace("WIFI", ">", text);
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::send(link.fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{link.fd, POLLOUT, 0};
            if (::poll(&p, 1, 1000) == 1) continue;
        }
        CloseLink();
        link.lost = true;
        Fail("The wireless link to the analyzer was closed");
    }
}

void StartExchange() {
    auto& link = Link();
    ReadAvailable();
    link.exchange.clear();
    link.pending.clear();
    link.taken = 0;
    link.replyTaken = 0;
    link.garbled = false;
}

bool IsConfirmation(const std::string& line) { return Holds(line, "*") || Holds(line, "!"); }

// The sample list, all its lines up to the one holding its end ("*" or "!"), as one reply. The
// analyzer pauses between its lines, so the reply time starts afresh with every read that brings
// some of the list; a quiet link never ends it, since a quiet link cannot be told from a cut
// one. Once the reply time runs out before the end, the analyzer did not finish its list and the
// exchange fails, whatever had come: part of a curve, or half a line, is none. A link lost before
// the end fails it too (WaitFor), and so does a list that passes the longest reply without its
// end, as a garbled reply; an abort or the program's interruption leaves no reply, and so does an
// analyzer that sent nothing at all.
std::string TakeSampleList(int32_t milliseconds) {
    auto& link = Link();
    uint64_t aborts = link.aborts;
    uint64_t before = link.received;
    uint64_t seen = before;
    std::string list;
    bool ended = false;
    struct ReplyOver {
        ~ReplyOver() { Link().replyTaken = 0; }
    } over;
    auto progress = [&] {
        // Garbled: what still comes is thrown away, and the wait fails the exchange.
        if (link.garbled) return false;
        while (!ended && link.taken < link.exchange.size()) {
            const std::string& line = link.exchange[link.taken++];
            list += line;
            link.replyTaken += line.size();
            ended = IsConfirmation(line);
        }
        if (ended || link.received == seen) return ended;
        seen = link.received;
        return true;
    };
    while (!ended && WaitFor(milliseconds, progress)) {
    }
    if (ended) return list;
    if (link.aborts != aborts || serial::WaitsInterrupted() || link.received == before) return {};
    if (link.garbled) FailGarbled();
    throw com::errors::UnfinishedSampleList(kErrorSource, milliseconds);
}

}  // namespace

ConnectorUtility::ConnectorUtility() = default;

void ConnectorUtility::SetLogPath(const std::string& path) { mLogPath = path; }

std::string ConnectorUtility::LogFile() const {
    if (mLogPath.empty() || mLogPath.front() == '/') return mLogPath;
    std::string folder = LogFolder();
    return folder.empty() ? std::string() : folder + "/" + mLogPath;
}

// The folder is the program's own, never the current one: a run started anywhere must not
// leave its log among the user's files. It is made on the first write. TESSIG_LOG_DIR is the
// user's own choice for this program and is taken as given, a relative folder included.
std::string ConnectorUtility::LogFolder() {
    if (const char* dir = std::getenv("TESSIG_LOG_DIR"); dir && *dir) return dir;
    if (const char* state = com::AbsoluteFolderOf("XDG_STATE_HOME")) return std::string(state) + "/tessig";
    if (const char* home = com::AbsoluteFolderOf("HOME")) return std::string(home) + "/.local/state/tessig";
    return {};
}

void ConnectorUtility::WriteLog(const std::string& text) {
    // A log path set empty keeps no log, and there is nothing to tell.
    if (mLogPath.empty()) return;
    // A log that cannot be kept does not stop a test at the bench; the operator hears of it
    // once, as the program's other warnings are told, and the file stays as it was.
    static bool told = false;
    auto tell = [](const std::string& why) {
        if (!told)
            std::fprintf(stderr, "%s: warning: the connector's log is not kept: %s\n", program_invocation_short_name,
                         why.c_str());
        told = true;
    };
    std::string file = LogFile();
    if (file.empty()) {
        tell("it has no folder (TESSIG_LOG_DIR is not set, and neither XDG_STATE_HOME nor HOME names an absolute "
             "folder)");
        return;
    }
    try {
        com::AppendToFile(file, Timestamp() + ' ' + text + '\n', com::errors::eeDeviceIO, kErrorSource);
    } catch (const com::Error& error) {
        tell(error.Description());
    }
}

void ConnectorUtility::Monitor(const std::string& direction, const std::string& text) {
    if (mMonitorData) WriteLog(direction + " " + serial::EscapeControl(text));
}

com::Variant ConnectorUtility::ScanUSBPorts(const std::string& model) {
    WriteLog("USB scan for " + model + ": analyzers on USB are serial devices of the serial scan");
    return false;
}

com::Variant ConnectorUtility::ConnectWireless() {
    auto& link = Link();
    if (link.fd >= 0) return true;
    const char* address = std::getenv("TESSIG_CONNECTOR");
    if (!address || !*address) {
        WriteLog("Wireless: no connector address set");
        return false;
    }
    int fd = ConnectTcp(address);
    if (fd < 0) {
        WriteLog(std::string("Wireless: no connection to ") + address);
        return false;
    }
    link = WirelessLink{};
    link.fd = fd;
    link.watch = ui::MessageLoop::Current().WatchFd(fd, [](unsigned) { ReadAvailable(); });
    WriteLog(std::string("Wireless: connected to ") + address);
    return true;
}

com::Variant ConnectorUtility::ScanPort(const std::string& command, const std::string& identity, int32_t attempts,
                                        int32_t tenths, int32_t, int32_t, int32_t) {
    if (Link().fd < 0) return false;
    for (int32_t attempt = 0; attempt < std::max(attempts, 1); ++attempt) {
        std::string text = command;
        std::string reply = SendCommand(text, std::max(tenths, 1) * 10);
        if (Holds(reply, identity.c_str())) {
            WriteLog("Wireless: analyzer " + identity + " found");
            return true;
        }
    }
    WriteLog("Wireless: no analyzer " + identity + " answered");
    return false;
}

std::string ConnectorUtility::SendCommand(std::string& command, int32_t hundredths) {
    RequireLink();
    auto& link = Link();
    bool cancel = !HasPrintable(command);
    // After the program's interruption the analyzer gets one cancel: a second one, the run's
    // own after the interruption's, would only be answered twice.
    if (cancel && link.cancelled && serial::WaitsInterrupted()) return {};
    link.cancelled = cancel;
    StartExchange();
    Monitor(">", command);
    bool waveform = Holds(command, "DWAVEDATA");
    // Every command goes out as a whole line, the cancel character (ESC) included: without
    // its line end the analyzer would read it as the start of the next command.
    WriteAll(command + "\r\n");
    if (!HasPrintable(command)) return TakeCancelReply(hundredths);
    if (waveform) link.dwaveOn = true;
    struct Clear {
        bool on;
        ~Clear() {
            if (on) Link().dwaveOn = false;
        }
    } clear{waveform};
    std::string reply;
    if (waveform) reply = TakeSampleList(hundredths * 10);
    else if (WaitFor(hundredths * 10, [&] { return link.exchange.size() > link.taken; })) reply = link.exchange[link.taken++];
    Monitor("<", reply);
    return reply;
}

// The analyzer confirms the cancel character with "*" (or refuses it with "!"), after what is
// left of the readings it was sending. All of it is read here, so that the next command gets
// its own reply and not the confirmation. The confirmation comes at once: the wait is held to
// kCancelReplyMs whatever the caller allows, so an analyzer that stays silent delays the
// opening of a channel only that long.
std::string ConnectorUtility::TakeCancelReply(int32_t hundredths) {
    auto& link = Link();
    int32_t limit = std::min(hundredths * 10, kCancelReplyMs);
    size_t confirmation = link.exchange.size();
    auto confirmed = [&] {
        for (size_t i = link.taken; i < link.exchange.size(); ++i)
            if (IsConfirmation(link.exchange[i])) {
                confirmation = i;
                return true;
            }
        return false;
    };
    std::string reply;
    if (WaitFor(limit, confirmed)) reply = link.exchange[confirmation];
    link.taken = link.exchange.size();
    Monitor("<", reply);
    return reply;
}

std::string ConnectorUtility::ReceivePacerData(int32_t tenths) {
    RequireLink();
    auto& link = Link();
    auto isResult = [](const std::string& line) { return Holds(line, "S=") || Holds(line, "A=") || Holds(line, "!"); };
    WaitFor(tenths * 100, [&] { return std::any_of(link.exchange.begin(), link.exchange.end(), isResult); });
    std::string result;
    for (const auto& line : link.exchange) {
        if (isResult(line) || Holds(line, "P=")) result += line;
        if (isResult(line)) break;
    }
    link.taken = link.exchange.size();
    Monitor("<", result);
    return result;
}

std::string ConnectorUtility::WaitCommand(int32_t& seconds) {
    RequireLink();
    auto& link = Link();
    // The report is the first line of the exchange that is not a bare "*" acknowledgement.
    auto report = [&]() -> const std::string* {
        for (const auto& line : link.exchange)
            if (!BeginsWithStar(line) || Holds(line, "!")) return &line;
        return nullptr;
    };
    auto start = std::chrono::steady_clock::now();
    int32_t limit = std::max(seconds, 1);
    bool found = WaitFor(limit * 1000, [&] { return report() != nullptr; });
    auto waited = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    seconds = std::max<int32_t>(0, seconds - static_cast<int32_t>(waited));
    if (!found) return {};
    std::string text = *report();
    link.taken = link.exchange.size();
    Monitor("<", text);
    return text;
}

std::string ConnectorUtility::ReceiveFlushData(int32_t maxLength, const std::string& tag) {
    auto& link = Link();
    ReadAvailable();
    std::string text;
    for (size_t i = link.taken; i < link.exchange.size(); ++i) text += link.exchange[i];
    text += link.pending;
    // The live readings keep coming until the next command: what was handed out goes.
    link.exchange.clear();
    link.taken = 0;
    link.pending.clear();
    if (maxLength > 0 && text.size() > static_cast<size_t>(maxLength)) text = text.substr(text.size() - maxLength);
    if (mMonitorData) WriteLog(tag + " < " + serial::EscapeControl(text));
    return text;
}

void ConnectorUtility::AbortTest() {
    ++Link().aborts;
    WriteLog("Test aborted");
}

bool ConnectorUtility::IsDWaveOn() { return Link().dwaveOn; }

bool ConnectorUtility::LinkLost() { return Link().lost; }

void ConnectorUtility::DisconnectWireless() {
    if (Link().fd >= 0) WriteLog("Wireless: disconnected");
    CloseLink();
    Link().lost = false;
}

}  // namespace connector

TESSIG_REGISTER_CLASS(connector::kProgId, connector::ConnectorUtility)
