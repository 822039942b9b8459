#include "testtypes/defib/charge/CResultCharge.h"

#include "host/IXmlElement.h"
#include "model/CMeasurement.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/common/CDischargeConfig.h"
#include "testtypes/defib/common/DischargeMeasurements.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/defib/common/DischargeValues.h"
#include "testtypes/frame/CConfigFrame.h"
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

CResultCharge::CResultCharge() : CResultFrame({"CResultCharge", "20236::Loading Charge Time Test result data"}) {}

void CResultCharge::Initialize(const std::shared_ptr<CDischargeConfig>& cccConfig) {
    BuildMeasurements(Table(), MeasurementDef::kFirstSet);
    if (cccConfig) mPreset.Set(Measurements(), cccConfig->PresetEnergy());
}

void CResultCharge::SetBiphasicMeasurements() {
    // By key: a list that is already biphasic keeps its phase values.
    SwitchMeasurements(Table(), MeasurementDef::kSecondSet);
}

void CResultCharge::StoreResult(const std::string& sResultData) { StoreResult(ParseDischargeReport(StripLineEnd(sResultData))); }

void CResultCharge::StoreResult(const DischargeReport& report) {
    if (report.Kind != PulseKind::Monophasic && report.Kind != PulseKind::Biphasic) return;
    StorePulseType(Measurements(), report);
    if (report.Kind == PulseKind::Biphasic) SetBiphasicMeasurements();
    StoreDischargeEnergy(Measurements(), report);
    StorePulseValues(Measurements(), report);
    // Only a report long enough to carry the charge field of its pulse type gives a charge time:
    // the last field of a shorter one is a pulse value.
    auto chargeField = report.ChargeTimeField();
    com::IgnoreErrors(
        [&] { Measurements().StoreMeasured("CHTI", chargeField ? report.Measured(*chargeField) : std::nullopt); });
}

void CResultCharge::ResetForLoad() { mPreset.Forget(); }

void CResultCharge::SaveOwnChildren(const std::shared_ptr<tessig::IXmlDocument>&,
                                    const std::shared_ptr<tessig::IXmlElement>& element) {
    mPreset.Save(Measurements(), element);
}

bool CResultCharge::LoadOwnChild(const std::shared_ptr<tessig::IXmlElement>& child,
                                 const std::shared_ptr<tessig::IProtocol>&) {
    return mPreset.Load(Measurements(), child);
}

// A stored biphasic result switches the fresh monophasic list at its first phase key.
std::shared_ptr<CMeasurement> CResultCharge::MeasurementForLoad(const std::string& key) {
    if (auto found = Measurements().Find(key)) return found;
    SetBiphasicMeasurements();
    return Measurements().Find(key);
}

}  // namespace vandrel
