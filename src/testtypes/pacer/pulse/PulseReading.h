#pragma once
// The analyzer's live reading of the pacemaker's pulses, as "PAREADY" streams it: one line of
// comma-separated fields, rate (pulses per minute), pulse width (ms), pulse energy (µJ) and
// amplitude (mA), written in fixed widths so that a whole reading with its line end is exactly
// 30 characters ("0060.0,000.50,00125.0,0070.0\r\n").
#include <optional>
#include <string>

namespace vandrel {

// A field that is no finite number holds no value: that value was not measured.
struct PulseReading {
    std::optional<double> Rate;       // ppm
    std::optional<double> Amplitude;  // mA
    std::optional<double> Width;      // ms
    std::optional<double> Energy;     // mJ (the analyzer sends µJ)
};

// The length of one reading with its line end; a shorter text is no whole reading.
inline constexpr size_t kPulseReadingLength = 30;

// Reads one reading from what the port delivered. The text is cut to its first 30 characters
// (the cut is written back, as the result keeps what it judged); the values count only when
// the cut holds four fields and a carriage return, and at least one of them holds a number (a
// line of no numbers, such as an error line "!0003", is no reading).
std::optional<PulseReading> ParsePulseReading(std::string& sResultData);

// Removes the analyzer's error lines ("!0003" and its line end) from what the port delivered
// during the live phase, so that the readings around them are read as they stand.
void PassOverErrorLines(std::string& sDelivered);

}  // namespace vandrel
