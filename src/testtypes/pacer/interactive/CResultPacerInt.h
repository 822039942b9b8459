#pragma once
// The result of the interactive pacing test (800): one yes/no measurement "PAIN" named after
// the simulated pacemaker response, carrying the operator's verdict.
#include <memory>

#include "testtypes/frame/CResultFrame.h"

namespace vandrel {

class CConfigPacerInt;

class CResultPacerInt : public CResultFrame {
public:
    static constexpr const char* kKey = "PAIN";
    CResultPacerInt();
    // Creates the measurement, described by the configuration's response wave as it stands.
    void Initialize(const std::shared_ptr<CConfigPacerInt>& cciConfig);
};

}  // namespace vandrel
