/*
 * Builds com::Error with the description also as what(), and writes numbers as eight upper-case
 * hex digits: 0x80040154 gives "0x80040154".
 */
#include "platform/com/Error.h"

#include <cstdio>

namespace com {

Error::Error(int32_t number, std::string source, std::string description)
    : std::runtime_error(description), mNumber(number), mSource(std::move(source)),
      mDescription(std::move(description)) {}

std::string HexNumber(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(number));
    return text;
}

}  // namespace com
