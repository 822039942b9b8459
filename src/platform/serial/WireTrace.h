#pragma once
// Trace of the analyzer's wire: every command written and every reply read, one line each,
// control characters escaped, to stderr when TESSIG_TRACE=1. The first thing anyone asks for
// when a run goes wrong at a bench.
#include <string>
#include <string_view>

namespace serial {

// "\r", "\n", "\t" and "\x1b"-style escapes for control characters; printable text as it is.
std::string EscapeControl(std::string_view text);

bool TraceEnabled();

// Writes "<channel> <direction> <escaped text>" when tracing is on.
void WireTrace(std::string_view channel, std::string_view direction, std::string_view text);

}  // namespace serial
