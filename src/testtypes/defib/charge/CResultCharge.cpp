#include "testtypes/defib/charge/CResultCharge.h"

#include "model/CMeasurement.h"
#include "testtypes/defib/common/DischargeMeasurements.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {

// The monophasic set is the charge time with the monophasic pulse values; a biphasic report
// switches it to the phase values.
const MeasurementTable& CResultCharge::Table() {
    static const MeasurementTable table = WithDischargeMeasurements({
        {"TYPE", "20615::Type", "", ervText, "", MeasurementDef::NoLimit, MeasurementDef::kBothSets, false},
        {"CHTI", "20125::Charge Time", "20201::s", ervMeasured, "0.0", MeasurementDef::FormulaLimit,
         MeasurementDef::kBothSets, true},
    });
    return table;
}

CResultCharge::CResultCharge()
    : CResultDischarge({"CResultCharge", "20236::Loading Charge Time Test result data"}, Table()) {}

void CResultCharge::StoreResult(const std::string& sResultData) { StoreResult(ParseDischargeReport(sResultData)); }

void CResultCharge::StoreResult(const DischargeReport& report) {
    if (!StoreDischarge(report)) return;
    // Only a report long enough to carry the charge field of its pulse type gives a charge time:
    // the last field of a shorter one is a pulse value.
    auto chargeField = report.ChargeTimeField();
    Measurements().StoreMeasured("CHTI", chargeField ? report.Measured(*chargeField) : std::nullopt);
}

}  // namespace vandrel
