/*
 * Compares and lowercases text byte by byte with std::tolower, casting each byte to unsigned char
 * first, since a negative char is outside the range tolower accepts.
 */
#include "platform/com/Text.h"

#include <cctype>

namespace com {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace com
