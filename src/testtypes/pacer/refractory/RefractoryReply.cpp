#include "testtypes/pacer/refractory/RefractoryReply.h"

#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {
namespace {

bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The value of the first "<label>=" that stands on its own (not the end of a longer name such
// as "XP="); none when the reply has no such label.
std::optional<double> LabelledValue(std::string_view sReply, char label) {
    for (size_t equals = sReply.find('='); equals != std::string_view::npos; equals = sReply.find('=', equals + 1)) {
        if (equals == 0 || sReply[equals - 1] != label) continue;
        if (equals >= 2 && IsLetterOrDigit(sReply[equals - 2])) continue;
        return ReplyValue(sReply.substr(equals + 1));
    }
    return std::nullopt;
}

}  // namespace

RefractoryPeriods ParseRefractoryReply(std::string_view sReply) {
    // By label, not by position: an analyzer that reports only the sensed period ("S=250") has
    // not measured a paced period of 250 ms.
    return {LabelledValue(sReply, 'P'), LabelledValue(sReply, 'S')};
}

}  // namespace vandrel
