#pragma once
// Which device stands behind a serial port number. TESSIG_SERIAL_PORTS ("1=/dev/ttyUSB0;7=/dev/pts/4")
// maps numbers to devices and is read afresh at every look-up, so a test can remap between
// openings; without it, the machine's serial devices sorted by name are ports 1, 2, ...
#include <cstdint>
#include <string>
#include <string_view>
#include <map>
#include <vector>

namespace serial {

// Parses a mapping text; entries that cannot be read are skipped, and a port mapped twice
// keeps its last device.
std::map<int32_t, std::string> ParsePortMap(std::string_view text);

// An entry of a mapping text that maps no port ("1:/dev/ttyS9", "0=/dev/x", "1="), and why in
// words; a port mapped twice is named at its second entry.
struct PortMapFault {
    std::string Entry;
    std::string Why;
};
// The entries that ParsePortMap skips or overrules, in their order, for a caller that tells
// the user before using the map. Blank entries (";;", a closing ";") are none.
std::vector<PortMapFault> PortMapFaults(std::string_view text);

// The device of a port number, or empty when no device stands behind it.
std::string DeviceForPort(int32_t port);

// Every port number that has a device behind it, with the device.
std::map<int32_t, std::string> PortDevices();

// Whether the device (a path, or an open descriptor) is the far side of a pseudo-terminal, as
// the analyzer simulator answers on, rather than a serial device that may hold a real analyzer.
// A path that does not lead to a character device is no pseudo-terminal.
bool IsPseudoTerminal(const std::string& device);
bool IsPseudoTerminal(int fd);

}  // namespace serial
