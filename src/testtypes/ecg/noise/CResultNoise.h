#pragma once
// The result of the noise-immunity test: the operator's verdict as the measurement "PNI".
#include <memory>

#include "testtypes/ecg/common/CResultVerdict.h"

namespace vandrel {

class CConfigNoise;

class CResultNoise : public CResultVerdict {
public:
    static constexpr const char* kKey = "PNI";
    CResultNoise();
    // The measurement's name is "Noise Immunity" in the language in force now: that text is
    // what is stored. The configuration is not read.
    void Initialize(const std::shared_ptr<CConfigNoise>& ccpn);
};

}  // namespace vandrel
