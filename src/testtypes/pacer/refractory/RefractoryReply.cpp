#include "testtypes/pacer/refractory/RefractoryReply.h"

#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {

RefractoryPeriods ParseRefractoryReply(std::string_view sReply) {
    // The paced value follows the first "=", the sensed one the next "=" after it.
    size_t position = 0;  // 1-based position of the "=" found last; 0: none
    auto next = [&] {
        size_t found = position < sReply.size() ? sReply.find('=', position) : std::string_view::npos;
        position = found == std::string_view::npos ? 0 : found + 1;
        return ReplyNumber(sReply.substr(position));
    };
    RefractoryPeriods periods;
    periods.Paced = next();
    periods.Sensed = next();
    return periods;
}

}  // namespace vandrel
