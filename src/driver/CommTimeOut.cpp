/*
 * Reads the stored identification time-out and bounds any value the caller holds, so a missing or
 * unusable setting never replaces the caller's own default.
 */
#include "driver/CommTimeOut.h"

#include <algorithm>

namespace vandrel {

bool ReadCommTimeOut(int32_t& value) {
    try {
        auto stored = ReadRegistrySetting(kCommTimeOutSetting);
        if (stored.Held != tessig::CRegistrySetting::Stored::InRange) return false;
        value = stored.Value;
        return true;
    } catch (const com::Error&) {
        return false;  // the registry unreadable: the reader keeps its default
    }
}

int32_t SaneCommTimeOut(int32_t value, int32_t fallback) {
    if (value <= 0) return fallback;
    // A positive value within the maximum passes unchanged, so only zero or negative values reach
    // the fallback.
    return std::min(value, kLongestCommTimeOut);
}

}  // namespace vandrel
