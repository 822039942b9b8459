#include "driver/CommTimeOut.h"

#include <algorithm>

#include "host/IRegistry.h"
#include "host/Services.h"

namespace vandrel {

bool ReadCommTimeOut(int32_t& value) {
    static const std::string kKey = "Software\\Marrick\\tessig\\VANDRELK40";
    try {
        auto registry = tessig::CreateRegistry();
        if (!registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, kKey)) return false;
        auto read = kCommTimeOutSetting.Read(*registry, "HKEY_LOCAL_MACHINE\\" + kKey);
        if (!read) return false;
        value = *read;
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

int32_t SaneCommTimeOut(int32_t value, int32_t fallback) {
    if (value <= 0) return fallback;
    return std::min(value, kLongestCommTimeOut);
}

}  // namespace vandrel
