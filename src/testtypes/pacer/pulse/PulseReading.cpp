#include "testtypes/pacer/pulse/PulseReading.h"

#include <vector>

#include "platform/com/Variant.h"

namespace vandrel {

std::optional<PulseReading> ParsePulseReading(std::string& sResultData) {
    if (sResultData.size() < kPulseReadingLength) return std::nullopt;
    sResultData.resize(kPulseReadingLength);
    // A reading counts only with its line end: without it the line may still be arriving.
    if (sResultData.find('\r') == std::string::npos) return std::nullopt;
    std::vector<std::string_view> fields;
    std::string_view rest(sResultData);
    for (size_t comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
        fields.push_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    fields.push_back(rest);
    if (fields.size() < 4) return std::nullopt;
    PulseReading reading;
    reading.Rate = com::Val(fields[0]);
    reading.Width = com::Val(fields[1]);
    reading.Energy = com::Val(fields[2]) / 1000;
    reading.Amplitude = com::Val(fields[3]);
    return reading;
}

}  // namespace vandrel
