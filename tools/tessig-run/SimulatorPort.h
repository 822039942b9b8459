#pragma once
// The built-in analyzer for `perform --simulator`: the simulator on a pseudo-terminal that
// becomes serial port 1, the only port the scan finds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace analyzer_sim {
class Simulator;
}

namespace tessig_run {

class SimulatorPort {
public:
    // Starts the simulator of that model ("K40DP", "K30D") answering in the mode of the test
    // type (a charge time in the reports of 200 and 1500), then with its options ("key=value");
    // a wrong option is a CommandError (usage).
    SimulatorPort(const std::string& model, int32_t testId, const std::vector<std::string>& options);
    ~SimulatorPort();
    analyzer_sim::Simulator& Simulator() { return *mSimulator; }

private:
    std::unique_ptr<analyzer_sim::Simulator> mSimulator;
};

// Makes port N the only serial port, on the device it has now. A port with no device ends the
// command (exit 6) saying how to map one, and, where the command has one (`simulatorOffered`),
// that --simulator runs without.
void MapOnlyPort(int32_t port, bool simulatorOffered);

// A TESSIG_SERIAL_PORTS with an entry that cannot be used ("1:/dev/ttyS9", "300=/dev/x", "1=",
// a port mapped twice) ends the command as usage (exit 2), naming each such entry and why,
// before anything is touched: left to the scan, its port would only be found to have no device.
void RequireWellFormedPortMap();

// A run or query on a serial port (port N, or 0 for the ports the scan may try) keeps the
// analyzer's full waits: TESSIG_WAIT_SCALE is dropped, and said so once on stderr, unless the
// test suite's TESSIG_WAIT_SCALE_ON_PORTS=1 is set and every device the run may open is a
// pseudo-terminal (the suite's own simulator).
void KeepFullWaitsOnAPort(int32_t port);

// What to check when no analyzer answered: where a port's device could not be opened, that
// device and why ("the serial device /dev/ttyUSB0 of port 3 cannot be opened (Permission
// denied)") and what to check about it; `otherwise` (the advice for an analyzer that did not
// answer) where every device opened, and for the ports that did.
std::string NoAnalyzerAdvice(const std::string& otherwise);

}  // namespace tessig_run
