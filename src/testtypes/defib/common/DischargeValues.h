#pragma once
// Storing a parsed discharge report into a result's measurements: the steps that the results of
// the defibrillator tests share (one field into one measurement, the pulse-type row, the energy
// with the analyzer's out-of-range mark).
#include <cstddef>
#include <string>

#include "testtypes/defib/common/DischargeReport.h"

namespace vandrel {

class MeasurementCollection;

// The field's number as the measurement's value; a field the report lacks, or a measurement the
// list lacks, leaves it alone.
void StoreDischargeField(MeasurementCollection& measurements, const DischargeReport& report, size_t field,
                         const char* key);
// "Type = Monophasic" (Biphasic, Pulsed Biphasic) on the "TYPE" row, whose value becomes empty;
// a biphasic code other than 2 or 3 leaves the row's description as it was.
void StorePulseType(MeasurementCollection& measurements, const DischargeReport& report);
// The energy field. An energy out of the analyzer's range ("X") is shown to the operator and
// stored as no value: returns true then, and the caller fails the measurement when judging.
bool StoreDischargeEnergy(MeasurementCollection& measurements, const DischargeReport& report);
// The row text of a pulse type: "Type = " and the translated kind.
std::string PulseTypeText(const char* kindId);

}  // namespace vandrel
