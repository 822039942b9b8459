#pragma once
// The charge-time test element (test type 200): after a five-second countdown the operator
// charges the defibrillator and discharges it into the analyzer, whose discharge report carries
// the charge time with the energy and pulse values.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/defib/common/CDefibTestFrame.h"

namespace vandrel {

class CTestCharge : public CDefibTestFrame {
public:
    static constexpr int32_t kCountdownSeconds = 5;
    CTestCharge();

protected:
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
};

}  // namespace vandrel
