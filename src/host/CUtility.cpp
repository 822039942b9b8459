/*
 * Turns numbers and Variants into stored texts and gives paths a trailing separator. Floats and
 * doubles share one template, which uses the shortest round-trip form from std::to_chars and
 * handles special values itself.
 */
#include "host/CUtility.h"

#include <charconv>
#include <cmath>

#include "platform/com/ClassTable.h"

namespace tessig {

namespace {
template <class T>
std::string ShortestText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Negative zero also gives "0", never "-0".
    if (value == 0) return "0";  // also -0
    // Fixed notation is used only below 1e15, so 400 bytes is far more than any text these formats
    // can produce.
    char text[400];
    T magnitude = std::fabs(value);
    std::chars_format format =
        (magnitude >= T(1e-5) && magnitude < T(1e15)) ? std::chars_format::fixed : std::chars_format::scientific;
    std::to_chars_result result = std::to_chars(text, text + sizeof text, value, format);
    // If the chosen format fails, the plain shortest form is tried. If that also fails, the text
    // is empty.
    if (result.ec != std::errc()) result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ec == std::errc() ? result.ptr : text);
}
}  // namespace

std::string CUtility::FloatText(float value) { return ShortestText(value); }
std::string CUtility::DoubleText(double value) { return ShortestText(value); }

std::string CUtility::NumberToText(const com::Variant& value) {
    switch (value.Type()) {
        case com::VarType::Single: return FloatText(value.ToSingle());
        case com::VarType::Double: return DoubleText(value.ToDouble());
        case com::VarType::Integer:
        case com::VarType::Long: return std::to_string(value.ToLong());
        // True is stored as "-1", the value a COM Boolean holds for true.
        case com::VarType::Boolean: return value.ToBool() ? "-1" : "0";
        case com::VarType::Empty:
        case com::VarType::Null: return "";
        default: return value.ToString();
    }
}

std::string CUtility::AddPathSeparator(const std::string& path) {
    // "a/" and "a\\" come back unchanged, "a" becomes "a/", and an empty path becomes "/".
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) return path;
    return path + "/";
}

TESSIG_REGISTER_CLASS("Tessig.Utility", CUtility)

}  // namespace tessig
