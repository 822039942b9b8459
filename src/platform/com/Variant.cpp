/*
 * Converts variants between types and reads numbers from text, strictly through TryParseNumber
 * (used by the conversions and IsNumeric) or leniently through Val, which never fails.
 * Whole-number conversions round half to even, and ToInteger narrows the result of ToLong. A
 * conversion that is impossible throws a com::Error through TypeMismatch, and a whole number out
 * of range throws error 6 "Overflow".
 */
#include "platform/com/Variant.h"
#include "platform/com/Text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/com/ErrorNumbers.h"

namespace com {
namespace {

[[noreturn]] void TypeMismatch(const std::string& what) {
    throw Error(errors::eeTypeMismatch, "com", "Type mismatch: " + what);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

bool TryParseNumber(std::string_view text, double& value) {
    text = Trim(text);
    if (text.empty()) return false;
    // One leading '+' is dropped because from_chars accepts only '-'. The whole trimmed text must
    // be consumed and the value finite, so "12abc", "inf" and out-of-range texts give false.
    if (text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Never fails: blanks are skipped, then an optional sign, then digits with at most one point, with
// blanks inside skipped; e.g. "- 1 2.5x" collects "-12.5" and gives -12.5.
double Val(std::string_view text) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    };
    skipBlanks();
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool digits = false, point = false;
    while (i < text.size()) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else if (c == ' ' || c == '\t') {
            // blanks inside a number are skipped
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0.0;
    // An exponent continues the number only when digits follow it.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
        size_t start = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) exponent += text[j++];
        // "3e" stays 3, while "3e2" gives 300.
        if (j > start) number += exponent;
    }
    if (number.front() == '+') number.erase(0, 1);
    double value = 0.0;
    // On an out-of-range text, from_chars leaves value at 0.0, so "1e999" gives 0.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return std::isfinite(value) ? value : 0.0;
}

// nearbyint follows the current floating-point rounding mode; under to-nearest, 2.5 gives 2 and
// 3.5 gives 4.
double RoundHalfEven(double value) {
    return std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
}

// Rounds before the range check, so 2147483647.5 rounds to the even 2147483648 and fails with
// "Overflow", as NaN does.
int32_t ToLongRounded(double value) {
    double rounded = RoundHalfEven(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int32_t>::min() ||
        rounded > std::numeric_limits<int32_t>::max())
        throw Error(6, "com", "Overflow");
    return static_cast<int32_t>(rounded);
}

std::string NumberText(double value) {
    // -0.0 compares equal to 0.0, so it also gives "0" rather than the "-0" that to_chars writes.
    if (value == 0.0) return "0";
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    std::string result(text, ec == std::errc() ? end : text);
    return result;
}

bool Variant::IsNumeric() const {
    switch (Type()) {
        case VarType::Boolean:
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double:
        case VarType::Empty:
            return true;
        case VarType::String: {
            double ignored;
            return TryParseNumber(std::get<std::string>(mValue), ignored);
        }
        default:
            return false;
    }
}

double Variant::ToDouble() const {
    switch (Type()) {
        case VarType::Empty: return 0.0;
        case VarType::Boolean: return std::get<bool>(mValue) ? -1.0 : 0.0;
        case VarType::Integer: return std::get<int16_t>(mValue);
        case VarType::Long: return std::get<int32_t>(mValue);
        case VarType::Single: return std::get<float>(mValue);
        case VarType::Double: return std::get<double>(mValue);
        case VarType::String: {
            const std::string& text = std::get<std::string>(mValue);
            double value;
            // A strict number wins; otherwise "True" or "False", in any case and trimmed, give -1
            // and 0, and any other text fails.
            if (TryParseNumber(text, value)) return value;
            if (EqualsNoCase(Trim(text), "True")) return -1.0;
            if (EqualsNoCase(Trim(text), "False")) return 0.0;
            TypeMismatch("\"" + text + "\" is not a number");
        }
        default: TypeMismatch("not a number");
    }
}

float Variant::ToSingle() const { return static_cast<float>(ToDouble()); }

int32_t Variant::ToLong() const {
    if (Type() == VarType::Long) return std::get<int32_t>(mValue);
    return ToLongRounded(ToDouble());
}

int16_t Variant::ToInteger() const {
    // ToLong's rounding and overflow check come first; 40000 passes ToLong but fails here.
    int32_t value = ToLong();
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        throw Error(6, "com", "Overflow");
    return static_cast<int16_t>(value);
}

bool Variant::ToBool() const {
    if (Type() == VarType::Boolean) return std::get<bool>(mValue);
    // Text is tried as "True"/"False" before the numeric path, so " true " is true, "0" false and
    // "abc" a type mismatch.
    if (Type() == VarType::String) {
        std::string_view text = Trim(std::get<std::string>(mValue));
        if (EqualsNoCase(text, "True")) return true;
        if (EqualsNoCase(text, "False")) return false;
    }
    return ToDouble() != 0.0;
}

std::string Variant::ToString() const {
    switch (Type()) {
        case VarType::Empty: return "";
        case VarType::Null: TypeMismatch("Null has no text");
        case VarType::Boolean: return std::get<bool>(mValue) ? "True" : "False";
        case VarType::Integer: return std::to_string(std::get<int16_t>(mValue));
        case VarType::Long: return std::to_string(std::get<int32_t>(mValue));
        // The float overload of to_chars gives the shortest float form, so 0.1f gives "0.1", not
        // the digits of its widened double.
        case VarType::Single: {
            char text[32];
            auto [end, ec] = std::to_chars(text, text + sizeof text, std::get<float>(mValue));
            return std::string(text, ec == std::errc() ? end : text);
        }
        case VarType::Double: return NumberText(std::get<double>(mValue));
        case VarType::String: return std::get<std::string>(mValue);
        default: TypeMismatch("an object or array has no text");
    }
}

ObjectPtr Variant::ToObject() const {
    if (Type() == VarType::Object) return std::get<ObjectPtr>(mValue);
    if (Type() == VarType::Empty || Type() == VarType::Null) return nullptr;
    TypeMismatch("not an object");
}

const VariantArray& Variant::ToArray() const {
    if (Type() != VarType::Array) TypeMismatch("not an array");
    return std::get<VariantArray>(mValue);
}

}  // namespace com
