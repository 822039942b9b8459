#pragma once
// The analyzer's wire format: splitting received bytes into commands, and the texts of its
// replies (error reply, discharge report, waveform sample list). Pure functions, no I/O.
#include <string>
#include <string_view>
#include <vector>

#include "analyzer-sim/AnalyzerTypes.h"

namespace analyzer_sim {

// Every reply ends with CR LF.
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr char kEscape = '\x1b';

// Error codes the simulated analyzer uses for commands it cannot carry out.
inline constexpr int kErrorNoPulseData = 20;       // "DWAVEDATA" before any discharge
inline constexpr int kErrorUnknownCommand = 10;    // a command the analyzer does not know
inline constexpr int kErrorBadValue = 11;          // a known command with a value it does not take

// Collects received bytes into commands. A command ends with CR, LF or CR LF; the escape
// character is a command of its own at once (whatever was typed before it on the line is
// dropped, as a cancel key would), and a CR, LF or CR LF right after it is its line end, not a
// blank line. A line end character that arrives after its command was reported (the LF of CR LF,
// the CR after the escape character) is reported as `CompletesPrevious` with that character,
// so the caller can complete the line end it logged.
class CommandSplitter {
public:
    struct Event {
        std::string Text;
        std::string LineEnd;
        bool CompletesPrevious = false;  // `LineEnd` belongs to the previous command
    };
    std::vector<Event> Feed(std::string_view bytes);
    // The bytes received since the last line end (a command not yet complete).
    const std::string& Pending() const { return mLine; }

    static constexpr size_t kMaxLine = 4096;

private:
    enum class OpenEnd { None, AfterCr, AfterEscape };
    std::string mLine;
    OpenEnd mOpenEnd = OpenEnd::None;
};

// A command's name and value: "DEFLOAD=050" is "DEFLOAD" with the value "050".
struct CommandParts {
    std::string Name;
    std::string Value;
    bool HasValue = false;
};
CommandParts SplitCommand(const std::string& text);

// "!" and the code in four digits: the caller reads the code from the last four characters.
std::string ErrorReply(int code);

// The discharge report (without line end): the pulse type, then the energy and the pulse
// values, comma-separated. Monophasic: type, energy, peak voltage, peak current, pulse width
// 50%, pulse width 10%. Biphasic: type, energy, then per phase peak voltage, average voltage,
// peak current, average current and pulse width. A report with a charge time ends with it
// (a monophasic one after two fields "0").
std::string FormatDischargeReport(const DischargeReport& report);

// One waveform sample, always five or six characters long ("12.50", "-12.50", "100.25", "01.50").
std::string FormatSample(double amperes);
// The "DWAVEDATA" reply without line end: every sample followed by "," (the reader drops the
// field after the last comma).
std::string FormatWaveform(const std::vector<double>& samples);

// Samples per millisecond of the waveform: 250, or 50 for firmware "1.02A" and later (compared
// by character codes, as the system compares it).
int SamplesPerMillisecond(const std::string& firmwareVersion);

// A plausible current curve for the report: a damped half-sine for a monophasic pulse, two
// truncated exponential phases of opposite sign for a biphasic one.
std::vector<double> GenerateWaveform(const DischargeReport& report, int samplesPerMs);

// Control characters escaped ("\r", "\n", "\x1b"), for traces and test messages.
std::string Escaped(std::string_view text);

// Numbers in locale-independent form with a fixed number of decimals.
std::string FormatFixed(double value, int decimals);

}  // namespace analyzer_sim
