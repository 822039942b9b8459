#include "tessig-run/SimulatorPort.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "analyzer-sim/Options.h"
#include "analyzer-sim/Simulator.h"
#include "platform/serial/CommControl.h"
#include "platform/serial/PortMap.h"
#include "tessig-run/Commands.h"

namespace tessig_run {

SimulatorPort::SimulatorPort(const std::string& model, int32_t testId, const std::vector<std::string>& options)
    : mSimulator(std::make_unique<analyzer_sim::Simulator>()) {
    analyzer_sim::AnalyzerModel kind;
    if (!analyzer_sim::ParseModel(model, kind)) throw CommandError(exitUsage, "unknown simulator model \"" + model + "\"");
    mSimulator->SetModel(kind);
    analyzer_sim::ApplyTestProfile(*mSimulator, testId);
    for (const std::string& option : options) {
        std::string error;
        if (!analyzer_sim::ApplyOption(*mSimulator, option, error))
            throw CommandError(exitUsage, "--sim-option " + option + ": " + error);
    }
    std::string device;
    try {
        device = mSimulator->StartPty();
    } catch (const std::exception& e) {
        throw CommandError(exitError, std::string("cannot start the analyzer simulator: ") + e.what());
    }
    // The simulator is the only analyzer the run can find: port 1, and no wireless link.
    setenv("TESSIG_SERIAL_PORTS", ("1=" + device).c_str(), 1);
    unsetenv("TESSIG_CONNECTOR");
}

SimulatorPort::~SimulatorPort() { mSimulator->Stop(); }

void MapOnlyPort(int32_t port, bool simulatorOffered) {
    std::string device = serial::DeviceForPort(port);
    if (device.empty()) {
        std::string number = std::to_string(port);
        // The way out that the command takes: perform has a simulator of its own, a query asks
        // a device only (the simulator on a pseudo-terminal prints one to map).
        throw CommandError(exitNoAnalyzer, "no serial device stands behind port " + number +
                                               ": map one with TESSIG_SERIAL_PORTS=\"" + number +
                                               "=/dev/ttyUSB0\" (the analyzer's device)" +
                                               (simulatorOffered ? ", or use --simulator"
                                                                 : "; `analyzer-sim --pty` prints a simulator's "
                                                                   "device to map"));
    }
    setenv("TESSIG_SERIAL_PORTS", (std::to_string(port) + "=" + device).c_str(), 1);
    unsetenv("TESSIG_CONNECTOR");
}

void RequireWellFormedPortMap() {
    const char* mapping = std::getenv("TESSIG_SERIAL_PORTS");
    if (!mapping) return;
    auto faults = serial::PortMapFaults(mapping);
    if (faults.empty()) return;
    std::string text = "TESSIG_SERIAL_PORTS: ";
    for (size_t i = 0; i < faults.size(); ++i)
        text += (i ? "; the entry \"" : "the entry \"") + faults[i].Entry + "\" cannot be used: " + faults[i].Why;
    throw CommandError(exitUsage, text + "; write PORT=DEVICE entries, a port from 1 to 256, separated by \";\" "
                                         "(\"1=/dev/ttyUSB0;7=/dev/pts/4\")");
}

namespace {

// The first device the run may open that is no pseudo-terminal ("/dev/ttyUSB0 of port 3"), or
// empty when every one is.
std::string FirstSerialDevice(int32_t port) {
    std::map<int32_t, std::string> devices;
    if (port > 0) devices[port] = serial::DeviceForPort(port);
    else devices = serial::PortDevices();
    for (const auto& [number, device] : devices)
        if (!device.empty() && !serial::IsPseudoTerminal(device)) return device + " of port " + std::to_string(number);
    return {};
}

}  // namespace

// The wait scale shortens the waits of the built-in simulator. A real analyzer on a serial port
// needs the full ones: the 5 s warning before a charge is the operator's, the 3 s to answer are
// the analyzer's, and a run whose minutes pass in a second measures nothing. A run on a port
// therefore ignores the scale, and says so once. The suite's runs against its own simulator
// answer on a pseudo-terminal, which TESSIG_WAIT_SCALE_ON_PORTS=1 lets keep the short waits; a
// device that is no pseudo-terminal never does, whatever the environment says. (The serial
// control holds to this as well: it keeps the full waits once it has opened such a device.)
void KeepFullWaitsOnAPort(int32_t port) {
    const char* scale = std::getenv("TESSIG_WAIT_SCALE");
    if (!scale) return;
    const char* onPorts = std::getenv("TESSIG_WAIT_SCALE_ON_PORTS");
    std::string why = "it shortens the waits of the built-in simulator (--simulator) only, and a run on a serial "
                      "port keeps the analyzer's full waits";
    if (onPorts && std::string(onPorts) == "1") {
        std::string device = FirstSerialDevice(port);
        if (device.empty()) {
            // Never silent: a scaled run on a port measures nothing a technician may rely on.
            std::fprintf(stderr, "tessig-run: waits scaled by TESSIG_WAIT_SCALE=%s on a pseudo-terminal "
                                 "(TESSIG_WAIT_SCALE_ON_PORTS=1, a setting of the test suite)\n", scale);
            return;
        }
        why = "TESSIG_WAIT_SCALE_ON_PORTS=1 lets it act on a pseudo-terminal only (the test suite's own simulator), "
              "and " + device + " is none: a serial device keeps a real analyzer's full waits "
              "(the built-in simulator, --simulator, gets the short ones)";
    }
    std::fprintf(stderr, "tessig-run: TESSIG_WAIT_SCALE=%s is ignored: %s\n", scale, why.c_str());
    unsetenv("TESSIG_WAIT_SCALE");
    unsetenv("TESSIG_WAIT_SCALE_ON_PORTS");
}

std::string NoAnalyzerAdvice(const std::string& otherwise) {
    auto failures = serial::OpenFailures();
    if (failures.empty()) return otherwise;
    // A scan over many devices names the first few: the rest fail alike.
    constexpr size_t kNamed = 3;
    std::string text;
    size_t named = 0;
    for (const auto& [port, failure] : failures) {
        if (named == kNamed) {
            text += "; and " + std::to_string(failures.size() - kNamed) + " more";
            break;
        }
        text += std::string(named++ ? "; " : "") + "the serial device " + failure.Device + " of port " +
                std::to_string(port) + " cannot be opened (" + failure.Reason + ")";
    }
    text += ": check that the analyzer's serial adapter is plugged in, that TESSIG_SERIAL_PORTS maps the port to "
            "its device (--port N) and that this user may use it";
    // Devices that did open, and where no analyzer answered.
    if (serial::PortDevices().size() > failures.size()) text += "; on the other ports, " + otherwise;
    return text;
}

}  // namespace tessig_run
