#include "tessig-run/SimulatorPort.h"

#include <cstdlib>

#include "analyzer-sim/Options.h"
#include "analyzer-sim/Simulator.h"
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

void MapOnlyPort(int32_t port) {
    std::string device = serial::DeviceForPort(port);
    if (device.empty()) {
        std::string number = std::to_string(port);
        throw CommandError(exitNoAnalyzer, "no serial device stands behind port " + number +
                                               ": map one with TESSIG_SERIAL_PORTS=\"" + number +
                                               "=/dev/ttyUSB0\" (the analyzer's device), or use --simulator");
    }
    setenv("TESSIG_SERIAL_PORTS", (std::to_string(port) + "=" + device).c_str(), 1);
    unsetenv("TESSIG_CONNECTOR");
}

}  // namespace tessig_run
