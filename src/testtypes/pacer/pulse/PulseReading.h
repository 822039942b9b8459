#pragma once
// The analyzer's live reading of the pacemaker's pulses, as "PAREADY" streams it: one line of
// comma-separated fields, rate (pulses per minute), pulse width (ms), pulse energy (µJ) and
// amplitude (mA), written in fixed widths so that a whole reading with its line end is exactly
// 30 characters ("0060.0,000.50,00125.0,0070.0\r\n").
#include <optional>
#include <string>

namespace vandrel {

struct PulseReading {
    double Rate = 0;       // ppm
    double Amplitude = 0;  // mA
    double Width = 0;      // ms
    double Energy = 0;     // mJ (the analyzer sends µJ)
};

// The length of one reading with its line end; a shorter text is no whole reading.
inline constexpr size_t kPulseReadingLength = 30;

// Reads one reading from what the port delivered. The text is cut to its first 30 characters
// (the cut is written back, as the result keeps what it judged); the values count only when
// the cut holds four fields and a carriage return. A field that starts with no number reads 0.
std::optional<PulseReading> ParsePulseReading(std::string& sResultData);

}  // namespace vandrel
