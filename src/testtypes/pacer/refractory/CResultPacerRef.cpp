/*
 * Holds the refractory periods. StoreResult parses the analyzer's reply into paced and sensed
 * periods and writes both rows.
 */
#include "testtypes/pacer/refractory/CResultPacerRef.h"

#include "model/CMeasurement.h"
#include "testtypes/pacer/refractory/RefractoryReply.h"

namespace vandrel {

namespace {
using D = MeasurementDef;
}

// Both rows use fixed limits, whole milliseconds and the first-set rule.
const MeasurementTable& CResultPacerRef::Table() {
    // Paced before sensed, although the sensed row's text number is the lower one.
    static const MeasurementTable table = {
        {"PARP", "20133::Paced Rp", "20202::ms", ervMeasured, "0", D::FixedLimit, D::kFirstSet, true},
        {"SERP", "20132::Sensed Rp", "20202::ms", ervMeasured, "0", D::FixedLimit, D::kFirstSet, true},
    };
    return table;
}

CResultPacerRef::CResultPacerRef()
    : CResultPacerMeasure({"CResultPacerRef", "20308::Loading Pacer Refractory Test result data"}, Table()) {}

bool CResultPacerRef::StoreResult(std::string& sResultData) {
    RefractoryPeriods periods = ParseRefractoryReply(sResultData);
    // Both rows are written even when only one period parsed, so a missing period becomes an empty
    // value.
    SetValue("PARP", periods.Paced);
    SetValue("SERP", periods.Sensed);
    // A reply counts as a result when it yields at least one period.
    return periods.Paced || periods.Sensed;
}

}  // namespace vandrel
