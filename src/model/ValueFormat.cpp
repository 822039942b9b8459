/*
 * Formats numbers by turning them into decimal digit strings and laying those digits into a mask.
 * ToDecimal rounds a value to its type's significant digits and writes it without exponent or
 * locale. Format rounds to the mask's fraction places, pads and groups the whole part, keeps the
 * outer literals and adds the sign. FormatVariant picks the path by the variant's type, and
 * LocalDecimal swaps in the C locale's separators only on a text IsNumberText accepts.
 */
#include "model/ValueFormat.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace vandrel {
namespace {

// The decimal digits of a number as the platform writes them (no exponent): the digits of the
// whole part, the digits of the fraction and the sign.
struct Decimal {
    bool negative = false;
    std::string whole;     // at least "0"
    std::string fraction;  // may be empty
};

// Example: 98.7f arrives as 98.69999694824219 with 7 digits; the scientific text 9.870000e+01
// reads back as 98.7, whose exponent 1 gives 5 decimals, "98.70000", stripped to whole "98" and
// fraction "7".
Decimal ToDecimal(double value, int significant) {
    Decimal d;
    if (!std::isfinite(value)) value = 0.0;
    // Negative zero has its sign bit set but is shown without a minus.
    d.negative = std::signbit(value) && value != 0.0;
    char buffer[512];
    // Round to the significant digits of the type first, then write without an exponent. The
    // digits never depend on the user's locale: a mask's "." is placed by Format.
    auto scientific = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                    significant - 1);
    double rounded = 0.0;
    std::from_chars(buffer, scientific.ptr, rounded);
    // The exponent decides how many decimals hold the remaining significant digits: 0.0123 with 15
    // digits gets 16, and 1e14 or more gets none.
    int exponent = rounded == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(rounded)));
    int decimals = std::max(0, significant - 1 - exponent);
    auto fixed = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    std::string_view text(buffer, fixed.ec == std::errc() ? fixed.ptr - buffer : 0);
    auto point = text.find('.');
    d.whole = std::string(text.substr(0, point));
    if (point != std::string_view::npos) d.fraction = std::string(text.substr(point + 1));
    while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.pop_back();
    if (d.whole.empty()) d.whole = "0";
    return d;
}

// Rounds the decimal to `places` fraction digits, half away from zero.
void RoundTo(Decimal& d, size_t places) {
    // Only the digit strings are rounded, with the sign added later, which makes it half away from
    // zero; 9.96 to one place drops a 6, so "99" carries to "00" and a leading 1 gives whole "10",
    // fraction "0".
    if (d.fraction.size() <= places) return;
    bool up = d.fraction[places] >= '5';
    d.fraction.resize(places);
    if (!up) return;
    std::string digits = d.whole + d.fraction;
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            break;
        }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
    d.whole = digits.substr(0, digits.size() - places);
    d.fraction = digits.substr(digits.size() - places);
}

// Example with "#,##0.0#" and 1234.567: two fraction places, one required, rounding to 1234.57 and
// grouping give "1,234.57"; 1234.5 pads to "50", drops the unrequired 0 and shows "1,234.5".
std::string Format(Decimal d, const std::string& mask) {
    auto point = mask.find('.');
    std::string wholeMask = mask.substr(0, point);
    std::string fractionMask = point == std::string::npos ? "" : mask.substr(point + 1);

    size_t fractionPlaces = 0, fractionRequired = 0;
    for (size_t i = 0; i < fractionMask.size(); ++i) {
        if (fractionMask[i] == '0') fractionRequired = ++fractionPlaces;
        else if (fractionMask[i] == '#') ++fractionPlaces;
    }
    RoundTo(d, fractionPlaces);

    size_t wholeRequired = 0;
    bool grouping = false;
    for (char c : wholeMask) {
        if (c == '0') ++wholeRequired;
        else if (c == ',') grouping = true;
    }
    std::string whole = d.whole;
    while (whole.size() > 1 && whole.front() == '0') whole.erase(0, 1);
    // A zero whole part is left empty, so "#.00" shows 0.5 as ".50", while "0.00" gets its "0"
    // back by padding.
    if (whole == "0") whole.clear();
    while (whole.size() < wholeRequired) whole.insert(whole.begin(), '0');
    if (grouping) {
        // Commas go in every three digits from the right: "1234567" becomes "1,234,567".
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, ",");
    }

    // Place the digits into the mask: literals before the first placeholder stay in front,
    // literals after the last one behind.
    std::string prefix, suffix;
    size_t firstPlaceholder = wholeMask.find_first_of("0#,");
    size_t lastPlaceholder = wholeMask.find_last_of("0#,");
    if (firstPlaceholder == std::string::npos) {
        prefix = wholeMask;
    } else {
        prefix = wholeMask.substr(0, firstPlaceholder);
        suffix = wholeMask.substr(lastPlaceholder + 1);
    }

    std::string fraction = d.fraction;
    while (fraction.size() < fractionPlaces) fraction += '0';
    while (fraction.size() > fractionRequired && fraction.back() == '0') fraction.pop_back();
    std::string fractionText;
    size_t digit = 0;
    for (char c : fractionMask) {
        if (c == '0' || c == '#') {
            if (digit < fraction.size()) fractionText += fraction[digit];
            ++digit;
        } else {
            fractionText += c;
        }
    }

    std::string text = prefix + whole + suffix;
    if (point != std::string::npos) text += "." + fractionText;
    // No minus on a value that rounds to all zeros: -0.001 with "0.00" shows "0.00".
    bool allZero = (whole + fraction).find_first_not_of("0,") == std::string::npos;
    if (d.negative && !allZero) text.insert(0, "-");
    return text;
}

}  // namespace

// An empty mask is left to com::NumberText; a double keeps 15 significant digits.
std::string FormatNumber(double value, const std::string& mask) {
    if (mask.empty()) return com::NumberText(value);
    return Format(ToDecimal(value, 15), mask);
}

std::string SingleText(float value) {
    if (value == 0.0f || !std::isfinite(value)) return "0";
    // Seven significant digits as "%.7G" writes them, but never with the user's decimal comma.
    char buffer[64];
    // General format with seven digits chooses fixed or exponent form as "%.7G" does: 1.5e-7f
    // gives "1.5e-07", upper-cased below to "1.5E-07".
    auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::general, 7);
    std::string text(buffer, written.ec == std::errc() ? written.ptr : buffer);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string FormatVariant(const com::Variant& value, const std::string& mask) {
    // Single with a mask rounds from seven digits so float noise does not show; Single and Boolean
    // without a mask keep the variant's own text; a String that com::TryParseNumber reads is
    // formatted as that number.
    switch (value.Type()) {
        case com::VarType::Empty:
        case com::VarType::Null:
            return "";
        case com::VarType::Single:
            if (mask.empty()) return value.ToString();
            return Format(ToDecimal(value.ToSingle(), 7), mask);
        case com::VarType::String: {
            double number;
            if (com::TryParseNumber(value.ToString(), number)) return FormatNumber(number, mask);
            return value.ToString();
        }
        case com::VarType::Boolean:
            if (mask.empty()) return value.ToString();
            return FormatNumber(value.ToDouble(), mask);
        case com::VarType::Integer:
        case com::VarType::Long:
        case com::VarType::Double:
            return FormatNumber(value.ToDouble(), mask);
        default:
            return value.ToString();
    }
}

namespace {

// Whether the text is a number as this library writes it: a sign, digits (grouped by ","),
// a "." and digits, an exponent.
bool IsNumberText(const std::string& text) {
    // Accepts "1,250.5", ".5", "1." and "1.5E-07"; rejects "1,2", ",5", "12345,678" and any
    // trailing text such as "5 V".
    size_t i = 0, n = text.size();
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0, sinceGroup = 0;
    bool grouped = false;
    for (; i < n && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && digits > 0)); ++i) {
        if (text[i] == ',') {
            // Groups of three digits: "1,2" is no number of this library's.
            if (grouped && sinceGroup != 3) return false;
            // The first group may hold one to three digits, every later group exactly three.
            if (!grouped && sinceGroup > 3) return false;
            grouped = true;
            sinceGroup = 0;
        } else {
            ++digits;
            ++sinceGroup;
        }
    }
    if (grouped && sinceGroup != 3) return false;
    if (i < n && text[i] == '.') {
        ++i;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
        size_t exponent = 0;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) ++exponent;
        if (exponent == 0) return false;
    }
    return i == n;
}

}  // namespace

std::string LocalDecimal(const std::string& text) {
    // The separators come from the current LC_NUMERIC locale; a missing or empty one falls back to
    // "." or ",".
    const std::lconv* conventions = std::localeconv();
    std::string point = conventions && conventions->decimal_point && *conventions->decimal_point
                            ? conventions->decimal_point
                            : ".";
    std::string group = conventions && conventions->thousands_sep && *conventions->thousands_sep
                            ? conventions->thousands_sep
                            : ",";
    // Each '.' and ',' is replaced in one pass, so the two swap without clashing: with point ','
    // and group '.', "1,250.5" becomes "1.250,5".
    if ((point == "." && group == ",") || !IsNumberText(text)) return text;
    // A locale whose separator is also the other's ("." grouping beside a "," point) swaps them.
    std::string local;
    for (char c : text) {
        if (c == '.') local += point;
        else if (c == ',') local += group;
        else local += c;
    }
    return local;
}

std::string FormatLocal(double value, const std::string& mask) { return LocalDecimal(FormatNumber(value, mask)); }

std::string FormatLocalVariant(const com::Variant& value, const std::string& mask) {
    return LocalDecimal(FormatVariant(value, mask));
}

std::string LocalSingleText(float value) { return LocalDecimal(SingleText(value)); }

}  // namespace vandrel
