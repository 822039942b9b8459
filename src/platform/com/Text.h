#pragma once
// Text comparisons of the platform: keys, names and flag texts compare without regard to
// letter case (ASCII), as the platform's own collections do.
#include <string>
#include <string_view>

namespace com {

bool EqualsNoCase(std::string_view a, std::string_view b);
std::string LowerCase(std::string text);

}  // namespace com
