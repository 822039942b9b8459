#include "model/MMiscUtils.h"

#include <cmath>
#include <cstdio>

#include "platform/com/Variant.h"

namespace vandrel {
namespace {

// Reads a number written with either decimal separator; false when the text is no number.
bool ReadLocaleNumber(std::string text, double& value) {
    for (char& c : text)
        if (c == ',') c = '.';
    return com::TryParseNumber(text, value);
}

}  // namespace

std::string ToPeriodDecimal(const std::string& sNumber, bool fTwoDigits) {
    if (sNumber.find('.') != std::string::npos) return sNumber;
    std::string whole;
    double value = 0.0;
    if (ReadLocaleNumber(sNumber, value)) {
        double truncated = std::trunc(value);
        char buffer[400];
        // "%.0f" keeps the sign of a negative fraction ("-0,5" has the whole part "-0").
        if (fTwoDigits && !std::signbit(truncated)) std::snprintf(buffer, sizeof buffer, "%02.0f", truncated);
        else if (fTwoDigits) std::snprintf(buffer, sizeof buffer, "-%02.0f", -truncated);
        else std::snprintf(buffer, sizeof buffer, "%.0f", truncated);
        whole = buffer;
    }
    long tail = static_cast<long>(sNumber.size()) - static_cast<long>(whole.size()) - 1;
    return whole + "." + (tail > 0 ? sNumber.substr(sNumber.size() - tail) : std::string());
}

}  // namespace vandrel
