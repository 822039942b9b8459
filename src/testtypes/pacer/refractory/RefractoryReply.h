#pragma once
// The analyzer's answer to "PARAUTO": the paced refractory period after the first "=" and the
// sensed one after the second ("P=180\r\nS=250\r\n"), both in milliseconds.
#include <string_view>

namespace vandrel {

struct RefractoryPeriods {
    double Paced = 0;
    double Sensed = 0;
};

// Each value is the number that follows its "="; without that "=" it is read from the start of
// the text, and a text that starts with no number reads 0.
RefractoryPeriods ParseRefractoryReply(std::string_view sReply);

}  // namespace vandrel
