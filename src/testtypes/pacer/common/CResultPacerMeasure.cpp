/*
 * Builds a pacer result's measurements from the type's table and records analyzer values in them
 * by key.
 */
#include "testtypes/pacer/common/CResultPacerMeasure.h"

#include "model/CMeasurement.h"
#include "testtypes/pacer/common/CConfigPacerMeasure.h"

namespace vandrel {

// Only a reference to the table is kept, so the table must outlive the result.
CResultPacerMeasure::CResultPacerMeasure(ResultTraits traits, const MeasurementTable& table)
    : CResultFrame(std::move(traits)), mTable(table) {}

void CResultPacerMeasure::Initialize(const std::shared_ptr<CConfigPacerMeasure>& ccpConfig) {
    BuildMeasurements(mTable);
    if (ccpConfig) ApplyPresets(*ccpConfig);
}

void CResultPacerMeasure::SetValue(const char* key, std::optional<double> value) {
    Measurements().StoreMeasured(key, value);
}

}  // namespace vandrel
