// The measurement tables of the pacemaker types that have no classes yet: the rows a standard
// limits, with the facts the limit editor needs. A type's owner completes its rows (value type,
// format, sets, list) when the type is written, and moves the table into the type's folder.
#include "model/CMeasurement.h"
#include "model/MeasurementTable.h"

namespace vandrel {
namespace {

using D = MeasurementDef;

const MeasurementTable kPacerPulse = {
    {"PACR", "20128::Pacer Rate", "20205::ppm", ervMeasured, "", D::FormulaLimit, D::kFirstSet, true},
    {"PACA", "20129::Pacer Amplitude", "20204::mA", ervMeasured, "", D::FormulaLimit, D::kFirstSet, true},
    {"PULW", "20130::Pulse Width", "20202::ms", ervMeasured, "", D::FormulaLimit, D::kFirstSet, true},
    {"PACE", "20131::Pacer Energy", "20214::mJ", ervMeasured, "", D::FormulaLimit, D::kFirstSet, true},
};

// Paced before sensed, although the sensed row's text number is the lower one.
const MeasurementTable kRefractory = {
    {"PARP", "20133::Paced Rp", "20202::ms", ervMeasured, "", D::FixedLimit, D::kFirstSet, true},
    {"SERP", "20132::Sensed Rp", "20202::ms", ervMeasured, "", D::FixedLimit, D::kFirstSet, true},
};

const MeasurementTable kSensitivity = {
    {"SENS", "20134::Sensitivity Threshold Amplitude", "20203::mV", ervMeasured, "", D::FormulaLimit, D::kFirstSet,
     true},
};

const bool registered = RegisterMeasurementTable(900, kPacerPulse) && RegisterMeasurementTable(1000, kRefractory) &&
                        RegisterMeasurementTable(1100, kSensitivity);

}  // namespace
}  // namespace vandrel
