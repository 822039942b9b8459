#pragma once
// Names of parameterised cases whose parameter is a text the system reads (a command, a stored
// value): the text spelled in letters, digits and "_", the marks that tell texts apart spelled
// out ("1.0" is "1dot0", "1,0" is "1_0"), so that each case is listed by what it sends.
#include <cctype>
#include <string>
#include <string_view>

inline std::string TextCaseName(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else if (c == '.') name += "dot";
        else if (c == '+') name += "plus";
        else if (c == '-') name += "minus";
        else if (c == '%') name += "pct";
        else name += '_';
    }
    return name;
}
