#pragma once
// The analyzer simulator: answers as the analyzer does on a pseudo-terminal (the system under
// test opens the slave device as its serial port) or on a TCP port (the connector utility's
// wireless link). It runs on a thread of its own, so it answers while the system's
// user-interface thread blocks in its waits. Every member is safe to call from any thread.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analyzer-sim/AnalyzerTypes.h"

namespace analyzer_sim {

class Simulator {
public:
    Simulator();
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Opens a pseudo-terminal (the slave side in raw mode, 115200 8N1, as a serial device
    // would be) and starts answering on it. Returns the slave device path ("/dev/pts/5").
    // Throws std::runtime_error when no pseudo-terminal can be opened or it is already running.
    std::string StartPty();
    // Listens on host:port (port 0 picks a free one) and answers one client at a time; a new
    // client replaces the one before. Returns the port.
    uint16_t StartTcp(uint16_t port = 0, const std::string& host = "127.0.0.1");
    // Stops answering and closes the line. Safe to call twice; a stopped simulator may start again.
    void Stop();
    bool Running() const;
    std::string DevicePath() const;  // empty unless on a pseudo-terminal
    uint16_t Port() const;           // 0 unless on TCP
    // The line was closed by a CloseMidReply or HangUpAfter fault (or, on TCP, no client is
    // connected).
    bool LineClosed() const;
    // When the line was last closed by the simulator (a fault or a client that left); none yet.
    std::optional<SteadyTime> LineClosedAt() const;

    // Identity: model, serial number ("SN"), firmware version (second field of "IDENT").
    void SetModel(AnalyzerModel model);
    AnalyzerModel Model() const;
    void SetSerialNumber(const std::string& serial);
    std::string SerialNumber() const;
    void SetFirmwareVersion(const std::string& version);
    std::string FirmwareVersion() const;

    // The values of the next discharge report, and the samples of "DWAVEDATA" (empty: a curve
    // made from the report).
    void SetReport(const DischargeReport& report);
    DischargeReport Report() const;
    void SetWaveform(const std::vector<double>& samples);
    // The samples "DWAVEDATA" sends for the last reported discharge (empty before any).
    std::vector<double> Waveform() const;
    // What ends the sample list, as the analyzer ends it: "*" (the default), on a line of its
    // own after the list or, `onLastLine`, at the close of the list's last line (after its last
    // comma, so it never becomes a sample). Empty: a fault, nothing ends the list, whose samples
    // hold neither "*" nor "!": a reader never learns that it has all of it.
    void SetWaveformTrailer(const std::string& line, bool onLastLine = false);
    // The sample list in this many lines (the samples shared out evenly), `gapMs` apart.
    void SetWaveformLines(int lines, int gapMs = 0);
    void SetPacer(const PacerValues& pacer);
    PacerValues Pacer() const;

    // The discharge: by itself once `polls` "DREADY" polls were accepted, `delayMs` after the
    // last of them (default: after the first poll, 100 ms later), or only when Discharge() is
    // called (SetManualDischarge). Discharge() delivers the report to a waiting "DREADY", or
    // keeps it for the next one. The serial driver keeps one "DREADY" open until its report, so
    // on a pseudo-terminal only polls <= 1 discharge by themselves.
    void SetAutoDischarge(int polls, int delayMs);
    void SetManualDischarge();
    int AutoDischargePolls() const;    // -1 when manual
    int AutoDischargeDelayMs() const;
    void Discharge();
    // Discharges on a schedule, for tests of repeated discharges: the n-th discharge from now
    // comes delaysMs[n] after the "DREADY" that waits for it; after the last one, only
    // Discharge() discharges. Replaces the automatic discharge until cleared.
    void SetDischargeSchedule(const std::vector<int>& delaysMs);
    void ClearDischargeSchedule();
    size_t ScheduledDischargesLeft() const;
    // The reports of the next discharges in order (then the standing report again), for runs
    // whose discharges differ (charge times, pulse types).
    void QueueReports(const std::vector<DischargeReport>& reports);
    bool AwaitingDischarge() const;
    int DischargesReported() const;

    // Faults. `command` is a command name ("DREADY", "IDENT"; the part before "=" of a setting
    // command; "\x1b" for the escape character), or a whole command text ("DEFLOAD=050"); an
    // empty name means every command. The whole text wins over the name, the name over every
    // command. SetFault replaces the command's fault; the helpers below add to it. `times`
    // limits the fault to that many commands; -1 (or 0) keeps it until it is cleared.
    void SetFault(const std::string& command, const Fault& fault);
    void ClearFault(const std::string& command);
    void ClearFaults();
    void Silence(const std::string& command = "", int times = -1);
    void SetReply(const std::string& command, const std::string& text, int times = -1);
    void ReplyError(const std::string& command, int code, int times = -1);
    void DelayReply(const std::string& command, int delayMs, int times = -1);
    void SplitReply(const std::string& command, int parts, int gapMs = 30, int times = -1);
    void MergeWithNext(const std::string& command, int times = -1);
    void GarbageBefore(const std::string& command, const std::string& bytes, int times = -1);
    void OmitLineEnd(const std::string& command, int times = -1);
    void CloseMidReply(const std::string& command, int times = -1);
    // The reply's first `lines` lines go out (none: at once), and once they have been read the
    // line is closed: a reply of several lines cut between two of them.
    void CloseAfterLines(const std::string& command, int lines, int times = -1);
    // The whole reply goes out, and `afterMs` after its last byte the line is closed, whatever
    // commands come meanwhile: a line lost while the system only waits (a simulation running).
    void HangUpAfter(const std::string& command, int afterMs, int times = -1);
    // Writes bytes on the line now, unasked (garbage, a stray line).
    void Send(const std::string& bytes);

    // The log of every command received, in order.
    std::vector<LoggedCommand> Commands() const;
    std::vector<std::string> CommandTexts() const;
    size_t CommandCount() const;
    int CountOf(const std::string& text) const;
    void ClearLog();
    // Blocks until `count` commands with this text have been received (counting the log from
    // its start), or the time has passed. For tests whose system under test runs on another
    // thread (a test on the system's own thread waits with the message loop instead).
    bool WaitForCommand(const std::string& text, std::chrono::milliseconds timeout, int count = 1) const;

    // The analyzer's own state as the commands left it.
    bool Remote() const;
    std::string Setting(const std::string& name) const;  // last value of "MODE", "DEFLOAD", ...
    // The ECG wave or noise being simulated ("TVPWAVE=AVS", "NOISE=50,T"); empty once "EXIT" or
    // "LOCAL" has ended it.
    std::string Simulation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace analyzer_sim
