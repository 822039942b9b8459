#pragma once
// The pacemaker sensitivity test element (test type 1100): after the pacemaker set-up and the
// wave command, the analyzer finds the smallest wave amplitude the pacemaker senses ("PASAUTO").
// Stop cancels the measurement.
#include "testtypes/pacer/common/CTestPacerMeasure.h"

namespace vandrel {

class CTestPacerSen : public CTestPacerMeasure {
public:
    CTestPacerSen();

protected:
    void RunTest() override;

private:
    // Asks "PASAUTO" until a reply or Stop.
    std::string PollSensitivityReply();
};

}  // namespace vandrel
