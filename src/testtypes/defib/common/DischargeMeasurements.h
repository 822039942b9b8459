#pragma once
// The measurements of one defibrillator discharge, as every defibrillator test reports them: the
// monophasic pulse (first set) or the per-phase values of a biphasic pulse (second set); the
// energy belongs to both. A test type's table is its own rows followed by these.
#include "model/MeasurementTable.h"

namespace vandrel {

// The discharge rows, in the order the limit editor and the result show them.
const MeasurementTable& DischargeMeasurements();
// The table of a type: its own rows, then the discharge rows.
MeasurementTable WithDischargeMeasurements(MeasurementTable own);

}  // namespace vandrel
