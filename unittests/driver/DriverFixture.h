#pragma once
// The analyzer simulator on a pseudo-terminal plus what the driver needs of the host: a
// registry of its own with a short identification time-out, a recording error service and
// instrument service, scripted message boxes and a log folder of its own.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "support/SimulatorFixture.h"
#include "driver/CVandrelK40VTi.h"
#include "host/CErrorService.h"
#include "host/CInstrumentService.h"

namespace vandrel {

class DriverFixture : public SimulatorFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "CommTimeOut" into the test registry.
    void SetCommTimeOut(int32_t milliseconds);
    // Runs the action on the message loop after the delay, nested inside whatever wait runs
    // then, as an operator's click would arrive.
    void After(int milliseconds, std::function<void()> action);
    // A second simulator on a pseudo-terminal that answers nothing, for a silent port.
    std::string StartSilentAnalyzer();
    // What the wireless connector has written to its log in the test's log folder so far.
    std::string ConnectorLog() const;

    // A new driver as the test elements make one, and one whose channel is open to the
    // simulator (its command log cleared).
    std::shared_ptr<CVandrelK40VTi> NewDriver();
    std::shared_ptr<CVandrelK40VTi> OpenedDriver();

    // The text with every occurrence of `part` taken out (a reply's line ends, to compare a
    // list sent in several lines with the same list in one).
    static std::string Without(std::string text, const std::string& part) {
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
        return text;
    }

    static double MillisecondsSince(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    std::shared_ptr<tessig::CErrorService> mErrors;
    std::shared_ptr<tessig::CInstrumentService> mInstruments;
    std::string mTempDir;
    std::unique_ptr<analyzer_sim::Simulator> mSilent;

    // The identification time-out the tests run with: short, so scans stay fast.
    static constexpr int32_t kTestCommTimeOut = 250;
};

}  // namespace vandrel
