#pragma once
// The analyzer's answer to "PASAUTO": the sensitivity threshold amplitude in millivolts after
// "A=" ("A=1.25\r\n").
#include <optional>
#include <string_view>

namespace vandrel {

// The number after the first "=" (from the start of the text when there is none), up to the
// next blank, comma or line end (ReplyValue); a reply that holds no finite number there
// ("A=abc", "A=1e999", an empty reply) holds no threshold: it was not measured.
std::optional<double> ParseSensitivityReply(std::string_view sReply);

}  // namespace vandrel
