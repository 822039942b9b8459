#pragma once
// Judges the serial control's status text after an opening.
#include <string>

namespace vandrel {

// Errors of the link itself; they never leave the link.
constexpr int32_t kErrPortNotFound = 8002;
constexpr int32_t kErrPortUnavailable = 8005;
constexpr int32_t kErrPortStatus = 8020;

// "Connected" passes; "Port unavailable", "Port not found" and any other text raise.
void CheckPortStatus(const std::string& sStatus);

}  // namespace vandrel
