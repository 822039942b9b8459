/*
 * Turns "key=value" options into changes on a Simulator through one static table that maps each
 * key to a help text and a setter. Report and pacer setters copy the simulator's current
 * DischargeReport or PacerValues, change one field and write the whole copy back. Options given in
 * turn therefore add up, and a later option for the same field overrides an earlier one. Fault
 * options split "CMD:ARGUMENT" and hand the command to the simulator's fault calls. ApplyOption
 * finds the key and passes back the setter's error text, and OptionHelp lists the table in key
 * order.
 */
#include "analyzer-sim/Options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <vector>

#include "analyzer-sim/Simulator.h"

namespace analyzer_sim {

namespace {

// Parses the whole text or fails: from_chars must consume every character, so "1.5x", " 1.5" and
// "+1.5" are rejected. `out` may still hold a partly parsed value after a failure, so callers
// write it only into copies they discard on error.
bool ToNumber(const std::string& text, double& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Same whole-text rule as ToNumber, for integers; "12.0" fails because the '.' is left unconsumed,
// and values outside int fail with a range error.
bool ToInt(const std::string& text, int& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Accepts only these six exact, case-sensitive spellings; on anything else `out` is left untouched
// and the caller reports "expects 1 or 0".
bool ToFlag(const std::string& text, bool& out) {
    if (text == "1" || text == "true" || text == "yes") out = true;
    else if (text == "0" || text == "false" || text == "no") out = false;
    else return false;
    return true;
}

// "CMD" or "CMD:ARGUMENT"; "ESC" stands for the escape character.
std::pair<std::string, std::string> CommandAndArgument(const std::string& text) {
    // Only the first colon splits, so "CMD:a:b" gives the argument "a:b". Without a colon,
    // substr(0, npos) takes the whole text as the command and the argument is empty.
    auto colon = text.find(':');
    std::string command = text.substr(0, colon);
    // Maps to the escape character, which is how a received escape appears in the command log, so
    // a fault can target it.
    if (command == "ESC") command = "\x1b";
    return {command, colon == std::string::npos ? std::string() : text.substr(colon + 1)};
}

// Applies a value; returns an error text, empty when it was applied.
using Setter = std::function<std::string(Simulator&, const std::string&)>;

// One table entry: Help is printed by OptionHelp, and Apply returns an empty string on success or
// the error text to show.
struct OptionSpec {
    const char* Help;
    Setter Apply;
};

// One member pointer lets this single lambda serve every plain numeric report field. On a parse
// failure the modified copy is dropped, so the simulator keeps its previous report.
Setter ReportNumber(double DischargeReport::*field) {
    return [field](Simulator& sim, const std::string& v) -> std::string {
        DischargeReport report = sim.Report();
        if (!ToNumber(v, report.*field)) return "not a number";
        sim.SetReport(report);
        return {};
    };
}

// Two member pointers reach a nested value: "p2pc" passes &DischargeReport::Phase2 and
// &Phase::PeakCurrent, and so sets report.Phase2.PeakCurrent.
Setter PhaseNumber(Phase DischargeReport::*phase, double Phase::*field) {
    return [phase, field](Simulator& sim, const std::string& v) -> std::string {
        DischargeReport report = sim.Report();
        if (!ToNumber(v, (report.*phase).*field)) return "not a number";
        sim.SetReport(report);
        return {};
    };
}

// Takes any text, including an empty one, without checks, so the replies can carry malformed pacer
// values.
Setter PacerText(std::string PacerValues::*field) {
    return [field](Simulator& sim, const std::string& v) -> std::string {
        PacerValues pacer = sim.Pacer();
        pacer.*field = v;
        sim.SetPacer(pacer);
        return {};
    };
}

// A delay that may also be -1: the line never comes.
Setter PacerDelay(int PacerValues::*field) {
    return [field](Simulator& sim, const std::string& v) -> std::string {
        PacerValues pacer = sim.Pacer();
        // The range check runs after parsing: "-1" passes, while "-2" parses but is rejected, and
        // its copy is discarded.
        if (!ToInt(v, pacer.*field) || pacer.*field < -1) return "not a whole number of milliseconds (or -1: never)";
        sim.SetPacer(pacer);
        return {};
    };
}

// Zero and up only; in the table it serves only "reading-interval".
Setter PacerInt(int PacerValues::*field) {
    return [field](Simulator& sim, const std::string& v) -> std::string {
        PacerValues pacer = sim.Pacer();
        if (!ToInt(v, pacer.*field) || pacer.*field < 0) return "not a whole number of milliseconds";
        sim.SetPacer(pacer);
        return {};
    };
}

// A fault: "CMD" or "CMD:ARGUMENT" (`needsNumber`: the argument is a whole number).
Setter FaultOption(bool needsNumber, std::function<void(Simulator&, const std::string&, const std::string&, int)> apply) {
    // With `needsNumber`, a missing or non-integer argument fails ("split:DREADY" lacks N). The
    // argument text is passed alongside the number, so text faults ("reply", "garbage") use the
    // text and numeric ones use the number.
    return [needsNumber, apply](Simulator& sim, const std::string& v) -> std::string {
        auto [command, argument] = CommandAndArgument(v);
        int number = 0;
        if (needsNumber && !ToInt(argument, number)) return "expects COMMAND:NUMBER";
        apply(sim, command, argument, number);
        return {};
    };
}

// Function-local static, built on the first call and shared by ApplyOption and OptionHelp. Being a
// std::map, it keeps the keys sorted for the help listing.
const std::map<std::string, OptionSpec>& Options() {
    static const std::map<std::string, OptionSpec> options = {
        {"model", {"K40DP or K30D", [](Simulator& sim, const std::string& v) -> std::string {
             AnalyzerModel model;
             if (!ParseModel(v, model)) return "the model is K40DP or K30D";
             sim.SetModel(model);
             return {};
         }}},
        {"serial", {"serial number (\"SN\")", [](Simulator& sim, const std::string& v) -> std::string {
             sim.SetSerialNumber(v);
             return {};
         }}},
        {"firmware", {"firmware version (\"IDENT\")", [](Simulator& sim, const std::string& v) -> std::string {
             sim.SetFirmwareVersion(v);
             return {};
         }}},
        {"type", {"pulse type: 1 monophasic, 2 biphasic, 3 pulsed biphasic", [](Simulator& sim, const std::string& v) -> std::string {
             int type = 0;
             // The range 1 to 3 matches the PulseType enumerators, so the cast below always names
             // a defined pulse type.
             if (!ToInt(v, type) || type < 1 || type > 3) return "the pulse type is 1, 2 or 3";
             DischargeReport report = sim.Report();
             report.Type = static_cast<PulseType>(type);
             sim.SetReport(report);
             return {};
         }}},
        {"energy", {"delivered energy, J", ReportNumber(&DischargeReport::Energy)}},
        {"energy-out-of-range", {"1: the energy field reads XXX.X", [](Simulator& sim, const std::string& v) -> std::string {
             DischargeReport report = sim.Report();
             if (!ToFlag(v, report.EnergyOutOfRange)) return "expects 1 or 0";
             sim.SetReport(report);
             return {};
         }}},
        {"voltage", {"monophasic peak voltage, V", ReportNumber(&DischargeReport::PeakVoltage)}},
        {"current", {"monophasic peak current, A", ReportNumber(&DischargeReport::PeakCurrent)}},
        {"pw50", {"monophasic pulse width at 50%, ms", ReportNumber(&DischargeReport::PulseWidth50)}},
        {"pw10", {"monophasic pulse width at 10%, ms", ReportNumber(&DischargeReport::PulseWidth10)}},
        {"p1pv", {"phase 1 peak voltage, V", PhaseNumber(&DischargeReport::Phase1, &Phase::PeakVoltage)}},
        {"p1av", {"phase 1 average voltage, V", PhaseNumber(&DischargeReport::Phase1, &Phase::AverageVoltage)}},
        {"p1pc", {"phase 1 peak current, A", PhaseNumber(&DischargeReport::Phase1, &Phase::PeakCurrent)}},
        {"p1ac", {"phase 1 average current, A", PhaseNumber(&DischargeReport::Phase1, &Phase::AverageCurrent)}},
        {"p1pw", {"phase 1 pulse width, ms", PhaseNumber(&DischargeReport::Phase1, &Phase::PulseWidth)}},
        {"p2pv", {"phase 2 peak voltage, V", PhaseNumber(&DischargeReport::Phase2, &Phase::PeakVoltage)}},
        {"p2av", {"phase 2 average voltage, V", PhaseNumber(&DischargeReport::Phase2, &Phase::AverageVoltage)}},
        {"p2pc", {"phase 2 peak current, A", PhaseNumber(&DischargeReport::Phase2, &Phase::PeakCurrent)}},
        {"p2ac", {"phase 2 average current, A", PhaseNumber(&DischargeReport::Phase2, &Phase::AverageCurrent)}},
        {"p2pw", {"phase 2 pulse width, ms", PhaseNumber(&DischargeReport::Phase2, &Phase::PulseWidth)}},
        {"discharge-polls", {"the discharge happens by itself after N \"DREADY\" polls; -1: only when asked",
                             [](Simulator& sim, const std::string& v) -> std::string {
                                 int polls = 0;
                                 if (!ToInt(v, polls)) return "not a whole number";
                                 // Keeps the delay already set, and "discharge-delay" keeps the
                                 // poll count, so the two options can be given in either order.
                                 // Any integer is taken here, including negative counts.
                                 sim.SetAutoDischarge(polls, sim.AutoDischargeDelayMs());
                                 return {};
                             }}},
        {"discharge-delay", {"ms from the last counted \"DREADY\" poll to the automatic discharge", [](Simulator& sim, const std::string& v) -> std::string {
             int delay = 0;
             if (!ToInt(v, delay) || delay < 0) return "not a whole number of milliseconds";
             sim.SetAutoDischarge(sim.AutoDischargePolls(), delay);
             return {};
         }}},
        {"charge-time", {"charge time in the report's last field, s", [](Simulator& sim, const std::string& v) -> std::string {
             DischargeReport report = sim.Report();
             double seconds = 0;
             if (!ToNumber(v, seconds)) return "not a number";
             // Only the value is set; ChargeTimeWidth stays as it was, so the field's format still
             // follows any earlier "test" option (width 7 gives "0005.30").
             report.ChargeTime = seconds;
             sim.SetReport(report);
             return {};
         }}},
        {"charge-timeout", {"1: the charge field reads XX.X (the charge took too long)", [](Simulator& sim, const std::string& v) -> std::string {
             DischargeReport report = sim.Report();
             if (!ToFlag(v, report.ChargeTimedOut)) return "expects 1 or 0";
             sim.SetReport(report);
             return {};
         }}},
        {"discharge-schedule", {"MS,MS,...: the next discharges come this long after their \"DREADY\"; then only when asked",
                                [](Simulator& sim, const std::string& v) -> std::string {
                                    std::vector<int> delays;
                                    size_t start = 0;
                                    // The loop runs while start <= size, so an empty item is still
                                    // parsed and rejected. "100,250" gives {100, 250}, while
                                    // "100," and an empty value fail, so no empty schedule can be
                                    // set this way.
                                    while (start <= v.size()) {
                                        size_t comma = v.find(',', start);
                                        std::string item = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                                        int delay = 0;
                                        if (!ToInt(item, delay) || delay < 0) return "expects whole numbers of milliseconds, comma-separated";
                                        delays.push_back(delay);
                                        if (comma == std::string::npos) break;
                                        start = comma + 1;
                                    }
                                    sim.SetDischargeSchedule(delays);
                                    return {};
                                }}},
        {"queue-reports", {"LINE;LINE;...: the next discharges report these lines in turn (an empty one: the report "
                           "set so far), then the report again",
                           [](Simulator& sim, const std::string& v) -> std::string {
                               std::vector<DischargeReport> reports;
                               // Each item starts from the report as set by the options before
                               // this one. An empty item keeps that report unchanged, so "A;;B"
                               // queues three reports with the middle one plain. A trailing ';'
                               // adds one more plain report.
                               for (size_t start = 0; start <= v.size();) {
                                   // std::min turns a missing ';' (npos) into the end of the text,
                                   // so the last item runs to the end and start then moves past
                                   // size, ending the loop.
                                   size_t end = std::min(v.find(';', start), v.size());
                                   DischargeReport report = sim.Report();
                                   if (end > start) report.Line = v.substr(start, end - start);
                                   reports.push_back(report);
                                   start = end + 1;
                               }
                               sim.QueueReports(reports);
                               return {};
                           }}},
        {"sync-time", {"sync time in the report's sync field, ms (the shock was synchronised)", [](Simulator& sim, const std::string& v) -> std::string {
             DischargeReport report = sim.Report();
             double ms = 0;
             if (!ToNumber(v, ms)) return "not a number";
             report.SyncTime = ms;
             // Giving a sync time clears an earlier "no-sync"; "no-sync=1" does not clear
             // SyncTime, so the report then carries both settings.
             report.NoSync = false;
             sim.SetReport(report);
             return {};
         }}},
        {"no-sync", {"1: the sync field reads X (the shock was not synchronised)", [](Simulator& sim, const std::string& v) -> std::string {
             DischargeReport report = sim.Report();
             if (!ToFlag(v, report.NoSync)) return "expects 1 or 0";
             sim.SetReport(report);
             return {};
         }}},
        {"field", {"N:TEXT: this text in place of field N of the report (fields beyond the last are added)",
                   [](Simulator& sim, const std::string& v) -> std::string {
                       // Splits at the first colon, so TEXT may contain colons or be empty. A
                       // later "field" option for the same N replaces the text stored for it.
                       auto colon = v.find(':');
                       int field = 0;
                       if (colon == std::string::npos || !ToInt(v.substr(0, colon), field) || field < 0)
                           return "expects FIELD:TEXT (a field number from 0)";
                       DischargeReport report = sim.Report();
                       report.FieldText[field] = v.substr(colon + 1);
                       sim.SetReport(report);
                       return {};
                   }}},
        {"test", {"test type id: the report of its mode (200, 1500: with a charge time; 300: not synchronised)",
                  [](Simulator& sim, const std::string& v) -> std::string {
                      int id = 0;
                      if (!ToInt(v, id)) return "not a test type id";
                      // Any integer is accepted; ids other than 200, 300 and 1500 write the report
                      // back unchanged.
                      ApplyTestProfile(sim, id);
                      return {};
                  }}},
        {"wave-trailer", {"what ends the \"DWAVEDATA\" sample list, on a line of its own (default *; empty: nothing, a fault)",
                          [](Simulator& sim, const std::string& v) -> std::string {
                              // An empty value is accepted and stored as the trailer, which the
                              // help text describes as a list with nothing at its end.
                              sim.SetWaveformTrailer(v);
                              return {};
                          }}},
        {"wave-trailer-last", {"TEXT: what ends the \"DWAVEDATA\" sample list, at the close of its last line",
                               [](Simulator& sim, const std::string& v) -> std::string {
                                   sim.SetWaveformTrailer(v, true);
                                   return {};
                               }}},
        {"wave-lines", {"N[:MS]: the \"DWAVEDATA\" sample list in N lines, MS ms apart (0 unless given)",
                        [](Simulator& sim, const std::string& v) -> std::string {
                            auto colon = v.find(':');
                            int lines = 0, gapMs = 0;
                            if (!ToInt(v.substr(0, colon), lines) || lines < 1 ||
                                (colon != std::string::npos && (!ToInt(v.substr(colon + 1), gapMs) || gapMs < 0)))
                                return "expects N[:MS] (N from 1, MS from 0)";
                            sim.SetWaveformLines(lines, gapMs);
                            return {};
                        }}},
        {"paced", {"\"PARAUTO\" paced refractory period (P=)", PacerText(&PacerValues::Paced)}},
        {"sensed", {"\"PARAUTO\" sensed refractory period (S=)", PacerText(&PacerValues::Sensed)}},
        {"sensitivity", {"\"PASAUTO\" sensitivity (A=)", PacerText(&PacerValues::Sensitivity)}},
        {"reading", {"\"PAREADY\" reading line", PacerText(&PacerValues::Reading)}},
        {"stream-lines", {"\"PAREADY\" lines in place of the readings after the first, ';' between them "
                          "(\"!0003;0072.0,000.75,00200.0,0065.0\")",
                          [](Simulator& sim, const std::string& v) -> std::string {
                              PacerValues pacer = sim.Pacer();
                              // Clearing first makes this option replace the list rather than
                              // extend it. An empty value leaves one empty line, not an empty
                              // list; the help example yields two lines.
                              pacer.StreamLines.clear();
                              for (size_t start = 0; start <= v.size();) {
                                  size_t end = std::min(v.find(';', start), v.size());
                                  pacer.StreamLines.push_back(v.substr(start, end - start));
                                  start = end + 1;
                              }
                              sim.SetPacer(pacer);
                              return {};
                          }}},
        {"reading-interval", {"ms between \"PAREADY\" readings", PacerInt(&PacerValues::StreamIntervalMs)}},
        {"reading-delay", {"ms from \"PAREADY\" to the first reading (-1: never)", PacerDelay(&PacerValues::ReadingDelayMs)}},
        {"refractory-delay", {"ms from \"PARAUTO\" to the P= line (-1: never)", PacerDelay(&PacerValues::RefractoryDelayMs)}},
        {"sensed-delay", {"ms from the P= line to the S= line (-1: never)", PacerDelay(&PacerValues::SensedDelayMs)}},
        {"sensitivity-delay", {"ms from \"PASAUTO\" to the A= line (-1: never)", PacerDelay(&PacerValues::SensitivityDelayMs)}},
        {"silent", {"CMD: no reply (empty CMD: every command)",
                    FaultOption(false, [](Simulator& s, const std::string& c, const std::string&, int) { s.Silence(c); })}},
        {"error", {"CMD:CODE: \"!\" error reply with that code",
                   FaultOption(true, [](Simulator& s, const std::string& c, const std::string&, int n) { s.ReplyError(c, n); })}},
        {"delay", {"CMD:MS: the reply comes late",
                   FaultOption(true, [](Simulator& s, const std::string& c, const std::string&, int n) { s.DelayReply(c, n); })}},
        {"reply", {"CMD:TEXT: this text instead of the reply",
                   FaultOption(false, [](Simulator& s, const std::string& c, const std::string& a, int) { s.SetReply(c, a); })}},
        {"split", {"CMD:N: the reply in N writes",
                   FaultOption(true, [](Simulator& s, const std::string& c, const std::string&, int n) { s.SplitReply(c, n); })}},
        {"merge", {"CMD: the reply goes out with the next one",
                   FaultOption(false, [](Simulator& s, const std::string& c, const std::string&, int) { s.MergeWithNext(c); })}},
        {"garbage", {"CMD:BYTES: bytes before the reply",
                     FaultOption(false, [](Simulator& s, const std::string& c, const std::string& a, int) { s.GarbageBefore(c, a); })}},
        {"noend", {"CMD: the reply without CR LF",
                   FaultOption(false, [](Simulator& s, const std::string& c, const std::string&, int) { s.OmitLineEnd(c); })}},
        {"close", {"CMD[:LINES]: the line closes in the middle of the reply (after its first LINES lines where given)",
                   [](Simulator& sim, const std::string& v) -> std::string {
                       auto [command, argument] = CommandAndArgument(v);
                       int lines = 0;
                       // An absent or empty argument ("CMD" or "CMD:") closes the line halfway
                       // through the reply; "CMD:0" instead closes it after zero lines through
                       // CloseAfterLines.
                       if (argument.empty()) {
                           sim.CloseMidReply(command);
                           return {};
                       }
                       if (!ToInt(argument, lines) || lines < 0) return "expects COMMAND[:LINES] (LINES from 0)";
                       sim.CloseAfterLines(command, lines);
                       return {};
                   }}},
        {"hangup", {"CMD[:MS]: the whole reply goes out, and MS ms after it (0 unless given), once it has been read, the line closes",
                    [](Simulator& sim, const std::string& v) -> std::string {
                        auto [command, argument] = CommandAndArgument(v);
                        int afterMs = 0;
                        // An absent or empty argument leaves the pause at 0 ms; a negative or
                        // non-numeric one is rejected.
                        if (!argument.empty() && (!ToInt(argument, afterMs) || afterMs < 0))
                            return "expects COMMAND[:MS] (MS from 0)";
                        sim.HangUpAfter(command, afterMs);
                        return {};
                    }}},
    };
    return options;
}

}  // namespace

// Exact, case-sensitive match only; `model` is untouched when false is returned.
bool ParseModel(const std::string& text, AnalyzerModel& model) {
    if (text == "K40DP") model = AnalyzerModel::K40DP;
    else if (text == "K30D") model = AnalyzerModel::K30D;
    else return false;
    return true;
}

bool ApplyOption(Simulator& sim, const std::string& keyValue, std::string& error) {
    // Splits at the first '=', so the value may itself contain '=' (as in "reply=CMD:A=B"), while
    // the key must match a table key exactly.
    auto eq = keyValue.find('=');
    if (eq == std::string::npos) {
        error = "expects key=value";
        return false;
    }
    auto it = Options().find(keyValue.substr(0, eq));
    if (it == Options().end()) {
        error = "unknown key \"" + keyValue.substr(0, eq) + "\"";
        return false;
    }
    // Overwrites `error` on every known key, so after a success it is empty even if it held text
    // before.
    error = it->second.Apply(sim, keyValue.substr(eq + 1));
    return error.empty();
}

// Applies the report shape a test expects. 200 gives ChargeTime 5.3 with width 0, written "5.3".
// 1500 gives the same time with width 7, written "0005.30" for the battery test's seven-character
// read. These options do not clear a charge time that is already set.
void ApplyTestProfile(Simulator& sim, int testId) {
    constexpr double kChargeSeconds = 5.3;
    constexpr int kBatteryChargeWidth = 7;
    DischargeReport report = sim.Report();
    if (testId == 200 || testId == 1500) {
        report.ChargeTime = kChargeSeconds;
        report.ChargeTimeWidth = testId == 1500 ? kBatteryChargeWidth : 0;
    }
    // Marks the shock as not synchronised only when no sync time has been given, so an earlier
    // "sync-time" wins. A "sync-time" given after "test=300" clears NoSync again.
    if (testId == 300 && !report.SyncTime) report.NoSync = true;
    sim.SetReport(report);
}

std::string OptionHelp() {
    std::string help;
    for (const auto& [key, spec] : Options()) {
        std::string line = "  " + key;
        // Pads to a 24-character column but always leaves at least one space: "  model" (7
        // characters) grows to 24, and a line already 24 or longer just gains one space.
        line.resize(std::max<size_t>(line.size() + 1, 24), ' ');
        help += line + spec.Help + "\n";
    }
    return help;
}

}  // namespace analyzer_sim
