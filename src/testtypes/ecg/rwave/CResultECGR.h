#pragma once
// The result of the R-wave detection test: the operator's verdict as the measurement "ECGR".
#include <memory>

#include "testtypes/ecg/common/CResultVerdict.h"

namespace vandrel {

class CConfigECGR;

class CResultECGR : public CResultVerdict {
public:
    static constexpr const char* kKey = "ECGR";
    CResultECGR();
    // The measurement's name is the test's name, translated in the language current now; the
    // configuration is not read.
    void Initialize(const std::shared_ptr<CConfigECGR>& ccecgrEcgr);
};

}  // namespace vandrel
