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

// ---- Numbers as the user reads them ----
// Every number shown to a person (configuration rows, result values and limits, the guide's
// views) goes through these, so that all follow the user's locale alike. Never for the wire or
// a stored document, which stay locale-independent.

// A number text of the functions above ("1.25", "-1,250.5", "1.5E-07") with the user's decimal
// separator (and, where the locale has one, its thousands separator). A text that is not such a
// number ("NO SYNC", "Pass") comes back unchanged.
std::string LocalDecimal(const std::string& text);
// FormatNumber in the user's locale ("0.00" gives "0,50" where the separator is a comma).
std::string FormatLocal(double value, const std::string& mask);
// FormatVariant in the user's locale.
std::string FormatLocalVariant(const com::Variant& value, const std::string& mask);
// SingleText in the user's locale.
std::string LocalSingleText(float value);

}  // namespace vandrel
