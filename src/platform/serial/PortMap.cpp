/*
 * Maps serial port numbers to device paths, either from the TESSIG_SERIAL_PORTS text or from the
 * machine's sorted device list. ReadEntries splits a mapping text and judges each entry once.
 * ParsePortMap keeps the good entries and PortMapFaults reports the rest, so the two agree on what
 * a fault is. The device list is cached for both look-ups.
 */
#include "platform/serial/PortMap.h"

#include <libserialport.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace serial {

namespace {

// Only spaces and tabs are trimmed; a newline or other whitespace stays part of the text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The machine's serial devices in name order. Listing walks sysfs, which is far too slow to
// repeat for each of 256 ports of a scan, so the list is kept for a moment.
const std::vector<std::string>& ListedDevices() {
    static std::vector<std::string> devices;
    static std::chrono::steady_clock::time_point listedAt{};
    static bool listed = false;
    auto now = std::chrono::steady_clock::now();
    // A list younger than two seconds is returned as it is; an older one is built again from
    // scratch.
    if (listed && now - listedAt < std::chrono::seconds(2)) return devices;
    devices.clear();
    sp_port** ports = nullptr;
    // When listing fails, the list stays empty, and that empty list is kept for two seconds like
    // any other.
    if (sp_list_ports(&ports) == SP_OK && ports) {
        for (int i = 0; ports[i]; ++i)
            if (const char* name = sp_get_port_name(ports[i])) devices.emplace_back(name);
        sp_free_port_list(ports);
    }
    // Sorting puts the ports in name order whatever order libserialport lists them in. The order
    // is by bytes, so "/dev/ttyS10" comes before "/dev/ttyS2".
    std::sort(devices.begin(), devices.end());
    listed = true;
    listedAt = now;
    return devices;
}

}  // namespace

namespace {

// The serial control's port numbers.
constexpr int32_t kFirstPort = 1;
constexpr int32_t kLastPort = 256;

// One entry of a mapping text, read; Why is empty when it maps a port.
struct MapEntry {
    // Text and Device view the text passed to ReadEntries and are valid only while that text
    // lives.
    std::string_view Text;
    int32_t Port = 0;
    std::string_view Device;
    std::string Why;
};

// The entries of a mapping text in their order, blank ones left out.
std::vector<MapEntry> ReadEntries(std::string_view text) {
    std::vector<MapEntry> entries;
    while (!text.empty()) {
        size_t end = text.find(';');
        MapEntry entry;
        entry.Text = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (entry.Text.empty()) continue;
        size_t eq = entry.Text.find('=');
        if (eq == std::string_view::npos) {
            entry.Why = "it has no \"=\" between the port and the device";
            entries.push_back(entry);
            continue;
        }
        std::string_view number = Trim(entry.Text.substr(0, eq));
        entry.Device = Trim(entry.Text.substr(eq + 1));
        // The number must fill its whole text. "1x" stops short and "+1" is not read by
        // from_chars, so both fail; "0" fails the range check.
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), entry.Port);
        if (ec != std::errc{} || ptr != number.data() + number.size() || entry.Port < kFirstPort ||
            entry.Port > kLastPort)
            entry.Why = "\"" + std::string(number) + "\" is no port number from " + std::to_string(kFirstPort) +
                        " to " + std::to_string(kLastPort);
        else if (entry.Device.empty())
            entry.Why = "port " + std::to_string(entry.Port) + " is given no device";
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace

std::map<int32_t, std::string> ParsePortMap(std::string_view text) {
    std::map<int32_t, std::string> map;
    for (const MapEntry& entry : ReadEntries(text))
        if (entry.Why.empty()) map[entry.Port] = std::string(entry.Device);
    return map;
}

std::vector<PortMapFault> PortMapFaults(std::string_view text) {
    std::vector<PortMapFault> faults;
    std::map<int32_t, std::string_view> mapped;
    for (const MapEntry& entry : ReadEntries(text)) {
        std::string why = entry.Why;
        if (why.empty()) {
            // emplace keeps the first device, so in "1=/dev/a;1=/dev/b" the second entry is the
            // fault: "port 1 is mapped already (to /dev/a)".
            auto [earlier, first] = mapped.emplace(entry.Port, entry.Device);
            if (!first)
                why = "port " + std::to_string(entry.Port) + " is mapped already (to " + std::string(earlier->second) +
                      ")";
        }
        if (!why.empty()) faults.push_back({std::string(entry.Text), why});
    }
    return faults;
}

namespace {

// Linux numbers the far sides of its pseudo-terminals with these major device numbers: the
// Unix 98 ones (/dev/pts/N) and the old BSD ones (/dev/ttyp0).
constexpr unsigned kUnix98PtySlaveMajorFirst = 136;
constexpr unsigned kUnix98PtySlaveMajorLast = 143;
constexpr unsigned kBsdPtySlaveMajor = 3;

bool IsPseudoTerminalDevice(const struct stat& info) {
    if (!S_ISCHR(info.st_mode)) return false;
    unsigned number = major(info.st_rdev);
    return (number >= kUnix98PtySlaveMajorFirst && number <= kUnix98PtySlaveMajorLast) || number == kBsdPtySlaveMajor;
}

}  // namespace

bool IsPseudoTerminal(const std::string& device) {
    struct stat info {};
    // An empty path, or one that stat cannot read, counts as no pseudo-terminal.
    return !device.empty() && ::stat(device.c_str(), &info) == 0 && IsPseudoTerminalDevice(info);
}

bool IsPseudoTerminal(int fd) {
    struct stat info {};
    return fd >= 0 && ::fstat(fd, &info) == 0 && IsPseudoTerminalDevice(info);
}

std::map<int32_t, std::string> PortDevices() {
    // A set variable replaces the listing entirely, even when it is empty: an empty mapping gives
    // no ports at all.
    if (const char* mapping = std::getenv("TESSIG_SERIAL_PORTS")) return ParsePortMap(mapping);
    std::map<int32_t, std::string> ports;
    const auto& devices = ListedDevices();
    // Position i in the sorted list is port i + 1, so the first device is port 1.
    for (size_t i = 0; i < devices.size(); ++i) ports[static_cast<int32_t>(i + 1)] = devices[i];
    return ports;
}

std::string DeviceForPort(int32_t port) {
    if (port <= 0) return {};
    if (const char* mapping = std::getenv("TESSIG_SERIAL_PORTS")) {
        auto map = ParsePortMap(mapping);
        auto it = map.find(port);
        return it == map.end() ? std::string{} : it->second;
    }
    const auto& devices = ListedDevices();
    // A port past the end of the list has no device; port 1 is index 0.
    if (static_cast<size_t>(port) > devices.size()) return {};
    return devices[static_cast<size_t>(port) - 1];
}

}  // namespace serial
