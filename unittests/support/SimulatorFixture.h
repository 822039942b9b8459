#pragma once
// A GoogleTest fixture for tests that talk to the analyzer: starts the analyzer simulator in
// this process on a pseudo-terminal and makes it serial port `SimulatorPortNumber()` (3 unless
// a test overrides it) through TESSIG_SERIAL_PORTS, so the system under test finds it with its
// ordinary port scan, through the real serial layer. TESSIG_CONNECTOR is unset for the test
// (no wireless analyzer) unless the test starts the connector simulator. Both variables get
// their earlier values back after the test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analyzer-sim/Simulator.h"

class SimulatorFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The port number the simulator appears as.
    virtual int SimulatorPortNumber() const { return 3; }

    // The simulator: set its values and faults, read its command log.
    analyzer_sim::Simulator& Sim() { return mSim; }
    const std::string& DevicePath() const { return mDevicePath; }

    // Maps one more port number to a device ("/dev/nonexistent" for a missing port, the path of
    // another simulator for a second analyzer) and exports the map again.
    void MapPort(int port, const std::string& device);
    // Plugs the analyzer in again after its line was closed: a new pseudo-terminal mapped to the
    // same port number. The simulator keeps its settings and faults.
    void ReconnectSimulator();
    // Removes the simulator's own port from the map (no analyzer on any serial port).
    void UnmapSimulatorPort();

    // A second simulator on TCP for the connector utility's wireless link; TESSIG_CONNECTOR
    // points at it until the end of the test.
    analyzer_sim::Simulator& StartConnectorSimulator();

    // The command log: the texts of the commands received, in order ("IDENT", "REMOTE",
    // "DEFLOAD=050", "\x1b" for the escape character).
    std::vector<std::string> SentCommands() const { return mSim.CommandTexts(); }
    // The same, with line ends, escaped and joined, for assertion messages:
    // "IDENT\n REMOTE\r DEFLOAD=050\r".
    std::string CommandLogText() const;
    void ClearCommandLog() { mSim.ClearLog(); }

private:
    void ExportPorts();
    void SaveEnv(const char* name);

    analyzer_sim::Simulator mSim;
    std::unique_ptr<analyzer_sim::Simulator> mConnectorSim;
    std::string mDevicePath;
    std::map<int, std::string> mPorts;
    std::map<std::string, std::optional<std::string>> mSavedEnv;
};
