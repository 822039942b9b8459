#pragma once
// The values and settings that a test gives the simulated analyzer: its model, the measurement
// values of its discharge report, its pacemaker readings, and the faults it injects into replies.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace analyzer_sim {

enum class AnalyzerModel { K40DP, K30D };

// The name the analyzer gives itself in its identity reply.
std::string ModelName(AnalyzerModel model);

// The first field of the discharge report.
enum class PulseType { Monophasic = 1, Biphasic = 2, PulsedBiphasic = 3 };

// One phase of a biphasic pulse: volts, amperes and milliseconds.
struct Phase {
    double PeakVoltage = 0;
    double AverageVoltage = 0;
    double PeakCurrent = 0;
    double AverageCurrent = 0;
    double PulseWidth = 0;
};

// What the analyzer measured of one defibrillator discharge.
struct DischargeReport {
    PulseType Type = PulseType::Monophasic;
    double Energy = 150.2;          // joules
    bool EnergyOutOfRange = false;  // the energy field reads "XXX.X" instead of a number
    // Monophasic pulse.
    double PeakVoltage = 1812;      // volts
    double PeakCurrent = 36.4;      // amperes
    double PulseWidth50 = 4.12;     // milliseconds, at 50% of the peak
    double PulseWidth10 = 6.85;     // milliseconds, at 10% of the peak
    // Biphasic pulse.
    Phase Phase1{1750, 1480, 35.0, 29.6, 6.00};
    Phase Phase2{1190, 1010, 23.8, 20.2, 4.00};
    // The time the defibrillator took to charge before this discharge (seconds), reported in
    // the last field: after two unused fields of a monophasic report (field 8), after the
    // phase values of a biphasic one (field 12). None: the report ends with the pulse values.
    std::optional<double> ChargeTime;
    // How the charge field is written: 0, with one decimal as the charge-time test reads it
    // ("5.3"); otherwise in exactly this many characters, zero-padded with two decimals, as the
    // battery test reads its last seven characters ("0005.30" for 7).
    int ChargeTimeWidth = 0;
    bool ChargeTimedOut = false;    // the charge took too long: the charge field reads "XX.X"
    // The time from the simulated R wave to the shock (ms) of a synchronised discharge: field 6
    // of a monophasic report, 14 of a biphasic and 16 of a pulsed biphasic one (fields in
    // between read "0"). None: the report has no sync field.
    std::optional<double> SyncTime;
    bool NoSync = false;            // the shock was not synchronised: the sync field reads "X"
    // Field number (0 = the pulse type) -> text written in place of that field's value, for
    // replies a well-behaved analyzer would not send.
    std::map<int, std::string> FieldText;
    // The whole report line in place of the fields above (without its CR LF), for a report a
    // well-behaved analyzer would not send ("1": the pulse type alone).
    std::optional<std::string> Line;
};

// The pacemaker readings that the pacer commands report, as the texts that go on the line, and
// how long the analyzer takes to measure them. A delay of -1 means that the line never comes
// (no pacemaker connected, or one the analyzer cannot measure).
struct PacerValues {
    std::string Paced = "300";        // "PARAUTO": paced refractory period, "P=" line
    std::string Sensed = "250";       // "PARAUTO": sensed refractory period, "S=" line
    std::string Sensitivity = "1.25"; // "PASAUTO": "A=" line
    std::string Reading = "0060.0,000.50,00125.0,0070.0"; // one "PAREADY" reading line
    // "PAREADY": lines that take the place of the stream's next readings, in turn, after the
    // first reading (an error line "!0003" among the readings, another reading); then the
    // standing reading again. Each stream starts the list afresh.
    std::vector<std::string> StreamLines;
    int StreamIntervalMs = 100;       // "PAREADY" readings follow one another at this pace
    int ReadingDelayMs = 0;           // "PAREADY": the first reading comes this late (-1: never)
    int RefractoryDelayMs = 0;        // "PARAUTO": the "P=" line comes this late (-1: never)
    int SensedDelayMs = 50;           // "PARAUTO": pause between the "P=" and the "S=" line (-1: no "S=")
    int SensitivityDelayMs = 0;       // "PASAUTO": the "A=" line comes this late (-1: never)
};

// A fault injected into the replies to one command (or to every command). Several fields may
// be combined; they are applied in the order of the fields.
struct Fault {
    bool Silent = false;                // no reply at all (the command is still logged)
    std::optional<std::string> Reply;   // this text (CR LF added) instead of the analyzer's reply
    std::optional<int> ErrorCode;       // "!" error reply with this code instead
    std::string GarbageBefore;          // bytes written just before the reply
    bool NoLineEnd = false;             // the reply's final CR LF is left out
    int DelayMs = 0;                    // the reply starts this late
    int SplitParts = 0;                 // 2 or more: every piece of the reply goes out in this many writes
    int SplitGapMs = 30;                // pause between the writes of a split reply
    bool MergeWithNext = false;         // the reply is held back and written together with the next one
    bool CloseMidReply = false;         // the first half of the reply is written, then the line is closed
    std::optional<int> CloseAfterLines; // the reply's first lines, this many, are written, then the line is closed
    std::optional<int> HangUpAfterMs;   // the whole reply is written, and this long after it the line is closed
    int Times = -1;                     // the fault applies to this many commands, then it is gone; -1 = until cleared
};

using SteadyTime = std::chrono::steady_clock::time_point;

// One command as the analyzer received it.
struct LoggedCommand {
    std::string Text;     // without its line end; "\x1b" for the escape character
    std::string LineEnd;  // "\r", "\n", "\r\n", or empty (escape character, or a line cut off)
    SteadyTime Time;      // when its last byte arrived
};

}  // namespace analyzer_sim
