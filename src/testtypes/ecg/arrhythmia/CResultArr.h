#pragma once
// The result of the arrhythmia wave test: the operator's verdict on the simulated arrhythmia,
// as the measurement "ARR" named after it.
#include <memory>

#include "testtypes/ecg/common/CResultVerdict.h"

namespace vandrel {

class CConfigArr;

class CResultArr : public CResultVerdict {
public:
    static constexpr const char* kKey = "ARR";
    CResultArr();
    // The measurement takes the arrhythmia's short name (a text id, translated where shown);
    // a code outside the table gives an empty name.
    void Initialize(const std::shared_ptr<CConfigArr>& cctConfigARR);
};

}  // namespace vandrel
