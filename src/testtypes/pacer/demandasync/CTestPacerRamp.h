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
    static TestTraits RampTraits(int32_t testId, const char* source);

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
    static constexpr int32_t kTestID = 1400;
    CTestPacerAsync();

protected:
    std::shared_ptr<CTestElementFrame> NewInstance() const override;
    std::shared_ptr<tessig::IConfigData> NewConfiguration() override;
    std::shared_ptr<CResultFrame> NewResult() override;
};

class CTestPacerDem : public CTestPacerRamp {
public:
    static constexpr int32_t kTestID = 1300;
    CTestPacerDem();

protected:
    std::shared_ptr<CTestElementFrame> NewInstance() const override;
    std::shared_ptr<tessig::IConfigData> NewConfiguration() override;
    std::shared_ptr<CResultFrame> NewResult() override;
};

}  // namespace vandrel
