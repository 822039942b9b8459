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

// Each value is the number that follows its "=" (up to the next blank, comma or line end,
// ReplyValue). A reply without that "=" carries no such value, and one whose text there is no
// finite number ("P=abc", "P=1e999") holds none: that period was not measured.
RefractoryPeriods ParseRefractoryReply(std::string_view sReply);

}  // namespace vandrel
