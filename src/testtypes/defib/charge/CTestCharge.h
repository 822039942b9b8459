#pragma once
// The charge-time test element (test type 200): after a five-second countdown the operator
// charges the defibrillator and discharges it into the analyzer, whose discharge report carries
// the charge time with the energy and pulse values. The skeleton is CTestElementFrame's.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/defib/common/SecondsTimer.h"
#include "testtypes/frame/CTestElementFrame.h"

namespace vandrel {

class CConfigCharge;
class CResultCharge;

class CTestCharge : public CTestElementFrame {
public:
    static constexpr int32_t kTestID = 200;
    static constexpr int32_t kCountdownSeconds = 5;
    CTestCharge();

protected:
    std::shared_ptr<CTestElementFrame> NewInstance() const override;
    std::shared_ptr<tessig::IConfigData> NewConfiguration() override;
    std::shared_ptr<CResultFrame> NewResult() override;
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;

private:
    void RunCountdown();
    std::string WaitDefibReady();
    std::shared_ptr<CConfigCharge> Config();

    SecondsTimer mWaitTimer;
    int32_t mCountdown = 0;
    bool mfCountdownOver = false;
};

}  // namespace vandrel
