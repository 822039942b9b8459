#pragma once
// The ECG noise-immunity test element (test type 1200): the analyzer adds line-frequency noise
// to its ECG output until the operator stops it; the operator watches the monitor and gives
// the verdict.
#include <memory>

#include "testtypes/ecg/common/CTestEcgVerdict.h"

namespace vandrel {

class CTestNoise : public CTestEcgVerdict {
public:
    CTestNoise();

protected:
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
};

}  // namespace vandrel
