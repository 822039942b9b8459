#include "testtypes/pacer/refractory/RefractoryReply.h"

#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {

RefractoryPeriods ParseRefractoryReply(std::string_view sReply) {
    // The paced value follows the first "=", the sensed one the next "=" after it. A reply
    // without its "=" does not carry that value: it was not measured (a bare number, such as
    // the reply of another command, is not a period, let alone both).
    RefractoryPeriods periods;
    size_t paced = sReply.find('=');
    if (paced == std::string_view::npos) return periods;
    periods.Paced = ReplyValue(sReply.substr(paced + 1));
    size_t sensed = sReply.find('=', paced + 1);
    if (sensed != std::string_view::npos) periods.Sensed = ReplyValue(sReply.substr(sensed + 1));
    return periods;
}

}  // namespace vandrel
