#pragma once
// The result of the performance-wave test: the operator's verdict as the measurement "PERF",
// named after the wave that was simulated.
#include <memory>

#include "testtypes/ecg/common/CResultVerdict.h"

namespace vandrel {

class CConfigPerf;

class CResultPerf : public CResultVerdict {
public:
    static constexpr const char* kKey = "PERF";
    CResultPerf();
    // The measurement's name is the text id of the configuration's wave (empty for a code
    // outside the table or no configuration), stored untranslated.
    void Initialize(const std::shared_ptr<CConfigPerf>& ccpConfigPERF);
};

}  // namespace vandrel
