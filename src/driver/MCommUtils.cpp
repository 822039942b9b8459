/*
 * Checks the serial control's status text after an opening and turns each failure into a
 * com::Error numbered by the link's own error constants.
 */
#include "driver/MCommUtils.h"

#include "platform/com/Error.h"
#include "platform/serial/CommControl.h"

namespace vandrel {

void CheckPortStatus(const std::string& sStatus) {
    static const char* source = "TessigVandrelK40VTI.MCommUtils";
    if (sStatus == serial::kConnected) return;
    if (sStatus == serial::kPortUnavailable) throw com::Error(kErrPortUnavailable, source, "Port unavailable");
    if (sStatus == serial::kPortNotFound) throw com::Error(kErrPortNotFound, source, "Port not found");
    // The unexpected text is quoted in the message, so the error shows what the control actually
    // reported.
    throw com::Error(kErrPortStatus, source, "Unexpected port status \"" + sStatus + "\"");
}

}  // namespace vandrel
