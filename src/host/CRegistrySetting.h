#pragma once
// A whole-number setting that a program keeps as a registry value, declared with the range a
// real installation can need. Its readers tell apart what the registry holds: nothing, a text
// that is no number, a number outside the range, or a value in range; each reader then uses the
// value, its default or its own fallback, so that no value reaches a wait or a loop unbounded.
#include <cstdint>
#include <string>

namespace tessig {

class IRegistry;

struct CRegistrySetting {
    const char* Name;   // the value's name
    int32_t Minimum;
    int32_t Maximum;
    int32_t Default;    // what is stored when it is missing

    // What the registry holds for the setting.
    struct Stored {
        enum Kind { Missing, NoNumber, OutOfRange, InRange };
        Kind Held = Missing;
        int32_t Value = 0;   // InRange: the value (a number stored as text read as that number,
                             // a fraction rounded, a half to the even neighbour)
        bool Whole = false;  // InRange: held as a 32-bit whole number, as a writer stores it
        std::string Shown;   // NoNumber, OutOfRange: the stored value as text, cut to 40 characters
    };

    // The value under the open key. Only the registry's own failures (its store unreadable) are
    // thrown; whatever the value holds is told by the result.
    Stored Inspect(IRegistry& key) const;
    // "the value "Name" of the key <keyPath> holds "…", which is not a whole number from … to …"
    std::string Damage(const Stored& stored, const std::string& keyPath) const;
};

}  // namespace tessig
