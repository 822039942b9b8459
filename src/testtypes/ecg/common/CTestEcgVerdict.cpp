#include "testtypes/ecg/common/CTestEcgVerdict.h"

#include <algorithm>

#include "platform/com/Variant.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

CTestEcgVerdict::CTestEcgVerdict(int32_t testID, const std::string& className)
    : COperatorVerdictTestFrame([&] {
          TestTraits traits;
          traits.TestID = testID;
          traits.Source = className;
          return traits;
      }()) {}

void CTestEcgVerdict::Simulate(int32_t seconds) {
    SimulateStep(seconds);
    EndSimulationAndAllowVerdict();
}

bool CTestEcgVerdict::SimulateStep(int32_t seconds) {
    // A timer of 0 ms never fires: the simulation then lasts until Stop or Abort.
    int64_t milliseconds = std::clamp<int64_t>(static_cast<int64_t>(seconds) * 1000, 0, INT32_MAX);
    return RunSimulationStep(static_cast<int32_t>(milliseconds));
}

bool CTestEcgVerdict::ShowOwnErrorReply(int32_t code) {
    ShowRunMessage(TranslateText("20672::The analyzer refused a command of the test (error %%1), so the signal was "
                                 "not simulated and the test takes no verdict. Check the analyzer and the test's "
                                 "configuration, then start the test again.",
                                 {com::Variant(std::to_string(code))}),
                   ui::vbCritical);
    return true;
}

std::vector<std::string> CTestEcgVerdict::Steps(std::initializer_list<const char*> textIds) {
    std::vector<std::string> steps;
    for (const char* id : textIds) steps.push_back(*id ? TranslateText(id) : std::string());
    return steps;
}

}  // namespace vandrel
