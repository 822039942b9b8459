#pragma once
// The result of the refractory-period test (1000): the paced and sensed refractory periods
// from the analyzer's "PARAUTO" reply.
#include "testtypes/pacer/pulse/CResultPacerPar.h"

namespace vandrel {

class CResultPacerRef : public CResultPacerPar {
public:
    // "PARP", "SERP".
    static const MeasurementTable& Table();

    CResultPacerRef();
    // No presets: the limits of the refractory periods are absolute.
    void ApplyPresets(const CConfigPacerPar&) override {}
    bool StoreResult(std::string& sResultData) override;
};

}  // namespace vandrel
