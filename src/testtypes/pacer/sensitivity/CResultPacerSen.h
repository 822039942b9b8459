#pragma once
// The result of the sensitivity test (1100): the sensing threshold amplitude from the
// analyzer's "PASAUTO" reply.
#include "testtypes/pacer/pulse/CResultPacerPar.h"

namespace vandrel {

class CResultPacerSen : public CResultPacerPar {
public:
    // "SENS".
    static const MeasurementTable& Table();

    CResultPacerSen();
    void ApplyPresets(const CConfigPacerPar&) override {}
    // A reply without a threshold leaves "SENS" not measured.
    bool StoreResult(std::string& sResultData) override;
};

}  // namespace vandrel
