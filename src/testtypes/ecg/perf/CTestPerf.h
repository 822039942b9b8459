#pragma once
// The performance-wave test element (test type 600): the analyzer puts one of fifteen
// performance waves on the monitor's ECG leads for a set time or until the operator stops it;
// the operator watches the monitor and gives the verdict.
#include <memory>

#include "testtypes/ecg/common/CTestEcgVerdict.h"

namespace vandrel {

class CTestPerf : public CTestEcgVerdict {
public:
    CTestPerf();

protected:
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
};

}  // namespace vandrel
