/*
 * Splits received bytes into commands and builds the texts of the replies. `CommandSplitter::Feed`
 * keeps the unfinished line and whether a line end may still continue across calls, so a CR LF
 * that arrives in two reads is one line end. `FormatDischargeReport` collects the fields in a
 * list, then places the charge time, the sync field and the `FieldText` overrides in that order,
 * so an override wins over any computed field. `GenerateWaveform` produces current samples that
 * `FormatWaveform` turns into text one `FormatSample` at a time.
 */
#include "analyzer-sim/Protocol.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace analyzer_sim {

std::string ModelName(AnalyzerModel model) {
    // Any model other than K30D gets the K40DP name.
    return model == AnalyzerModel::K30D ? "VANDREL K30D" : "VANDREL K40DP";
}

std::vector<CommandSplitter::Event> CommandSplitter::Feed(std::string_view bytes) {
    std::vector<Event> events;
    // Every byte either extends the line, ends it, or completes a line end already reported; one
    // call can yield several events or none.
    for (char c : bytes) {
        // The line end of a command already reported: the LF of CR LF, or the CR, LF or CR LF
        // that a sender puts after the escape character.
        if (mLine.empty() && mOpenEnd != OpenEnd::None) {
            if (c == '\n') {
                mOpenEnd = OpenEnd::None;
                events.push_back({"", "\n", true});
                continue;
            }
            // After the escape character a CR moves to the CR state, so the LF of a CR LF also
            // completes it: ESC CR LF gives the escape command and two completing events.
            if (c == '\r' && mOpenEnd == OpenEnd::AfterEscape) {
                mOpenEnd = OpenEnd::AfterCr;
                events.push_back({"", "\r", true});
                continue;
            }
        }
        // Any other byte ends the chance of a completion, so CR CR is a command and then a blank
        // line, and CR x LF reports "x" as its own command.
        mOpenEnd = OpenEnd::None;
        if (c == '\r' || c == '\n') {
            events.push_back({mLine, std::string(1, c), false});
            mLine.clear();
            if (c == '\r') mOpenEnd = OpenEnd::AfterCr;
        } else if (c == kEscape) {
            // Text typed before the escape is dropped, not reported.
            mLine.clear();
            events.push_back({std::string(1, kEscape), "", false});
            mOpenEnd = OpenEnd::AfterEscape;
        } else if (mLine.size() < kMaxLine) {
            mLine.push_back(c);  // a longer line is cut, as the analyzer's input buffer would
        }
    }
    return events;
}

CommandParts SplitCommand(const std::string& text) {
    CommandParts parts;
    // Only the first '=' splits: "A=B=C" gives the name "A" and the value "B=C"; "A=" has an empty
    // value but `HasValue` true.
    auto eq = text.find('=');
    if (eq == std::string::npos) {
        parts.Name = text;
    } else {
        parts.Name = text.substr(0, eq);
        parts.Value = text.substr(eq + 1);
        parts.HasValue = true;
    }
    return parts;
}

std::string FormatFixed(double value, int decimals) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A number too long for the buffer in fixed form, such as 1e300, gives "0".
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

std::string ErrorReply(int code) {
    char buffer[32];
    // Negative codes become 0 and larger codes keep their last four digits: 12345 gives "!2345", 7
    // gives "!0007".
    std::snprintf(buffer, sizeof buffer, "!%04d", code < 0 ? 0 : code % 10000);
    return buffer;
}

std::string FormatDischargeReport(const DischargeReport& r) {
    // A line set as a whole replaces every computed field.
    if (r.Line) return *r.Line;
    std::vector<std::string> fields;
    fields.push_back(std::to_string(static_cast<int>(r.Type)));
    fields.push_back(r.EnergyOutOfRange ? std::string("XXX.X") : FormatFixed(r.Energy, 1));
    if (r.Type == PulseType::Monophasic) {
        fields.push_back(FormatFixed(r.PeakVoltage, 0));
        fields.push_back(FormatFixed(r.PeakCurrent, 1));
        fields.push_back(FormatFixed(r.PulseWidth50, 2));
        fields.push_back(FormatFixed(r.PulseWidth10, 2));
    } else {
        // Every type other than monophasic takes the two-phase layout, twelve fields in all.
        for (const Phase* p : {&r.Phase1, &r.Phase2}) {
            fields.push_back(FormatFixed(p->PeakVoltage, 0));
            fields.push_back(FormatFixed(p->AverageVoltage, 0));
            fields.push_back(FormatFixed(p->PeakCurrent, 1));
            fields.push_back(FormatFixed(p->AverageCurrent, 1));
            fields.push_back(FormatFixed(p->PulseWidth, 2));
        }
    }
    if (r.ChargeTime || r.ChargeTimedOut) {
        // The two zero fields put a monophasic charge time at index 8 (six values, two zeros); a
        // biphasic one lands at index 12.
        if (r.Type == PulseType::Monophasic) fields.insert(fields.end(), {"0", "0"});
        std::string charge = "XX.X";
        if (!r.ChargeTimedOut) {
            // With a width the time gets two decimals and zeros after any minus sign: 5.3 with
            // width 7 gives "0005.30", -1.5 gives "-001.50"; with width 0 it is "5.3".
            charge = FormatFixed(*r.ChargeTime, r.ChargeTimeWidth > 0 ? 2 : 1);
            if (charge.size() < static_cast<size_t>(r.ChargeTimeWidth))
                charge.insert(charge[0] == '-' ? 1 : 0, r.ChargeTimeWidth - charge.size(), '0');
        }
        fields.push_back(charge);
    }
    if (r.SyncTime || r.NoSync) {
        // The sync field's index depends on the type; a shorter list is padded with "0", and in a
        // monophasic report with a charge time the first zero field is replaced.
        size_t field = r.Type == PulseType::Monophasic ? 6 : r.Type == PulseType::Biphasic ? 14 : 16;
        if (fields.size() <= field) fields.resize(field + 1, "0");
        fields[field] = r.NoSync ? std::string("X") : FormatFixed(*r.SyncTime, 0);
    }
    for (const auto& [index, text] : r.FieldText) {
        if (index < 0) continue;
        // Overrides beyond the end pad with empty fields; negative indexes are skipped.
        if (static_cast<size_t>(index) >= fields.size()) fields.resize(index + 1);
        fields[index] = text;
    }
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += fields[i];
    }
    return out;
}

std::string FormatSample(double amperes) {
    // NaN and infinities become 0 and the range is held to ±999, so the loop returns by zero
    // decimals at the latest.
    if (!std::isfinite(amperes)) amperes = 0;
    amperes = std::clamp(amperes, -999.0, 999.0);
    // Two decimals where they fit in six characters, fewer for large currents.
    for (int decimals = 2; decimals >= 0; --decimals) {
        // Examples: 12.5 gives "12.50"; 1.5 gives "1.50", padded to "01.50"; -999 gives "-999.00",
        // too long, then "-999.0".
        std::string text = FormatFixed(amperes, decimals);
        // A negative value that rounds to zero loses its sign: -0.001 gives "00.00".
        if (text == "-0" || text == "-0.0" || text == "-0.00") text.erase(0, 1);
        if (text.size() > 6) continue;
        // Zero-pad on the left to at least five characters, after a minus sign.
        if (text.size() >= 5) return text;
        bool negative = text[0] == '-';
        std::string digits = negative ? text.substr(1) : text;
        return (negative ? "-" : "") + std::string(5 - text.size(), '0') + digits;
    }
    return amperes < 0 ? "-999.0" : "0999.0";
}

std::string FormatWaveform(const std::vector<double>& samples) {
    std::string out;
    // At most six characters and a comma per sample.
    out.reserve(samples.size() * 7);
    for (double s : samples) {
        out += FormatSample(s);
        // The comma also follows the last sample; no samples give an empty text.
        out += ',';
    }
    return out;
}

int SamplesPerMillisecond(const std::string& firmwareVersion) {
    // Character-wise comparison: "1.10" and "10.0" give 50, while "1.02" is a prefix of "1.02A"
    // and gives 250.
    return firmwareVersion.compare("1.02A") >= 0 ? 50 : 250;
}

std::vector<double> GenerateWaveform(const DischargeReport& r, int samplesPerMs) {
    std::vector<double> samples;
    if (samplesPerMs <= 0) return samples;
    const double lead = 0.5;  // ms of baseline before and after the pulse
    auto push = [&](double ms, auto current) {
        // Each segment has at least one sample, and `current` gets the time since the segment
        // started: 0.5 ms at 50 samples/ms is 25 samples; a 5 ms monophasic pulse makes 25 + 250 +
        // 25 = 300 in all.
        int n = std::max(1, static_cast<int>(std::lround(ms * samplesPerMs)));
        for (int i = 0; i < n; ++i) samples.push_back(current(static_cast<double>(i) / samplesPerMs));
    };
    auto zero = [](double) { return 0.0; };
    push(lead, zero);
    if (r.Type == PulseType::Monophasic) {
        // A damped half-sine whose peak is the peak current; it lasts the 10% pulse width.
        double width = std::clamp(r.PulseWidth10 > 0 ? r.PulseWidth10 : 5.0, 0.1, 40.0);
        auto shape = [width](double t) { return std::sin(M_PI * t / width) * std::exp(-t / width); };
        // The shape peaks where tan(pi t / w) = pi, i.e. at t = w * atan(pi) / pi.
        double peakShape = shape(width * std::atan(M_PI) / M_PI);
        // Dividing by the shape's maximum makes the curve's top equal `PeakCurrent`; sampled
        // points may fall just below it.
        push(width, [&](double t) { return r.PeakCurrent * shape(t) / peakShape; });
    } else {
        // Truncated exponentials: each phase starts at its peak and decays to about half.
        for (int phase = 0; phase < 2; ++phase) {
            const Phase& p = phase == 0 ? r.Phase1 : r.Phase2;
            double width = std::clamp(p.PulseWidth > 0 ? p.PulseWidth : 4.0, 0.1, 40.0);
            // The second phase is negative, opposite in polarity to the first.
            double sign = phase == 0 ? 1.0 : -1.0;
            push(width, [&](double t) { return sign * p.PeakCurrent * std::exp(-0.7 * t / width); });
        }
    }
    push(lead, zero);
    return samples;
}

std::string Escaped(std::string_view text) {
    std::string out;
    // Read as unsigned so bytes from 0x80 up pass through unchanged and only ASCII control
    // characters are escaped.
    for (unsigned char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else if (c < 0x20 || c == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        } else out += static_cast<char>(c);
    }
    return out;
}

}  // namespace analyzer_sim
