#pragma once
// The R-wave detection test element (test type 700): the analyzer puts a triangular R wave of
// a set width, amplitude and rate on the monitor's ECG leads, for one period or stepping the
// width or the amplitude up through its table at the end of every period; the operator watches
// whether the monitor detects the R waves and gives the verdict.
#include <memory>
#include <optional>
#include <string>

#include "testtypes/ecg/common/CTestEcgVerdict.h"

namespace vandrel {

class CConfigECGR;

class CTestECGR : public CTestEcgVerdict {
public:
    CTestECGR();

protected:
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;

private:
    // Refuses a width or amplitude index outside the filled slots of its table, telling the
    // operator, before anything is sent.
    bool SettingsCanRun(const CConfigECGR& config);
    // The periods of the simulation, each followed by the next step's command while stepping;
    // returns the reply that refused a step command (empty when the analyzer gave none; no
    // reply at all when the stepping ended normally or the operator stopped it).
    std::optional<std::string> SimulatePeriods(CConfigECGR& config);
    // A refused step ends the stepping: the operator is told why.
    void EndSteppingOnRefusal(const std::string& sReply);
};

}  // namespace vandrel
