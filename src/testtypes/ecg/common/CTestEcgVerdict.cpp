#include "testtypes/ecg/common/CTestEcgVerdict.h"

#include <algorithm>

#include "platform/com/Variant.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {

CTestEcgVerdict::CTestEcgVerdict(const TestTypeRecord& type, const std::string& resultViewProgId)
    : COperatorVerdictTestFrame({.Type = &type, .Source = type.ElementClass(), .ResultViewProgId = resultViewProgId}) {}

bool CTestEcgVerdict::SendSimulationCommands(const std::string& mode, const std::vector<std::string>& commands) {
    std::string reply = SendCommand("REMOTE");
    if (IsAccepted(reply)) reply = SendCommand(FrameCommand("MODE", mode));
    for (const std::string& command : commands)
        if (IsAccepted(reply)) reply = SendCommand(command);
    // Only a simulation the analyzer accepted can be judged: a refused command takes no verdict.
    if (IsAccepted(reply)) return true;
    EndRunWithoutResult(reply);
    return false;
}

void CTestEcgVerdict::Simulate(int32_t seconds) {
    SimulateStep(seconds);
    EndSimulationAndAllowVerdict();
}

bool CTestEcgVerdict::SimulateStep(int32_t seconds) {
    // A timer of 0 ms never fires: the simulation then lasts until Stop or Abort.
    int64_t milliseconds = std::clamp<int64_t>(static_cast<int64_t>(seconds) * 1000, 0, INT32_MAX);
    return RunSimulationStep(static_cast<int32_t>(milliseconds));
}

std::vector<std::string> CTestEcgVerdict::Steps(std::initializer_list<const char*> textIds) {
    std::vector<std::string> steps;
    for (const char* id : textIds) steps.push_back(*id ? TranslateText(id) : std::string());
    return steps;
}

}  // namespace vandrel
