/*
 * Parses the analyzer's live pulse readings. ParsePulseReading cuts the delivered text to one
 * reading, splits it at commas and converts the fields. PassOverErrorLines runs first on each
 * delivery, so an error line does not take a reading's place.
 */
#include "testtypes/pacer/pulse/PulseReading.h"

#include <vector>

#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {

std::optional<PulseReading> ParsePulseReading(std::string& sResultData) {
    if (sResultData.size() < kPulseReadingLength) return std::nullopt;
    // The cut is written back, so the caller keeps only the judged 30 characters.
    sResultData.resize(kPulseReadingLength);
    // A reading counts only with its line end: without it the line may still be arriving.
    if (sResultData.find('\r') == std::string::npos) return std::nullopt;
    std::vector<std::string_view> fields;
    std::string_view rest(sResultData);
    // The text is split at every comma, and the rest after the last comma becomes the final field.
    for (size_t comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
        fields.push_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    fields.push_back(rest);
    // Extra fields beyond four are ignored.
    if (fields.size() < 4) return std::nullopt;
    PulseReading reading;
    reading.Rate = ReplyNumber(fields[0]);
    reading.Width = ReplyNumber(fields[1]);
    reading.Energy = ReplyNumber(fields[2]);
    // Energy arrives in µJ, so 125.0 becomes 0.125 mJ.
    if (reading.Energy) *reading.Energy /= 1000;
    reading.Amplitude = ReplyNumber(fields[3]);
    if (!reading.Rate && !reading.Width && !reading.Energy && !reading.Amplitude) return std::nullopt;
    return reading;
}

void PassOverErrorLines(std::string& sDelivered) {
    size_t start = 0;
    // After an erase, start stays put, because the following line now begins there. A final line
    // with no '\n' is erased to the end.
    while (start < sDelivered.size()) {
        size_t end = sDelivered.find('\n', start);
        end = end == std::string::npos ? sDelivered.size() : end + 1;
        if (sDelivered[start] == '!')
            sDelivered.erase(start, end - start);
        else
            start = end;
    }
}

}  // namespace vandrel
