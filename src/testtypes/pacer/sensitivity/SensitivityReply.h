#pragma once
// The analyzer's answer to "PASAUTO": the sensitivity threshold amplitude in millivolts after
// "A=" ("A=1.25\r\n").
#include <optional>
#include <string_view>

namespace vandrel {

// The number after the first "=" (the whole text when there is none); a reply that holds no
// number there ("A=abc", an empty reply) holds no threshold: it was not measured.
std::optional<double> ParseSensitivityReply(std::string_view sReply);

}  // namespace vandrel
