#pragma once
// The automation variant: empty, null, Boolean, 16/32-bit integers, single/double, text,
// object, and arrays of these, with the conversions that the system's code relies on.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/com/Object.h"

namespace com {

struct Null {
    bool operator==(const Null&) const = default;
};

class Variant;
using VariantArray = std::vector<Variant>;

enum class VarType { Empty, Null, Boolean, Integer, Long, Single, Double, String, Object, Array };

class Variant {
public:
    Variant() = default;
    Variant(Null) : mValue(Null{}) {}
    Variant(bool value) : mValue(value) {}
    Variant(int16_t value) : mValue(value) {}
    Variant(int32_t value) : mValue(value) {}
    Variant(float value) : mValue(value) {}
    Variant(double value) : mValue(value) {}
    Variant(const char* value) : mValue(std::string(value)) {}
    Variant(std::string value) : mValue(std::move(value)) {}
    Variant(ObjectPtr value) : mValue(std::move(value)) {}
    template <class T>
    Variant(std::shared_ptr<T> value) : mValue(std::static_pointer_cast<Object>(std::move(value))) {}
    Variant(VariantArray value) : mValue(std::move(value)) {}

    VarType Type() const { return static_cast<VarType>(mValue.index()); }
    bool IsEmpty() const { return Type() == VarType::Empty; }
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsNumeric() const;

    // Conversions as the system's code uses them; a conversion that is impossible raises
    // a type-mismatch com::Error.
    bool ToBool() const;          // numbers: non-zero; text: "True"/"False" in any case, or a number
    int16_t ToInteger() const;    // rounds half to even
    int32_t ToLong() const;       // rounds half to even
    float ToSingle() const;
    double ToDouble() const;
    std::string ToString() const; // numbers in the shortest "." form, Booleans "True"/"False"
    ObjectPtr ToObject() const;
    const VariantArray& ToArray() const;

    template <class I>
    std::shared_ptr<I> As() const {
        return std::dynamic_pointer_cast<I>(ToObject());
    }

    bool operator==(const Variant& other) const = default;

private:
    std::variant<std::monostate, Null, bool, int16_t, int32_t, float, double, std::string, ObjectPtr,
                 VariantArray>
        mValue;
};

// Reads the leading number of a text: blanks are skipped, "." is the decimal separator,
// reading stops at the first character that cannot continue a number; nothing readable is 0.
double Val(std::string_view text);

// Rounds to the nearest whole number, a half going to the even neighbour.
double RoundHalfEven(double value);

// A whole number of a fractional one as the platform converts it (half to even), with
// overflow as a type-mismatch error.
int32_t ToLongRounded(double value);

// Text of a number in the shortest form that reads back to the same number, "." decimals,
// independent of the locale.
std::string NumberText(double value);

// Strict reading of a whole text as a number ("12.5", " -3 "); false when it is not one.
bool TryParseNumber(std::string_view text, double& value);

}  // namespace com
