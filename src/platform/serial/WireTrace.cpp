/*
 * Escapes control characters so that each traced command or reply stays on one line. It writes one
 * stderr line per call while TESSIG_TRACE is exactly "1".
 */
#include "platform/serial/WireTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace serial {

std::string EscapeControl(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (unsigned char c : text) {
        switch (c) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\\': out += "\\\\"; break;
            default:
                // Other control bytes and DEL become \x escapes, such as "\x1b"; bytes from 0x80
                // up pass through unchanged.
                if (c < 0x20 || c == 0x7f) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

bool TraceEnabled() {
    // The variable is read at every call, so tracing can be switched within a run; "true" or "yes"
    // do not turn it on.
    const char* value = std::getenv("TESSIG_TRACE");
    return value && std::strcmp(value, "1") == 0;
}

void WireTrace(std::string_view channel, std::string_view direction, std::string_view text) {
    if (!TraceEnabled()) return;
    std::string line;
    line.append(channel).append(" ").append(direction).append(" ").append(EscapeControl(text)).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace serial
