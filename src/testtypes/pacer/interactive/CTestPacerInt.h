#pragma once
// The interactive pacing test (800): the analyzer, in its paced-ECG mode, simulates an ECG with
// a pacemaker response on the monitor of the device under test for a set time (or until Stop);
// the operator watches the device and gives the verdict.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/pacer/common/CTestPacerVerdict.h"

namespace vandrel {

class CConfigPacerInt;

class CTestPacerInt : public CTestPacerVerdict {
public:
    CTestPacerInt();

protected:
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
    void AfterRun() override;
    void PerformFailed(const com::Error& error) override;

private:
    std::shared_ptr<CConfigPacerInt> IntConfig();
};

}  // namespace vandrel
