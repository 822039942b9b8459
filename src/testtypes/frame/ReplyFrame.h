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


// The value a field of a reply measured: the field's text, apart from the blanks and the line
// end around it, is a decimal number ("150.2", "-3", ".5", "2.5E3") of finite value, written in
// at most `width` characters where the analyzer writes the field in a fixed width (0: any
// width). Anything else measured nothing ("", "X", "abc", "12ab", "1e999", 400 digits, "inf",
// "nan"): none, never a 0 standing in for it; the measurement is then stored without a value
// (not measured), which fails its result whatever the limits.
std::optional<double> ReplyNumber(std::string_view sField, size_t width = 0);

// The value that a reply of the form "A=1.25" gives in `sText` (the text after its "="): the
// characters up to the next blank, comma, semicolon, "=" or line end (blanks before them
// skipped), read by ReplyNumber. "1.25\r\n", "180 S=250" and "250;P=180" give 1.25, 180 and
// 250; "abc", "12ab" and "" none.
std::optional<double> ReplyValue(std::string_view sText);

// Codes 0 to 4 of an error reply mean a communication error (every test type knows them).
inline bool IsCommunicationErrorCode(int32_t code) { return code >= 0 && code <= 4; }

}  // namespace vandrel
