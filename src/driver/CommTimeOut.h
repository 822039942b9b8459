#pragma once
// The identification time-out "CommTimeOut" (milliseconds) of the plug-in's settings, shared
// by the serial link and the instrument query.
#include <cstdint>

#include "plugin/RegistrySettings.h"

namespace vandrel {

// Longest identification time-out that is honoured: a larger setting would let a scan of 256
// ports take hours.
constexpr int32_t kLongestCommTimeOut = kCommTimeOutSetting.Maximum;

// Reads "CommTimeOut" under the plug-in's settings key through the host's registry utility.
// Returns false (and leaves `value` alone) when the key or the value cannot be read, and when
// the value lies outside the setting's range: that damage is reported when the plug-in loads
// its settings, and the reader keeps its default.
bool ReadCommTimeOut(int32_t& value);

// A time-out of 0 or less means "not set" and gives the default; a huge one is cut to
// kLongestCommTimeOut.
int32_t SaneCommTimeOut(int32_t value, int32_t fallback);

}  // namespace vandrel
