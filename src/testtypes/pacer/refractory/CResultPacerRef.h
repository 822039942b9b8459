#pragma once
// The result of the refractory-period test (1000): the paced and sensed refractory periods
// from the analyzer's "PARAUTO" reply.
#include "testtypes/pacer/common/CResultPacerMeasure.h"

namespace vandrel {

class CResultPacerRef : public CResultPacerMeasure {
public:
    // "PARP", "SERP".
    static const MeasurementTable& Table();

    CResultPacerRef();
    bool StoreResult(std::string& sResultData) override;
};

}  // namespace vandrel
