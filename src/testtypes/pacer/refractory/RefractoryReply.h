#pragma once
// The analyzer's answer to "PARAUTO": the paced refractory period after the first "=" and the
// sensed one after the second ("P=180\r\nS=250\r\n"), both in milliseconds.
#include <optional>
#include <string_view>

namespace vandrel {

// A period the reply holds no number for was not measured.
struct RefractoryPeriods {
    std::optional<double> Paced;
    std::optional<double> Sensed;
};

// Each value is the number that follows its "="; without that "=" it is read from the start of
// the text. A text that starts with no number there ("P=abc", an empty reply) holds no value.
RefractoryPeriods ParseRefractoryReply(std::string_view sReply);

}  // namespace vandrel
