#pragma once
// The driver library's calls into the host and the user interface, in one place: raising and
// reporting errors through the host's error service, the warning box, the instrument service's
// notice that no analyzer answered, and the registry.
#include <cstdint>
#include <string>

#include "platform/com/Error.h"

namespace vandrel {

inline constexpr const char* kDriverSection = "VandrelK40";
inline constexpr const char* kDriverSource = "TessigVandrelK40VTI.CVandrelK40Vti";
inline constexpr const char* kDriverTitle = "tessigVandrelK40vti";
inline constexpr const char* kPlugInId = "VandrelK40";

// Raises eeVTI_Error through the host's error service (section "VandrelK40", severity 1).
[[noreturn]] void RaiseVtiError();
// Inside a catch block: hands the error in hand on through the host's error service.
[[noreturn]] void PassOnError();
// Records an error with the host's error service; the caller goes on.
void ReportError(const com::Error& error, const std::string& source);
// The warning box ("Error #" number CR LF description) for an unexpected error.
void ShowErrorBox(const com::Error& error);
// Tells the host's instrument service that no analyzer answered.
void NotifyNoAnalyzer();

}  // namespace vandrel
