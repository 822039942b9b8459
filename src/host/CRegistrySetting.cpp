#include "host/CRegistrySetting.h"

#include <cmath>

#include "host/CRegistry.h"
#include "host/HostErrors.h"
#include "host/IRegistry.h"

namespace tessig {

std::optional<int32_t> CRegistrySetting::Read(IRegistry& key, const std::string& keyPath) const {
    com::Variant held;
    try {
        held = key.Value(Name);
    } catch (const com::Error& error) {
        if (error.Number() == errors::eeRegValueMissing) return std::nullopt;
        throw;
    }
    double number = 0;
    bool isNumber = held.IsNumeric() ? (number = held.ToDouble(), true) : com::TryParseNumber(held.ToString(), number);
    if (isNumber && std::isfinite(number)) {
        number = com::RoundHalfEven(number);
        if (number >= Minimum && number <= Maximum) return static_cast<int32_t>(number);
    }
    std::string shown = held.ToString();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    throw com::Error(errors::eeRegStore, "Tessig.Registry",
                     "The registry file " + CRegistry::StorePath() + " is damaged: the value \"" + Name + "\" of the key " +
                         keyPath + " holds \"" + shown + "\", which is not a whole number from " +
                         std::to_string(Minimum) + " to " + std::to_string(Maximum));
}

}  // namespace tessig
