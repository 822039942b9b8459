#pragma once
// The frame of the analyzer's replies that every run procedure follows: a reply beginning
// with "*" accepts a command, one beginning with "!" reports an error with a numeric code.
// Pure text functions, testable without a port.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/MMiscUtils.h"  // StripLineEnd, SplitFields

namespace vandrel {

// A command is its name alone, or name "=" value without blanks ("DEFLOAD=050").
std::string FrameCommand(std::string_view sName, std::string_view sValue = {});

// The reply accepts the command: it begins with "*". An empty reply is never accepted.
bool IsAcceptedReply(std::string_view sReply);

// The reply reports an error: it begins with "!".
bool IsErrorReply(std::string_view sReply);

// The code of an error reply: the number in the reply's last four characters, read after the
// line end (CR and LF) has been cut off, so that "!ERR 0003\r\n" gives 3. Nothing readable is 0.
int32_t ErrorReplyCode(std::string_view sReply);


// The number a field of a reply starts with, read as com::Val reads it; none when the field
// starts with no number ("abc", "X", empty): then nothing was measured, and the measurement is
// stored without a value (not measured), which fails every limit set on it.
std::optional<double> ReplyNumber(std::string_view sField);

// Codes 0 to 4 of an error reply mean a communication error (every test type knows them).
inline bool IsCommunicationErrorCode(int32_t code) { return code >= 0 && code <= 4; }

}  // namespace vandrel
