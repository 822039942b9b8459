#pragma once
// The pacemaker pulse-parameter test element (test type 900): after the pacemaker set-up, the
// analyzer streams readings of the pacemaker's pulses (rate, amplitude, width, energy), which
// the guide shows live until the operator presses Stop; the values shown last are judged.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/pacer/common/CTestPacerMeasure.h"

namespace vandrel {

class CTestPacerPar : public CTestPacerMeasure {
public:
    CTestPacerPar();

protected:
    // Four steps: the rate and amplitude to set, Start, and Stop to conclude.
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;

private:
    // The live phase: every 100 ms the analyzer's newest reading is stored, judged without
    // standards and shown, until Stop. False when no reading held a value.
    bool LiveReadings(const std::shared_ptr<CResultPacerMeasure>& result, std::string sReading);
    void SendEscape();
};

}  // namespace vandrel
