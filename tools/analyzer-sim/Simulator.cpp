/*
 * Runs a simulated analyzer on a pseudo-terminal or a TCP port with one line thread. All state
 * lives in `Impl` under one mutex: the thread splits received bytes into commands and passes each
 * to `HandleCommand`, which logs it, picks a fault and asks the analyzer for a reply that `Emit`
 * turns into timed events in `Schedule`. Each pass of `Run` moves due events into `Out` (`RunDue`)
 * and writes them (`Flush`). Public methods take the same mutex and call `Wake` when they add
 * events. `StartPty` or `StartTcp` starts it once; `Stop` joins the thread so it can start again.
 */
#include "analyzer-sim/Simulator.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "analyzer-sim/Analyzer.h"
#include "analyzer-sim/Protocol.h"

namespace analyzer_sim {

namespace {

using Clock = std::chrono::steady_clock;


bool TraceOn() {
    // Read once, on the first call; any non-empty value but "0" turns the trace on, and later
    // changes to the variable are not seen.
    static const bool on = [] {
        // Its own switch: the system's trace (TESSIG_TRACE) goes to the same stderr, and tests
        // that read that trace must not find the simulator's lines in it.
        const char* v = std::getenv("TESSIG_SIM_TRACE");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return on;
}

void Trace(const char* direction, std::string_view bytes) {
    if (TraceOn()) std::fprintf(stderr, "analyzer-sim %s %s\n", direction, Escaped(bytes).c_str());
}

void SetNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL);
    // A failing fcntl leaves the descriptor as it was, without an error.
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

void CloseFd(int& fd) {
    // Sets the descriptor to -1, so closing it again does nothing.
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

// Every field is used with `Mutex` held, by the public methods and by the line thread, which
// releases it only while it waits in poll.
struct Simulator::Impl {
    enum class Transport { None, Pty, Tcp };
    // Something the line thread does at a given time.
    // Close ends the line once what is written has gone out and the other side has read it: a
    // pseudo-terminal's hang-up discards what is still unread there.
    enum class Action { Write, Close, Discharge, Reading };
    // Scheduled actions that a new command cancels (the analyzer moves on to it). The automatic
    // discharge is cancelled by every command but a poll that finds it already due.
    enum Tag { kKeep = 0, kCancelledByCommand = 1, kDischargeDue = 2 };
    struct Event {
        Action What;
        std::string Bytes;
        // kKeep by default; `CancelTagged` removes events by this value.
        int Tag = kKeep;
    };

    // Mutable so the const queries can lock it.
    mutable std::mutex Mutex;
    // Notified for every logged line, blank ones too; `WaitForCommand` waits on it.
    mutable std::condition_variable LogChanged;
    Analyzer Device;
    // Keyed by a whole command text, a command name, or "" for every command (see `TakeFault`).
    std::map<std::string, Fault> Faults;
    std::vector<LoggedCommand> Log;
    std::optional<Fault> ReportFault;  // the fault of the "DREADY" that waits for the report
    std::string Held;                  // a reply held back to go out with the next one

    Transport Kind = Transport::None;
    std::string Path;
    uint16_t TcpPort = 0;
    int LineFd = -1;    // pty master, or the TCP client
    int SlaveFd = -1;   // kept open so the master sees no hang-up while the port is closed
    int ListenFd = -1;
    // A pipe: a byte written to [1] makes the poll in `Run` return so it sees new events or a
    // stop.
    int WakeFd[2] = {-1, -1};
    // True after `CloseLine`, and on TCP from the start until a client connects.
    bool Closed = false;
    std::optional<Clock::time_point> ClosedAt;  // when the line was last closed
    // Set by a due Close; `Flush` closes the line only once `Out` is empty and the other side has
    // read everything.
    bool CloseAfterFlush = false;
    // Bytes due but not yet written; a non-blocking write may take only part, and the rest waits
    // for POLLOUT.
    std::string Out;
    CommandSplitter Splitter;
    // Equal times keep the order of insertion, so pieces and a Close scheduled for the same moment
    // run in the order they were added.
    std::multimap<Clock::time_point, Event> Schedule;
    std::thread Thread;
    std::atomic<bool> StopRequested{false};

    // --- called with Mutex held -------------------------------------------------------------

    void Wake() {
        if (WakeFd[1] >= 0) {
            char c = 1;
            // The result is ignored: when the pipe is full it already holds bytes, so the poll
            // wakes anyway.
            [[maybe_unused]] auto n = ::write(WakeFd[1], &c, 1);
        }
    }

    void At(Clock::time_point when, Event event) { Schedule.emplace(when, std::move(event)); }

    void CancelTagged(int tag) {
        for (auto it = Schedule.begin(); it != Schedule.end();) {
            if (it->second.Tag == tag) it = Schedule.erase(it);
            else ++it;
        }
    }

    // The fault for the whole command text ("DEFLOAD=050"), else for its name ("DEFLOAD"), else
    // the one for every command.
    Fault TakeFault(const std::string& text) {
        auto it = Faults.find(text);
        if (it == Faults.end()) it = Faults.find(SplitCommand(text).Name);
        if (it == Faults.end()) it = Faults.find("");
        if (it == Faults.end()) return Fault{};
        Fault fault = it->second;
        // A positive count is used up and the fault removed at zero; a count of 0 or less keeps it
        // for good. With Times 2 the second matching command is the last to get it.
        if (it->second.Times > 0 && --it->second.Times == 0) Faults.erase(it);
        return fault;
    }

    // Schedules the pieces of a reply, those from `faultFrom` on with the fault applied.
    void Emit(std::vector<Piece> pieces, const Fault& fault, size_t faultFrom, int tag = kKeep) {
        // An empty reply schedules nothing; held bytes wait for the next reply.
        if (pieces.empty()) return;
        // A `faultFrom` at or past the end leaves every piece unchanged and skips merging and the
        // close faults, but a hang-up still follows.
        faultFrom = std::min(faultFrom, pieces.size());
        if (faultFrom < pieces.size()) {
            Piece& first = pieces[faultFrom];
            // Garbage and extra delay go only on the first faulted piece; a negative delay adds
            // nothing.
            first.Bytes = fault.GarbageBefore + first.Bytes;
            first.DelayMs += std::max(0, fault.DelayMs);
            if (fault.NoLineEnd) {
                // The line end is stripped from the last piece, wherever the faulted part begins.
                std::string& last = pieces.back().Bytes;
                while (!last.empty() && (last.back() == '\n' || last.back() == '\r')) last.pop_back();
            }
        }
        if (fault.MergeWithNext && faultFrom < pieces.size()) {
            // Every piece, unfaulted ones too, is held without its delays and goes out in front of
            // the next reply's first piece; no tag or hang-up is scheduled for it.
            for (const auto& p : pieces) Held += p.Bytes;
            return;
        }
        if (!Held.empty()) {
            pieces.front().Bytes = Held + pieces.front().Bytes;
            Held.clear();
        }
        // Delays add up from now: pieces with delays 0, 100 and 50 go out at +0, +100 and +150 ms.
        auto t = Clock::now();
        // A close fault takes the place of splitting and the hang-up; these writes carry the
        // default tag, so a later command does not cancel them.
        if ((fault.CloseMidReply || fault.CloseAfterLines) && faultFrom < pieces.size()) {
            for (size_t i = 0; i < faultFrom; ++i) {
                t += std::chrono::milliseconds(pieces[i].DelayMs);
                At(t, {Action::Write, pieces[i].Bytes});
            }
            if (fault.CloseAfterLines) {
                // The pieces as they would go out, up to the line end of the last line still sent.
                int lines = *fault.CloseAfterLines;
                // Example: with one line left and a piece "A\r\nB\r\n" only "A\r\n" is written; a
                // piece without LF goes out whole and uses up no line; with 0 lines nothing of the
                // faulted part goes out before the close.
                for (size_t i = faultFrom; i < pieces.size() && lines > 0; ++i) {
                    t += std::chrono::milliseconds(pieces[i].DelayMs);
                    const std::string& bytes = pieces[i].Bytes;
                    size_t end = 0;
                    while (lines > 0 && end < bytes.size()) {
                        size_t lf = bytes.find('\n', end);
                        end = lf == std::string::npos ? bytes.size() : lf + 1;
                        if (lf != std::string::npos) --lines;
                    }
                    At(t, {Action::Write, bytes.substr(0, end)});
                }
            } else {
                std::string rest;
                for (size_t i = faultFrom; i < pieces.size(); ++i) rest += pieces[i].Bytes;
                t += std::chrono::milliseconds(pieces[faultFrom].DelayMs);
                // Half the rest, rounded down (11 bytes give 5), at the first faulted piece's
                // delay only.
                At(t, {Action::Write, rest.substr(0, rest.size() / 2)});
            }
            // Scheduled at the same time as the last write but inserted after it, so it follows
            // that write.
            At(t, {Action::Close, {}});
            return;
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            t += std::chrono::milliseconds(pieces[i].DelayMs);
            const std::string& bytes = pieces[i].Bytes;
            // Only faulted pieces are split, into no more parts than they have bytes.
            int parts = i >= faultFrom ? fault.SplitParts : 0;
            if (parts < 2 || bytes.size() < 2) {
                At(t, {Action::Write, bytes, tag});
                continue;
            }
            parts = std::min<int>(parts, static_cast<int>(bytes.size()));
            size_t done = 0;
            for (int part = 0; part < parts; ++part) {
                // Cut points are proportional: "OK\r\n" in three parts gives "O", "K" and "\r\n";
                // each gap also delays every piece after it.
                size_t end = bytes.size() * (part + 1) / parts;
                if (part) t += std::chrono::milliseconds(std::max(0, fault.SplitGapMs));
                At(t, {Action::Write, bytes.substr(done, end - done), tag});
                done = end;
            }
        }
        // The hang-up is scheduled after the last piece: at the same time it still comes after
        // it. It counts from the reply as it goes out, also from the "*" of a poll that waits for
        // its discharge.
        if (fault.HangUpAfterMs)
            At(t + std::chrono::milliseconds(std::max(0, *fault.HangUpAfterMs)), {Action::Close, {}});
    }

    void HandleCommand(const CommandSplitter::Event& event) {
        if (event.CompletesPrevious) {
            if (!Log.empty()) Log.back().LineEnd += event.LineEnd;
            return;
        }
        Trace("<-", event.Text + event.LineEnd);
        // Logged before any fault or reply, so a silenced command still counts for `CountOf` and
        // `WaitForCommand`.
        Log.push_back({event.Text, event.LineEnd, Clock::now()});
        LogChanged.notify_all();
        if (event.Text.empty()) return;  // a blank line is not a command

        // Every command stops a reading stream and drops the unsent pieces of a reply marked to
        // end with the next command, before its own reply is scheduled.
        CancelTagged(kCancelledByCommand);
        // A fault kept for a pending report applies only while no other command has come in.
        ReportFault.reset();
        Fault fault = TakeFault(event.Text);
        // A silenced command gets no reply at all, interrupts the analyzer and cancels a discharge
        // that was due.
        if (fault.Silent) {
            Device.Interrupt();
            CancelTagged(kDischargeDue);
            return;
        }
        Reply reply;
        // A fault reply replaces the analyzer's: `Handle` is not called, only `Interrupt`; an
        // error code wins over a reply text when both are set.
        if (fault.ErrorCode || fault.Reply) {
            Device.Interrupt();
            std::string text = fault.ErrorCode ? ErrorReply(*fault.ErrorCode) : *fault.Reply;
            reply.Pieces.push_back({0, text + std::string(kLineEnd)});
        } else {
            reply = Device.Handle(event.Text);
        }
        // Only a reply that says so (a poll finding the discharge due) keeps the scheduled
        // discharge.
        if (!reply.KeepsDueDischarge) CancelTagged(kDischargeDue);
        auto now = Clock::now();
        // The command's fault is kept for the report that follows its discharge.
        if (reply.AwaitsDischarge) ReportFault = fault;
        if (reply.AutoDischargeMs)
            At(now + std::chrono::milliseconds(*reply.AutoDischargeMs), {Action::Discharge, {}, kDischargeDue});
        // The first reading comes after the stream's start delay plus one interval, the interval
        // at least 1 ms; readings are tagged so the next command stops them.
        if (reply.StartsReadingStream)
            At(now + std::chrono::milliseconds(reply.StreamStartsAfterMs + std::max(1, Device.Pacer().StreamIntervalMs)),
               {Action::Reading, {}, kCancelledByCommand});
        Emit(std::move(reply.Pieces), fault, reply.FaultFrom, reply.EndsWithNextCommand ? kCancelledByCommand : kKeep);
    }

    void DeliverDischarge() {
        auto reply = Device.Discharge();
        // Nothing to report: the kept fault stays for a later report.
        if (!reply) return;
        // Called from a due Discharge event and from `Simulator::Discharge`; the report goes out
        // with the fault of the command that waited for it, if any, from its first piece on.
        Emit(std::move(reply->Pieces), ReportFault.value_or(Fault{}), 0);
        ReportFault.reset();
    }

    void CloseLine() {
        // Pending output, held bytes and a half-received command do not carry over to the next
        // client.
        Out.clear();
        CloseAfterFlush = false;
        Held.clear();
        Splitter = CommandSplitter{};
        CloseFd(LineFd);
        // On a pseudo-terminal both ends are closed; on TCP the listening socket stays open for
        // the next client.
        if (Kind == Transport::Pty) CloseFd(SlaveFd);
        Closed = true;
        ClosedAt = Clock::now();
        // Nothing more can go out on this line.
        for (auto it = Schedule.begin(); it != Schedule.end();) {
            // Discharge and Reading events stay scheduled; while no line is open, `RunDue` drops
            // their output.
            if (it->second.What == Action::Write || it->second.What == Action::Close) it = Schedule.erase(it);
            else ++it;
        }
    }

    void RunDue() {
        auto now = Clock::now();
        // Runs every due event in time order; a Reading reschedules itself at least 1 ms later, so
        // the loop ends.
        while (!Schedule.empty() && Schedule.begin()->first <= now) {
            Event event = std::move(Schedule.begin()->second);
            Schedule.erase(Schedule.begin());
            switch (event.What) {
            case Action::Write:
                // Bytes due while no line is open are dropped.
                if (LineFd >= 0) Out += event.Bytes;
                break;
            case Action::Close:
                // Only marks the close; `Flush` carries it out once everything is out.
                CloseAfterFlush = true;
                break;
            case Action::Discharge:
                DeliverDischarge();
                break;
            case Action::Reading:
                if (LineFd >= 0) Out += Device.NextReading();
                // The stream repeats until a command cancels it or `Stop` clears the schedule.
                At(now + std::chrono::milliseconds(std::max(1, Device.Pacer().StreamIntervalMs)),
                   {Action::Reading, {}, kCancelledByCommand});
                break;
            }
        }
    }

    void Flush() {
        while (LineFd >= 0 && !Out.empty()) {
            // MSG_NOSIGNAL makes a gone TCP peer an EPIPE error instead of a SIGPIPE that would
            // end the process.
            ssize_t n = Kind == Transport::Tcp ? ::send(LineFd, Out.data(), Out.size(), MSG_NOSIGNAL)
                                               : ::write(LineFd, Out.data(), Out.size());
            if (n > 0) {
                Trace("->", std::string_view(Out).substr(0, n));
                // A partial write keeps the rest for the next pass.
                Out.erase(0, n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // The line is full: `Run` asks poll for POLLOUT while `Out` is not empty.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            // The other side is gone.
            if (Kind == Transport::Tcp) CloseLine();
            else Out.clear();
            return;
        }
        // If the other side has not read everything yet, `Run` checks again in 1 ms.
        if (CloseAfterFlush && Out.empty() && LineFd >= 0 && OtherSideTookAll()) CloseLine();
    }

    // Whether the other side has read everything written to the line. Polling the slave of a
    // pseudo-terminal also moves what is still in transit into its queue (its byte count alone
    // may miss that); on TCP a close loses nothing that was sent.
    bool OtherSideTookAll() const {
        if (Kind != Transport::Pty || SlaveFd < 0) return true;
        pollfd slave{SlaveFd, POLLIN, 0};
        // Nothing readable on the slave means the other side took it all; a poll error also counts
        // as not yet.
        return ::poll(&slave, 1, 0) == 0;
    }

    void ReadLine() {
        char buffer[4096];
        for (;;) {
            // Reads until the line has no more bytes, handling each event in order with the lock
            // held.
            ssize_t n = ::read(LineFd, buffer, sizeof buffer);
            if (n > 0) {
                for (const auto& event : Splitter.Feed(std::string_view(buffer, n))) HandleCommand(event);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            // End of file or an error: on TCP the client left; on a pseudo-terminal (where we
            // hold the slave open this does not happen) there is nothing to read.
            if (Kind == Transport::Tcp) CloseLine();
            return;
        }
    }

    void AcceptClient() {
        int fd = ::accept(ListenFd, nullptr, nullptr);
        if (fd < 0) return;
        // A new client replaces the old one, whose pending output and partial command are dropped.
        if (LineFd >= 0) CloseLine();
        SetNonBlocking(fd);
        int one = 1;
        // TCP_NODELAY sends each small write at once instead of combining it with later ones, so
        // split pieces and their gaps reach the client as scheduled.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        LineFd = fd;
        Closed = false;
    }

    // --- the line thread --------------------------------------------------------------------

    void Run() {
        std::unique_lock lock(Mutex);
        while (!StopRequested) {
            // -1 waits with no limit when nothing is scheduled.
            int timeout = -1;
            if (!Schedule.empty()) {
                auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(Schedule.begin()->first - Clock::now());
                // The cast truncates, so one more millisecond keeps poll from returning just
                // before the event is due: 2.7 ms away gives 3.
                timeout = static_cast<int>(std::max<int64_t>(0, wait.count() + 1));
            }
            // A close due, waiting for the other side to read: nothing signals that, so look
            // again shortly.
            if (CloseAfterFlush && (timeout < 0 || timeout > 1)) timeout = 1;
            pollfd fds[3];
            int count = 0;
            fds[count++] = {WakeFd[0], POLLIN, 0};
            int lineIndex = -1, listenIndex = -1;
            if (LineFd >= 0) {
                lineIndex = count;
                fds[count++] = {LineFd, static_cast<short>(POLLIN | (Out.empty() ? 0 : POLLOUT)), 0};
            }
            if (ListenFd >= 0) {
                listenIndex = count;
                fds[count++] = {ListenFd, POLLIN, 0};
            }
            // The lock is released only for the wait, so public methods can run meanwhile and call
            // `Wake`.
            lock.unlock();
            int ready = ::poll(fds, count, timeout);
            lock.lock();
            // A poll failure other than an interrupt ends the thread; otherwise the loop ends only
            // on `StopRequested`.
            if (ready < 0 && errno != EINTR) break;
            if (fds[0].revents & POLLIN) {
                char drain[64];
                // The wake pipe is emptied so the next poll blocks again.
                while (::read(WakeFd[0], drain, sizeof drain) > 0) {
                }
            }
            // A hang-up or error is handled by `ReadLine`, where the read reports the end.
            if (lineIndex >= 0 && LineFd >= 0 && (fds[lineIndex].revents & (POLLIN | POLLHUP | POLLERR))) ReadLine();
            if (listenIndex >= 0 && (fds[listenIndex].revents & POLLIN)) AcceptClient();
            // Due events run and output is written on every pass, whatever woke the poll.
            RunDue();
            Flush();
        }
    }

    void StartThread() {
        // Both pipe ends are non-blocking: `Wake` never blocks on a full pipe, and the drain stops
        // when it is empty.
        if (::pipe(WakeFd) != 0) throw std::runtime_error("analyzer-sim: cannot create a pipe");
        SetNonBlocking(WakeFd[0]);
        SetNonBlocking(WakeFd[1]);
        StopRequested = false;
        Closed = false;
        ClosedAt.reset();
        // The thread uses `this`, so it must be joined (`Stop`, also called by the destructor)
        // before `Impl` is destroyed.
        Thread = std::thread([this] { Run(); });
    }
};

Simulator::Simulator() : mImpl(std::make_unique<Impl>()) {}

Simulator::~Simulator() { Stop(); }

std::string Simulator::StartPty() {
    std::lock_guard lock(mImpl->Mutex);
    // Only one start at a time; `Stop` makes starting possible again.
    if (mImpl->Thread.joinable()) throw std::runtime_error("analyzer-sim: already running");
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) throw std::runtime_error(std::string("analyzer-sim: no pseudo-terminal: ") + std::strerror(errno));
    char name[128] = {};
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        throw std::runtime_error("analyzer-sim: cannot prepare the pseudo-terminal");
    }
    int slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave < 0) {
        ::close(master);
        throw std::runtime_error(std::string("analyzer-sim: cannot open ") + name);
    }
    // The slave side behaves as a serial device: raw bytes, no echo, no line editing.
    termios tio{};
    // If the attributes cannot be read, the slave keeps its defaults.
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        // CLOCAL ignores modem control lines; CREAD enables the receiver.
        tio.c_cflag |= CLOCAL | CREAD;
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    SetNonBlocking(master);
    mImpl->Kind = Impl::Transport::Pty;
    mImpl->Path = name;
    mImpl->LineFd = master;
    mImpl->SlaveFd = slave;
    mImpl->StartThread();
    // The path of the slave, for the client to open.
    return mImpl->Path;
}

uint16_t Simulator::StartTcp(uint16_t port, const std::string& host) {
    std::lock_guard lock(mImpl->Mutex);
    if (mImpl->Thread.joinable()) throw std::runtime_error("analyzer-sim: already running");
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("analyzer-sim: cannot create a socket");
    int one = 1;
    // SO_REUSEADDR lets a port just used be bound again.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the system choose; `getsockname` then gives the port actually bound, which is
    // returned.
    address.sin_port = htons(port);
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        ::close(fd);
        throw std::runtime_error("analyzer-sim: not an IPv4 address: " + host);
    }
    // A backlog of four; only one client is served at a time.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        std::string why = std::strerror(errno);
        ::close(fd);
        throw std::runtime_error("analyzer-sim: cannot listen on " + host + ":" + std::to_string(port) + ": " + why);
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    SetNonBlocking(fd);
    mImpl->Kind = Impl::Transport::Tcp;
    mImpl->ListenFd = fd;
    mImpl->TcpPort = ntohs(address.sin_port);
    mImpl->StartThread();
    // `StartThread` set Closed to false; the thread waits for this lock, so it sees true until a
    // client connects.
    mImpl->Closed = true;  // until a client connects
    return mImpl->TcpPort;
}

void Simulator::Stop() {
    {
        std::lock_guard lock(mImpl->Mutex);
        // Not running: nothing to do, so the destructor can always call it.
        if (!mImpl->Thread.joinable()) return;
        mImpl->StopRequested = true;
        // Makes the poll return at once so the thread sees the stop.
        mImpl->Wake();
    }
    // Joined outside the lock, which the thread needs to see the stop and leave.
    mImpl->Thread.join();
    std::lock_guard lock(mImpl->Mutex);
    mImpl->CloseLine();
    CloseFd(mImpl->SlaveFd);
    CloseFd(mImpl->ListenFd);
    CloseFd(mImpl->WakeFd[0]);
    CloseFd(mImpl->WakeFd[1]);
    // Discharge and Reading events left by `CloseLine` are dropped here so none runs after the
    // next start; the log, faults and analyzer state are kept.
    mImpl->Schedule.clear();
    mImpl->Kind = Impl::Transport::None;
    mImpl->Path.clear();
    mImpl->TcpPort = 0;
}

bool Simulator::Running() const {
    std::lock_guard lock(mImpl->Mutex);
    return mImpl->Thread.joinable();
}

std::string Simulator::DevicePath() const {
    std::lock_guard lock(mImpl->Mutex);
    return mImpl->Path;
}

uint16_t Simulator::Port() const {
    std::lock_guard lock(mImpl->Mutex);
    return mImpl->TcpPort;
}

bool Simulator::LineClosed() const {
    std::lock_guard lock(mImpl->Mutex);
    return mImpl->Closed;
}

std::optional<SteadyTime> Simulator::LineClosedAt() const {
    std::lock_guard lock(mImpl->Mutex);
    return mImpl->ClosedAt;
}

#define SIM_LOCKED std::lock_guard lock(mImpl->Mutex)

void Simulator::SetModel(AnalyzerModel model) { SIM_LOCKED; mImpl->Device.SetModel(model); }
AnalyzerModel Simulator::Model() const { SIM_LOCKED; return mImpl->Device.Model(); }
void Simulator::SetSerialNumber(const std::string& serial) { SIM_LOCKED; mImpl->Device.SetSerialNumber(serial); }
std::string Simulator::SerialNumber() const { SIM_LOCKED; return mImpl->Device.SerialNumber(); }
void Simulator::SetFirmwareVersion(const std::string& version) { SIM_LOCKED; mImpl->Device.SetFirmwareVersion(version); }
std::string Simulator::FirmwareVersion() const { SIM_LOCKED; return mImpl->Device.FirmwareVersion(); }
void Simulator::SetReport(const DischargeReport& report) { SIM_LOCKED; mImpl->Device.SetReport(report); }
DischargeReport Simulator::Report() const { SIM_LOCKED; return mImpl->Device.Report(); }
void Simulator::SetWaveform(const std::vector<double>& samples) { SIM_LOCKED; mImpl->Device.SetWaveform(samples); }
std::vector<double> Simulator::Waveform() const { SIM_LOCKED; return mImpl->Device.Waveform(); }
void Simulator::SetPacer(const PacerValues& pacer) { SIM_LOCKED; mImpl->Device.SetPacer(pacer); }
void Simulator::SetWaveformTrailer(const std::string& line, bool onLastLine) { SIM_LOCKED; mImpl->Device.SetWaveformTrailer(line, onLastLine); }
void Simulator::SetWaveformLines(int lines, int gapMs) { SIM_LOCKED; mImpl->Device.SetWaveformLines(lines, gapMs); }
void Simulator::SetAutoDischarge(int polls, int delayMs) { SIM_LOCKED; mImpl->Device.SetAutoDischarge(polls, delayMs); }
// -1 polls marks manual discharge; the delay stays as it was.
void Simulator::SetManualDischarge() { SIM_LOCKED; mImpl->Device.SetAutoDischarge(-1, mImpl->Device.AutoDischargeDelayMs()); }
int Simulator::AutoDischargePolls() const { SIM_LOCKED; return mImpl->Device.AutoDischargePolls(); }
int Simulator::AutoDischargeDelayMs() const { SIM_LOCKED; return mImpl->Device.AutoDischargeDelayMs(); }
void Simulator::SetDischargeSchedule(const std::vector<int>& delaysMs) { SIM_LOCKED; mImpl->Device.SetDischargeSchedule(delaysMs); }
void Simulator::ClearDischargeSchedule() { SIM_LOCKED; mImpl->Device.ClearDischargeSchedule(); }
size_t Simulator::ScheduledDischargesLeft() const { SIM_LOCKED; return mImpl->Device.ScheduledDischargesLeft(); }
void Simulator::QueueReports(const std::vector<DischargeReport>& reports) { SIM_LOCKED; mImpl->Device.QueueReports(reports); }
PacerValues Simulator::Pacer() const { SIM_LOCKED; return mImpl->Device.Pacer(); }
bool Simulator::AwaitingDischarge() const { SIM_LOCKED; return mImpl->Device.AwaitingDischarge(); }
int Simulator::DischargesReported() const { SIM_LOCKED; return mImpl->Device.DischargesReported(); }
bool Simulator::Remote() const { SIM_LOCKED; return mImpl->Device.Remote(); }
std::string Simulator::Setting(const std::string& name) const { SIM_LOCKED; return mImpl->Device.Setting(name); }
std::string Simulator::Simulation() const { SIM_LOCKED; return mImpl->Device.Simulation(); }

void Simulator::Discharge() {
    SIM_LOCKED;
    // Runs in the caller's thread; `Wake` makes the line thread write the pieces just scheduled.
    mImpl->DeliverDischarge();
    mImpl->Wake();
}

// Replaces any fault for the key; the helpers below add to it instead.
void Simulator::SetFault(const std::string& command, const Fault& fault) { SIM_LOCKED; mImpl->Faults[command] = fault; }
void Simulator::ClearFault(const std::string& command) { SIM_LOCKED; mImpl->Faults.erase(command); }
void Simulator::ClearFaults() { SIM_LOCKED; mImpl->Faults.clear(); }

namespace {
// Adds to the command's fault: the helpers combine (an error reply that is also split).
template <typename Change>
void AddFault(std::map<std::string, Fault>& faults, const std::string& command, int times, Change change) {
    // Creates a default fault if there is none. Example: `ReplyError("X", 11, 1)` then
    // `SplitReply("X", 3, 10, 2)` gives an error reply in three parts, twice, since the last count
    // wins.
    Fault& fault = faults[command];
    change(fault);
    fault.Times = times;
}
}  // namespace

void Simulator::Silence(const std::string& command, int times) {
    SIM_LOCKED;
    AddFault(mImpl->Faults, command, times, [](Fault& f) { f.Silent = true; });
}
void Simulator::SetReply(const std::string& command, const std::string& text, int times) {
    SIM_LOCKED;
    AddFault(mImpl->Faults, command, times, [&](Fault& f) { f.Reply = text; });
}
void Simulator::ReplyError(const std::string& command, int code, int times) {
    SIM_LOCKED;
    AddFault(mImpl->Faults, command, times, [&](Fault& f) { f.ErrorCode = code; });
}
void Simulator::DelayReply(const std::string& command, int delayMs, int times) {
    SIM_LOCKED;
    AddFault(mImpl->Faults, command, times, [&](Fault& f) { f.DelayMs = delayMs; });
}
void Simulator::SplitReply(const std::string& command, int parts, int gapMs, int times) {
    SIM_LOCKED;
    AddFault(mImpl->Faults, command, times, [&](Fault& f) {
        f.SplitParts = parts;
        f.SplitGapMs = gapMs;
    });
}
void Simulator::MergeWithNext(const std::string& command, int times) {
    SIM_LOCKED;
    AddFault(mImpl->Faults, command, times, [](Fault& f) { f.MergeWithNext = true; });
}
void Simulator::GarbageBefore(const std::string& command, const std::string& bytes, int times) {
    SIM_LOCKED;
    AddFault(mImpl->Faults, command, times, [&](Fault& f) { f.GarbageBefore = bytes; });
}
void Simulator::OmitLineEnd(const std::string& command, int times) {
    SIM_LOCKED;
    AddFault(mImpl->Faults, command, times, [](Fault& f) { f.NoLineEnd = true; });
}
void Simulator::HangUpAfter(const std::string& command, int afterMs, int times) {
    SIM_LOCKED;
    AddFault(mImpl->Faults, command, times, [&](Fault& f) { f.HangUpAfterMs = afterMs; });
}
void Simulator::CloseMidReply(const std::string& command, int times) {
    SIM_LOCKED;
    AddFault(mImpl->Faults, command, times, [](Fault& f) { f.CloseMidReply = true; });
}
void Simulator::CloseAfterLines(const std::string& command, int lines, int times) {
    SIM_LOCKED;
    // A negative count is taken as 0: the line closes with nothing of the faulted part sent.
    AddFault(mImpl->Faults, command, times, [&](Fault& f) { f.CloseAfterLines = std::max(0, lines); });
}

void Simulator::Send(const std::string& bytes) {
    SIM_LOCKED;
    // Unsolicited bytes: no fault and no tag, so no command cancels them.
    mImpl->At(Clock::now(), {Impl::Action::Write, bytes});
    mImpl->Wake();
}

// A copy, so it can be read without the lock.
std::vector<LoggedCommand> Simulator::Commands() const { SIM_LOCKED; return mImpl->Log; }

std::vector<std::string> Simulator::CommandTexts() const {
    SIM_LOCKED;
    std::vector<std::string> texts;
    for (const auto& c : mImpl->Log) texts.push_back(c.Text);
    return texts;
}

size_t Simulator::CommandCount() const { SIM_LOCKED; return mImpl->Log.size(); }

int Simulator::CountOf(const std::string& text) const {
    SIM_LOCKED;
    int n = 0;
    // Matches the whole text: "DEFLOAD=050" does not count for "DEFLOAD".
    for (const auto& c : mImpl->Log) n += c.Text == text;
    return n;
}

void Simulator::ClearLog() { SIM_LOCKED; mImpl->Log.clear(); }

// Counts every matching entry in the log, including those logged before the call (call `ClearLog`
// first to wait for new ones); false if the count is not reached in time.
bool Simulator::WaitForCommand(const std::string& text, std::chrono::milliseconds timeout, int count) const {
    std::unique_lock lock(mImpl->Mutex);
    return mImpl->LogChanged.wait_for(lock, timeout, [&] {
        int seen = 0;
        for (const auto& c : mImpl->Log) seen += c.Text == text;
        return seen >= count;
    });
}

#undef SIM_LOCKED

}  // namespace analyzer_sim
