#include "driver/CommTimeOut.h"

#include <algorithm>

#include "driver/DriverHost.h"

namespace vandrel {

bool ReadCommTimeOut(int32_t& value) {
    return ReadMachineValue("Software\\Marrick\\tessig\\VANDRELK40", "CommTimeOut", value);
}

int32_t SaneCommTimeOut(int32_t value, int32_t fallback) {
    if (value <= 0) return fallback;
    return std::min(value, kLongestCommTimeOut);
}

}  // namespace vandrel
