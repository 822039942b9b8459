#pragma once
// The identification time-out "CommTimeOut" (milliseconds) of the plug-in's settings, shared
// by the serial link and the instrument query.
#include <cstdint>

#include "settings/RegistrySettings.h"

namespace vandrel {

// Longest identification time-out that is honoured: a larger setting would let a scan of 256
// ports take hours.
constexpr int32_t kLongestCommTimeOut = kCommTimeOutSetting.Maximum;

// Reads "CommTimeOut" from the plug-in's settings. Returns false (and leaves `value` alone) when
// the key or the value cannot be read, is no number or lies outside the setting's range: the
// plug-in's settings write the default over such a value when they load, and the reader keeps
// its own default meanwhile.
bool ReadCommTimeOut(int32_t& value);

// A time-out of 0 or less means "not set" and gives the default; a huge one is cut to
// kLongestCommTimeOut.
int32_t SaneCommTimeOut(int32_t value, int32_t fallback);

}  // namespace vandrel
