#pragma once
// The asynchronous-mode (1400) and demand-mode (1300) pacemaker tests: the analyzer, in its
// ECG mode, simulates a normal sinus rhythm whose rate steps from the start to the end rate,
// each rate held for its seconds, while the pacemaker paces into it; the operator then judges.
// One implementation; the two classes name their test type, configuration and result.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/pacer/common/CTestPacerVerdict.h"

namespace vandrel {

class CConfigPacerRamp;

class CTestPacerRamp : public CTestPacerVerdict {
public:
    // A rate command that the analyzer refuses (not with a communication error) is asked again
    // this many times, a step's time apart, before the run ends.
    static constexpr int kRateRetries = 3;

protected:
    using CTestPacerVerdict::CTestPacerVerdict;
    // The ramp tests report errors under their class names.
    static TestTraits RampTraits(const TestTypeRecord& type);

    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
    void PacerIdentified() override;

    std::shared_ptr<CConfigPacerRamp> RampConfig();

private:
    // The rate ramp; false when it ended the run without the simulation's end.
    bool RunRamp(CConfigPacerRamp& config);
};

class CTestPacerAsync : public CTestPacerRamp {
public:
    CTestPacerAsync();
};

class CTestPacerDem : public CTestPacerRamp {
public:
    CTestPacerDem();
};

}  // namespace vandrel
