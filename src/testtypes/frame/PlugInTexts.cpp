#include "testtypes/frame/PlugInTexts.h"

#include <clocale>

#include "model/ValueFormat.h"
#include "platform/com/Variant.h"

namespace vandrel {

std::string LibraryVersion() {
    return std::to_string(TESSIG_VERSION_MAJOR) + "." + std::to_string(TESSIG_VERSION_MINOR) + "." +
           std::to_string(TESSIG_VERSION_PATCH);
}

std::string FormatLocal(double value, const std::string& mask) {
    std::string text = FormatNumber(value, mask);
    const char* point = std::localeconv()->decimal_point;
    if (point && *point && std::string(point) != ".")
        for (size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1)) text.replace(at, 1, point);
    return text;
}

bool ReadLocalNumber(std::string text, double& value) {
    const char* point = std::localeconv()->decimal_point;
    if (point && *point && *point != '.')
        for (char& c : text)
            if (c == *point) c = '.';
    return com::TryParseNumber(text, value);
}

}  // namespace vandrel
