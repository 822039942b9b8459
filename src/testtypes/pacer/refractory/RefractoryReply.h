#pragma once
// The analyzer's answer to "PARAUTO": the paced refractory period on its "P=" line and the
// sensed one on its "S=" line ("P=180\r\nS=250\r\n"), both in milliseconds.
#include <optional>
#include <string_view>

namespace vandrel {

// A period the reply holds no number for was not measured.
struct RefractoryPeriods {
    std::optional<double> Paced;
    std::optional<double> Sensed;
};

// Each period is read by its label: the paced one after "P=", the sensed one after "S=", where
// the label starts the reply or follows a line end, blank or other separator, in either order.
// The value is the number after the "=" (up to the next blank, comma or line end, ReplyValue).
// A reply without a label carries no such period, and one whose text there is no finite number
// ("P=abc", "P=1e999") holds none: that period was not measured. Another label's value
// ("X=180") never stands in for a missing one.
RefractoryPeriods ParseRefractoryReply(std::string_view sReply);

}  // namespace vandrel
