#include "testtypes/frame/ReplyFrame.h"

#include <charconv>
#include <cmath>

#include "platform/com/Variant.h"

namespace vandrel {

std::string FrameCommand(std::string_view sName, std::string_view sValue) {
    std::string command(sName);
    if (!sValue.empty()) {
        command += '=';
        command += sValue;
    }
    return command;
}

bool IsAcceptedReply(std::string_view sReply) { return !sReply.empty() && sReply.front() == '*'; }

bool IsErrorReply(std::string_view sReply) { return !sReply.empty() && sReply.front() == '!'; }

int32_t ErrorReplyCode(std::string_view sReply) {
    // The code stands in the last four characters of the line; the line end must not count
    // among them, or "!0003\r\n" would read as "03\r\n".
    std::string_view line = StripLineEnd(sReply);
    std::string_view tail = line.size() > 4 ? line.substr(line.size() - 4) : line;
    double code = com::Val(tail);
    if (code < -2147483648.0 || code > 2147483647.0) return 0;
    return static_cast<int32_t>(code);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A sign, digits with at most one decimal point (at least one digit), and an exponent with
// digits: the numbers the analyzer writes. Words such as "inf" and "nan" are none of them.
bool IsDecimalNumber(std::string_view text) {
    size_t i = 0, n = text.size(), digits = 0;
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    for (; i < n && IsDigit(text[i]); ++i) ++digits;
    if (i < n && text[i] == '.')
        for (++i; i < n && IsDigit(text[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
        size_t exponent = 0;
        for (; i < n && IsDigit(text[i]); ++i) ++exponent;
        if (exponent == 0) return false;
    }
    return i == n;
}

}  // namespace

std::optional<double> ReplyNumber(std::string_view sField, size_t width) {
    std::string_view text = StripLineEnd(sField);
    if (width != 0 && text.size() > width) return std::nullopt;
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (!IsDecimalNumber(text)) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    // A number beyond the range of a double (or too small for one) is out of range here, not
    // an infinite value or a 0: it was not measured.
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> ReplyValue(std::string_view sText) {
    size_t start = sText.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::nullopt;
    sText.remove_prefix(start);
    return ReplyNumber(sText.substr(0, sText.find_first_of(" \t,;=\r\n")));
}

}  // namespace vandrel
