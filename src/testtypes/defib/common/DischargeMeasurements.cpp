/*
 * Defines the discharge measurement rows that the defibrillator tests share and appends them to a
 * test type's own rows. Each row gives a key, label, unit, format mask, limit kind and set. The
 * energy belongs to both sets, the four monophasic pulse values to the first, and the ten phase
 * values to the second.
 */
#include "testtypes/defib/common/DischargeMeasurements.h"

#include "model/CMeasurement.h"

namespace vandrel {
namespace {

using D = MeasurementDef;

}  // namespace

const MeasurementTable& DischargeMeasurements() {
    // The keys must match the strings StorePulseValues and StoreDischargeEnergy store under. A
    // renamed key leaves its value with no measurement to land in.
    static const MeasurementTable table = {
        {"ENGY", "20120::Energy", "20200::J", ervMeasured, "0.0", D::FormulaLimit, D::kBothSets, true},
        {"PAVE", "20121::Peak Voltage", "20207::V", ervMeasured, "0", D::FormulaLimit, D::kFirstSet, true},
        {"PACT", "20122::Peak Current", "20208::A", ervMeasured, "0.0", D::FormulaLimit, D::kFirstSet, true},
        {"PULI", "20123::Pulse Width 50%", "20202::ms", ervMeasured, "0.0#", D::FormulaLimit, D::kFirstSet, true},
        {"PULH", "20124::Pulse Width 10%", "20202::ms", ervMeasured, "0.0#", D::FormulaLimit, D::kFirstSet, true},
        {"P1PV", "20140::Phase 1 Peak Voltage", "20207::V", ervMeasured, "0", D::FormulaLimit, D::kSecondSet, false},
        {"P1AV", "20141::Phase 1 Average Voltage", "20207::V", ervMeasured, "0", D::FormulaLimit, D::kSecondSet, false},
        {"P1PC", "20142::Phase 1 Peak Current", "20208::A", ervMeasured, "0.0", D::FormulaLimit, D::kSecondSet, false},
        {"P1AC", "20143::Phase 1 Average Current", "20208::A", ervMeasured, "0.0", D::FormulaLimit, D::kSecondSet, false},
        {"P1PW", "20144::Phase 1 Pulse Width", "20202::ms", ervMeasured, "0.0#", D::FormulaLimit, D::kSecondSet, false},
        {"P2PV", "20145::Phase 2 Peak Voltage", "20207::V", ervMeasured, "0", D::FormulaLimit, D::kSecondSet, false},
        {"P2AV", "20146::Phase 2 Average Voltage", "20207::V", ervMeasured, "0", D::FormulaLimit, D::kSecondSet, false},
        {"P2PC", "20147::Phase 2 Peak Current", "20208::A", ervMeasured, "0.0", D::FormulaLimit, D::kSecondSet, false},
        {"P2AC", "20148::Phase 2 Average Current", "20208::A", ervMeasured, "0.0", D::FormulaLimit, D::kSecondSet, false},
        {"P2PW", "20149::Phase 2 Pulse Width", "20202::ms", ervMeasured, "0.0#", D::FormulaLimit, D::kSecondSet, false},
    };
    return table;
}

// Takes the type's rows by value and appends a copy of the fifteen discharge rows, own rows first;
// two own rows give a table of seventeen.
MeasurementTable WithDischargeMeasurements(MeasurementTable own) {
    const auto& discharge = DischargeMeasurements();
    own.insert(own.end(), discharge.begin(), discharge.end());
    return own;
}

}  // namespace vandrel
