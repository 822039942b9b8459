#pragma once
// The simulated analyzer's behaviour without any I/O: which commands it knows (one table of
// command -> handler), what it answers, and its discharge and pacemaker state. The Simulator
// puts it on a line, times the replies and injects faults.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "analyzer-sim/AnalyzerTypes.h"
#include "analyzer-sim/Protocol.h"

namespace analyzer_sim {

// One write of a reply, made `DelayMs` after the write before it (or after the command).
struct Piece {
    int DelayMs = 0;
    std::string Bytes;
};

struct Reply {
    std::vector<Piece> Pieces;
    // Pieces before this index are acknowledgements that faults leave alone: the "*" with
    // which "DREADY" accepts a poll goes out as it is, the fault hits the report.
    size_t FaultFrom = 0;
    bool AwaitsDischarge = false;          // "DREADY" is waiting; the report follows the discharge
    std::optional<int> AutoDischargeMs;    // the discharge happens by itself this long from now
    // A poll that found its discharge already on its way: it leaves that discharge where it is.
    bool KeepsDueDischarge = false;
    bool StartsReadingStream = false;      // "PAREADY" readings follow at the pacer pace
    int StreamStartsAfterMs = 0;           // ... the first of them this long after the command
    bool EndsWithNextCommand = false;      // a measurement still running: the next command cancels it
};

class Analyzer {
public:
    Analyzer();

    // Answers one command (its text without line end).
    Reply Handle(const std::string& command);
    // The command was received but is not carried out (a fault replaced its reply): it still
    // ends a waiting "DREADY" and a reading stream.
    void Interrupt();
    // The operator discharged the defibrillator into the analyzer. When a "DREADY" is waiting,
    // returns the report to send now; otherwise the report waits for the next "DREADY".
    std::optional<Reply> Discharge();
    // The next "PAREADY" reading line (with line end).
    std::string NextReading();
    bool AwaitingDischarge() const { return mAwaitingDischarge; }
    // A "PAREADY" stream of readings is running (until the next command).
    bool Streaming() const { return mStreaming; }

    // Identity.
    AnalyzerModel Model() const { return mModel; }
    void SetModel(AnalyzerModel model) { mModel = model; }
    const std::string& SerialNumber() const { return mSerialNumber; }
    void SetSerialNumber(const std::string& serial) { mSerialNumber = serial; }
    const std::string& FirmwareVersion() const { return mFirmwareVersion; }
    void SetFirmwareVersion(const std::string& version) { mFirmwareVersion = version; }

    // Measurement values.
    const DischargeReport& Report() const { return mReport; }
    void SetReport(const DischargeReport& report) { mReport = report; }
    // Samples sent for "DWAVEDATA"; empty: a curve made from the report.
    void SetWaveform(const std::vector<double>& samples) { mWaveform = samples; }
    // The samples that "DWAVEDATA" sends for the last delivered report.
    std::vector<double> Waveform() const;
    // What ends the sample list: "*" (the default) on a line of its own, or at the close of the
    // list's last line; empty: nothing (a fault: the analyzer always ends its list).
    void SetWaveformTrailer(const std::string& line, bool onLastLine) {
        mWaveformTrailer = line;
        mWaveformTrailerOnLastLine = onLastLine;
    }
    const std::string& WaveformTrailer() const { return mWaveformTrailer; }
    // The sample list in this many lines, `gapMs` apart (default: one line).
    void SetWaveformLines(int lines, int gapMs) {
        mWaveformLines = lines;
        mWaveformLineGapMs = gapMs;
    }
    const PacerValues& Pacer() const { return mPacer; }
    void SetPacer(const PacerValues& pacer) { mPacer = pacer; }

    // When the discharge happens by itself: once `polls` "DREADY" polls have been accepted,
    // `delayMs` after the last of them (at least 20 ms, so the report never shares a write with
    // the "*"); polls < 0: only when Discharge() is called. Once it is due, further polls leave
    // it where it is.
    void SetAutoDischarge(int polls, int delayMs) { mAutoPolls = polls; mAutoDelayMs = delayMs; }
    // Discharges on a schedule (the battery test's windows): the n-th discharge from now
    // happens delaysMs[n] after the "DREADY" poll that waits for it (at least 20 ms); once the
    // list is used up, discharges happen only when Discharge() is called. It replaces the
    // automatic discharge until ClearDischargeSchedule().
    void SetDischargeSchedule(const std::vector<int>& delaysMs);
    void ClearDischargeSchedule() { mSchedule.reset(); }
    size_t ScheduledDischargesLeft() const { return mSchedule ? mSchedule->size() : 0; }
    // The reports of the next discharges, in order; when they are used up the standing report
    // (SetReport) goes out again.
    void QueueReports(const std::vector<DischargeReport>& reports);
    int AutoDischargePolls() const { return mAutoPolls; }
    int AutoDischargeDelayMs() const { return mAutoDelayMs; }
    int DischargesReported() const { return mDischargesReported; }

    // Remote operation ("REMOTE" until "LOCAL") and the last value of every setting command.
    bool Remote() const { return mRemote; }
    std::string Setting(const std::string& name) const;
    // The wave or noise command being simulated ("AFIB=COARSE", "NOISE=60,F"); empty when none.
    const std::string& Simulation() const { return mSimulation; }

    // The command table: every command the analyzer knows.
    using Handler = Reply (Analyzer::*)(const CommandParts&);
    using ValueRule = bool (*)(const CommandParts&);
    struct CommandSpec {
        const char* Name;
        Handler Handle;
        ValueRule Accepts;  // the command's value is one the analyzer takes
        bool PacerOnly;     // the smaller model cannot test pacemakers and does not know it
    };
    static const std::vector<CommandSpec>& Commands();
    static const CommandSpec* Find(const std::string& name);

private:
    Reply OnAccept(const CommandParts& command);
    Reply OnIdent(const CommandParts& command);
    Reply OnSerialNo(const CommandParts& command);
    Reply OnRemote(const CommandParts& command);
    Reply OnLocal(const CommandParts& command);
    Reply OnSetting(const CommandParts& command);
    Reply OnExit(const CommandParts& command);
    Reply OnSimulate(const CommandParts& command);
    Reply OnDefibReady(const CommandParts& command);
    Reply OnWaveData(const CommandParts& command);
    Reply OnEscape(const CommandParts& command);
    Reply OnPacerRefractory(const CommandParts& command);
    Reply OnPacerSensitivity(const CommandParts& command);
    Reply OnPacerReady(const CommandParts& command);

    static Reply Line(const std::string& text);
    std::string ReportLine();

    AnalyzerModel mModel = AnalyzerModel::K40DP;
    // The simulator names itself: what it measured must never pass for a real analyzer's work.
    std::string mSerialNumber = "SIMULATOR";
    std::string mFirmwareVersion = "1.02A";
    DischargeReport mReport;
    std::vector<double> mWaveform;
    std::string mWaveformTrailer = "*";
    bool mWaveformTrailerOnLastLine = false;
    int mWaveformLines = 1;
    int mWaveformLineGapMs = 0;
    PacerValues mPacer;

    std::optional<std::deque<int>> mSchedule;
    std::deque<DischargeReport> mQueuedReports;
    int mAutoPolls = 1;
    int mAutoDelayMs = 100;
    int mPolls = 0;                    // "DREADY" polls accepted since the last report
    bool mAwaitingDischarge = false;   // a "DREADY" waits for the report
    bool mDischargeDue = false;        // ... and the discharge is on its way by itself
    bool mDischarged = false;          // discharged; the report waits for the next "DREADY"
    std::optional<DischargeReport> mLastReport;  // the last report sent (for "DWAVEDATA")
    std::string mLastFirmware;                   // firmware when it was sent (sample rate)
    int mDischargesReported = 0;

    bool mStreaming = false;           // "PAREADY" readings are going out
    size_t mStreamLine = 0;            // the next of the stream's own lines (PacerValues::StreamLines)

    bool mRemote = false;
    std::vector<std::pair<std::string, std::string>> mSettings;
    std::string mSimulation;
};

}  // namespace analyzer_sim
