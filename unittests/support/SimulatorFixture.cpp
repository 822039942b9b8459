#include "SimulatorFixture.h"

#include <cstdlib>

#include "analyzer-sim/Protocol.h"

void SimulatorFixture::SaveEnv(const char* name) {
    if (mSavedEnv.count(name)) return;
    const char* value = std::getenv(name);
    mSavedEnv[name] = value ? std::optional<std::string>(value) : std::nullopt;
}

void SimulatorFixture::SetUp() {
    SaveEnv("TESSIG_SERIAL_PORTS");
    SaveEnv("TESSIG_CONNECTOR");
    ::unsetenv("TESSIG_CONNECTOR");
    mDevicePath = mSim.StartPty();
    mPorts[SimulatorPortNumber()] = mDevicePath;
    ExportPorts();
}

void SimulatorFixture::TearDown() {
    mSim.Stop();
    if (mConnectorSim) mConnectorSim->Stop();
    for (const auto& [name, value] : mSavedEnv) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    mSavedEnv.clear();
}

void SimulatorFixture::ExportPorts() {
    std::string map;
    for (const auto& [port, device] : mPorts) {
        if (!map.empty()) map += ';';
        map += std::to_string(port) + "=" + device;
    }
    ::setenv("TESSIG_SERIAL_PORTS", map.c_str(), 1);
}

void SimulatorFixture::MapPort(int port, const std::string& device) {
    mPorts[port] = device;
    ExportPorts();
}

void SimulatorFixture::ReconnectSimulator() {
    mSim.Stop();
    mDevicePath = mSim.StartPty();
    mPorts[SimulatorPortNumber()] = mDevicePath;
    ExportPorts();
}

void SimulatorFixture::UnmapSimulatorPort() {
    mPorts.erase(SimulatorPortNumber());
    ExportPorts();
}

analyzer_sim::Simulator& SimulatorFixture::StartConnectorSimulator() {
    if (!mConnectorSim) {
        mConnectorSim = std::make_unique<analyzer_sim::Simulator>();
        uint16_t port = mConnectorSim->StartTcp();
        ::setenv("TESSIG_CONNECTOR", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    }
    return *mConnectorSim;
}

std::string SimulatorFixture::CommandLogText() const {
    std::string text;
    for (const auto& command : mSim.Commands()) {
        if (!text.empty()) text += ' ';
        text += analyzer_sim::Escaped(command.Text + command.LineEnd);
    }
    return text;
}
