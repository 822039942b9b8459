/*
 * Stores the sensitivity result. The "PASAUTO" reply is parsed into a threshold and written to the
 * single "SENS" measurement, whose table the test type also registers.
 */
#include "testtypes/pacer/sensitivity/CResultPacerSen.h"

#include "model/CMeasurement.h"
#include "testtypes/pacer/sensitivity/SensitivityReply.h"

namespace vandrel {

namespace {
using D = MeasurementDef;
}

const MeasurementTable& CResultPacerSen::Table() {
    static const MeasurementTable table = {
        {"SENS", "20134::Sensitivity Threshold Amplitude", "20203::mV", ervMeasured, "0.00", D::FormulaLimit,
         D::kFirstSet, true},
    };
    return table;
}

CResultPacerSen::CResultPacerSen()
    : CResultPacerMeasure({"CResultPacerSen", "20309::Loading Pacer Sensitivity Test result data"}, Table()) {}

bool CResultPacerSen::StoreResult(std::string& sResultData) {
    auto threshold = ParseSensitivityReply(sResultData);
    // The return is false when no number was read, so the caller can tell that the reply carried
    // no threshold.
    SetValue("SENS", threshold);
    return threshold.has_value();
}

}  // namespace vandrel
