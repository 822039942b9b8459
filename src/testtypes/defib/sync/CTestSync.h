#pragma once
// The sync-time test element (test type 300): the analyzer simulates an ECG for the
// defibrillator to synchronise to, the operator discharges, and the analyzer reports the
// discharge with the time from the R wave to the shock. The run is the energy test's set-up
// and discharge without the curve.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/defib/common/CDefibTestFrame.h"

namespace vandrel {

class CTestSync : public CDefibTestFrame {
public:
    CTestSync();

protected:
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
};

}  // namespace vandrel
