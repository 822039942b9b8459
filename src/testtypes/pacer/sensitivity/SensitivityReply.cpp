/*
 * Reads the threshold from a "PASAUTO" reply by passing the text after its first "=" to
 * ReplyValue.
 */
#include "testtypes/pacer/sensitivity/SensitivityReply.h"

#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {

std::optional<double> ParseSensitivityReply(std::string_view sReply) {
    if (sReply.empty()) return std::nullopt;
    size_t equals = sReply.find('=');
    return ReplyValue(equals == std::string_view::npos ? sReply : sReply.substr(equals + 1));
}

}  // namespace vandrel
