#include "testtypes/ecg/common/CTestEcgVerdict.h"

#include <algorithm>

#include "platform/com/Variant.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

CTestEcgVerdict::CTestEcgVerdict(const TestTypeRecord& type, const std::string& resultViewProgId)
    : COperatorVerdictTestFrame({.Type = &type, .Source = type.ElementClass(), .ResultViewProgId = resultViewProgId}) {}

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
