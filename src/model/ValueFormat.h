#pragma once
// Display formatting of measured values with a mask such as "0", "0.0", "0.00", "0.0#" or
// "00.0": the way the result views, the report rows and the command builders show numbers.
#include <string>

#include "platform/com/Variant.h"

namespace vandrel {

// A number formatted with a mask. '0' is a digit that is always shown, '#' a digit shown only
// when it is significant, '.' the decimal point, ',' in the whole part groups thousands; any
// other character is copied. The last shown digit is rounded half away from zero. An empty
// mask gives the general number format.
std::string FormatNumber(double value, const std::string& mask);

// A variant formatted with a mask: a number (single precision rounds from its own seven
// digits, so 98.7f shows as 98.7) with the mask, a text that reads as a number as that
// number, any other text unchanged, empty or null as empty text.
std::string FormatVariant(const com::Variant& value, const std::string& mask);

// A single-precision number as plain text with up to seven significant digits.
std::string SingleText(float value);

}  // namespace vandrel
