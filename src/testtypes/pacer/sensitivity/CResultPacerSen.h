#pragma once
// The result of the sensitivity test (1100): the sensing threshold amplitude from the
// analyzer's "PASAUTO" reply.
#include "testtypes/pacer/common/CResultPacerMeasure.h"

namespace vandrel {

class CResultPacerSen : public CResultPacerMeasure {
public:
    // "SENS".
    static const MeasurementTable& Table();

    CResultPacerSen();
    // A reply without a threshold leaves "SENS" not measured.
    bool StoreResult(std::string& sResultData) override;
};

}  // namespace vandrel
