#include "testtypes/frame/ReplyFrame.h"

#include <cctype>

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

std::optional<double> ReplyNumber(std::string_view sField) {
    // The characters com::Val takes before a digit: blanks, a sign, a decimal point.
    size_t i = sField.find_first_not_of(" \t\r\n");
    if (i != std::string_view::npos && (sField[i] == '-' || sField[i] == '+')) ++i;
    i = i == std::string_view::npos ? i : sField.find_first_not_of(" \t.", i);
    if (i == std::string_view::npos || !std::isdigit(static_cast<unsigned char>(sField[i]))) return std::nullopt;
    // Only one point may stand before the first digit.
    std::string_view lead = sField.substr(0, i);
    if (lead.find('.') != lead.rfind('.')) return std::nullopt;
    return com::Val(sField);
}

}  // namespace vandrel
