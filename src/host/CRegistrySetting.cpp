/*
 * Reads a setting's registry value and sorts it into missing, not a number, out of range or in
 * range, keeping a shortened text of bad values for Damage to put into its message.
 */
#include "host/CRegistrySetting.h"

#include <cmath>

#include "host/HostErrors.h"
#include "host/IRegistry.h"

namespace tessig {

CRegistrySetting::Stored CRegistrySetting::Inspect(IRegistry& key) const {
    com::Variant held;
    try {
        held = key.Value(Name);
    } catch (const com::Error& error) {
        // Only a missing value becomes the empty result (Missing); any other registry failure is
        // rethrown to the caller.
        if (error.Number() == errors::eeRegValueMissing) return {};
        throw;
    }
    double number = 0;
    bool isNumber = held.IsNumeric() ? (number = held.ToDouble(), true) : com::TryParseNumber(held.ToString(), number);
    Stored stored;
    if (isNumber && std::isfinite(number)) {
        // Rounding happens before the range check, so with a Maximum of 10 a stored 10.5 rounds to
        // 10 and counts as in range.
        number = com::RoundHalfEven(number);
        if (number >= Minimum && number <= Maximum) {
            stored.Held = Stored::InRange;
            stored.Value = static_cast<int32_t>(number);
            stored.Whole = held.Type() == com::VarType::Long;
            return stored;
        }
        stored.Held = Stored::OutOfRange;
    } else {
        stored.Held = Stored::NoNumber;
    }
    stored.Shown = held.ToString();
    // A shown value of 50 characters becomes its first 40 followed by "...".
    if (stored.Shown.size() > 40) stored.Shown = stored.Shown.substr(0, 40) + "...";
    return stored;
}

std::string CRegistrySetting::Damage(const Stored& stored, const std::string& keyPath) const {
    return std::string("the value \"") + Name + "\" of the key " + keyPath + " holds \"" + stored.Shown +
           "\", which is not a whole number from " + std::to_string(Minimum) + " to " + std::to_string(Maximum);
}

}  // namespace tessig
