#pragma once
// A whole-number setting that a program keeps as a registry value, declared with the range a
// real installation can need. Reading it checks the value: one outside the range, or no whole
// number at all, is damage of the registry and is refused naming the key, the value and the
// range, as a damaged registry file is, instead of reaching a wait or a loop unbounded.
#include <cstdint>
#include <optional>
#include <string>

namespace tessig {

class IRegistry;

struct CRegistrySetting {
    const char* Name;   // the value's name
    int32_t Minimum;
    int32_t Maximum;
    int32_t Default;    // what is stored when it is missing

    // The value under the open key `keyPath` names: none when the value is missing; a number
    // stored as text is read as that number (a fraction rounded, a half to the even neighbour).
    // A value that is no number or lies outside the range is errors::eeRegStore.
    std::optional<int32_t> Read(IRegistry& key, const std::string& keyPath) const;
    bool Allows(int32_t value) const { return value >= Minimum && value <= Maximum; }
};

}  // namespace tessig
