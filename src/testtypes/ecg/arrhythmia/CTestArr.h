#pragma once
// The arrhythmia wave test element (test type 500): the analyzer simulates an arrhythmia,
// with pacing pulses for the transvenous-paced ones, for the configured time or until Stop;
// the operator watches the monitor and gives the verdict.
#include <memory>

#include "testtypes/ecg/common/CTestEcgVerdict.h"

namespace vandrel {

class CTestArr : public CTestEcgVerdict {
public:
    CTestArr();

protected:
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
};

}  // namespace vandrel
