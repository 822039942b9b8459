/*
 * Builds the library's version string and reads numbers typed in the user's locale.
 */
#include "testtypes/frame/PlugInTexts.h"

#include <clocale>

#include "model/ValueFormat.h"
#include "platform/com/Variant.h"

namespace vandrel {

std::string LibraryVersion() {
    return std::to_string(TESSIG_VERSION_MAJOR) + "." + std::to_string(TESSIG_VERSION_MINOR) + "." +
           std::to_string(TESSIG_VERSION_PATCH);
}

bool ReadLocalNumber(std::string text, double& value) {
    const char* point = std::localeconv()->decimal_point;
    // Turns each locale decimal separator into '.', so "1,5" in a comma locale reads as 1.5.
    if (point && *point && *point != '.')
        for (char& c : text)
            if (c == *point) c = '.';
    return com::TryParseNumber(text, value);
}

}  // namespace vandrel
