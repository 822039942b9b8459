// The measurement table of the normal-sinus test, which has no classes yet: the row a standard
// limits, with the facts the limit editor needs. The type's owner completes it (value type,
// format, list) when the type is written, and moves it into the type's folder.
#include "model/CMeasurement.h"
#include "model/MeasurementTable.h"

namespace vandrel {
namespace {

using D = MeasurementDef;

const MeasurementTable kNormalSinus = {
    {"ECGM", "20127::ECG Monitor", "20211::BPM", ervNumber, "", D::FixedLimit, D::kFirstSet, true},
};

const bool registered = RegisterMeasurementTable(400, kNormalSinus);

}  // namespace
}  // namespace vandrel
