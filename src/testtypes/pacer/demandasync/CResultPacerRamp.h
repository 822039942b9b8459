#pragma once
// The results of the asynchronous-mode (1400) and demand-mode (1300) pacemaker tests: one
// measurement that carries the operator's verdict (does the pacemaker's mode operate), judged
// by the verdict rule. The two are one design with their own key and names.
#include <memory>
#include <string>

#include "testtypes/frame/CResultFrame.h"

namespace vandrel {

class CConfigPacerRamp;

class CResultPacerRamp : public CResultFrame {
public:
    // Creates the one measurement; the configuration is accepted but nothing of it is read.
    void Initialize(const std::shared_ptr<CConfigPacerRamp>& config);

protected:
    struct VerdictMeasurement {
        const char* Key;          // "PDA"
        const char* Description;  // text id, translated once by Initialize
    };
    CResultPacerRamp(ResultTraits traits, VerdictMeasurement measurement);

private:
    VerdictMeasurement mMeasurement;
};

class CResultPacerAsync : public CResultPacerRamp {
public:
    CResultPacerAsync();
};

class CResultPacerDem : public CResultPacerRamp {
public:
    CResultPacerDem();
};

}  // namespace vandrel
