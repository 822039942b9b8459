#pragma once
// What the ECG tests judged by the operator share on top of the operator-verdict run frame:
// their traits, the simulation for a number of seconds (0: until Stop) and a result that
// follows the configuration. A test type adds its configuration, result, instruction steps and
// command chain.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "testtypes/frame/COperatorVerdictTestFrame.h"

namespace vandrel {

class CTestEcgVerdict : public COperatorVerdictTestFrame {
protected:
    // The type's record; its element's class name ("CTestArr") is the source of the element's
    // own error reports. A test with a result view of its own names it.
    explicit CTestEcgVerdict(const TestTypeRecord& type, const std::string& resultViewProgId = "");

    // "REMOTE", "MODE=<mode>" and the simulation's commands, each only after the one before it
    // was accepted. False when one was refused: the run has ended without a verdict, the
    // operator told why.
    bool SendSimulationCommands(const std::string& mode, const std::vector<std::string>& commands);
    // The analyzer simulates: waits until the time is over (0 or less: until the operator
    // stops), then reads the analyzer's identity and lets the operator give the verdict.
    void Simulate(int32_t seconds);
    // One period of a stepped simulation (0 or less: until the operator stops); returns
    // whether it ran its full time. EndSimulationAndAllowVerdict follows the last one.
    bool SimulateStep(int32_t seconds);
    // The result names what is simulated now: it is made again from the configuration at the
    // start of every run (the operator may have changed the settings since it was made) and
    // shown.
    template <class Result, class Config>
    void ResultFollowsConfiguration() {
        if (auto result = ResultAs<Result>()) {
            result->Initialize(ConfigAs<Config>());
            ShowResult();
        }
    }
    // The translated steps of the text ids, as many as given (an empty id: an empty step).
    static std::vector<std::string> Steps(std::initializer_list<const char*> textIds);
};

}  // namespace vandrel
