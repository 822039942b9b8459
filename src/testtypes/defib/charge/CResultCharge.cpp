#include "testtypes/defib/charge/CResultCharge.h"

#include <cmath>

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

namespace {

// The monophasic pulse values of report fields 2 to 5; the charge time is field 8.
const char* const kMonophasicValues[] = {"PAVE", "PACT", "PULI", "PULH"};
constexpr size_t kMonophasicChargeField = 8;
// The phase values of a biphasic report, fields 2 to 11.
// The stored result's own child: the energy's preset of the run.
constexpr const char* kPresetChild = "PresetEnergy";
const char* const kPhaseValues[] = {"P1PV", "P1AV", "P1PC", "P1AC", "P1PW", "P2PV", "P2AV", "P2PC", "P2AC", "P2PW"};

}  // namespace

CResultCharge::CResultCharge() : CResultFrame({"CResultCharge", "20236::Loading Charge Time Test result data"}) {}

void CResultCharge::Initialize(const std::shared_ptr<CDischargeConfig>& cccConfig) {
    BuildMeasurements(Table(), MeasurementDef::kFirstSet);
    if (cccConfig)
        com::IgnoreErrors([&] {
            if (auto energy = Measurements().Find("ENGY")) energy->SetPresetValue(com::Variant(cccConfig->PresetEnergy()));
        });
}

void CResultCharge::SetBiphasicMeasurements() {
    // By key: a list that is already biphasic keeps its phase values.
    SwitchMeasurements(Table(), MeasurementDef::kSecondSet);
}

void CResultCharge::StoreResult(const std::string& sResultData) { StoreResult(ParseDischargeReport(StripLineEnd(sResultData))); }

void CResultCharge::StoreResult(const DischargeReport& report) {
    if (report.Kind != PulseKind::Monophasic && report.Kind != PulseKind::Biphasic) return;
    mOutOfRange.Clear();
    StorePulseType(Measurements(), report);
    if (report.Kind == PulseKind::Biphasic) SetBiphasicMeasurements();
    if (StoreDischargeEnergy(Measurements(), report)) mOutOfRange.Add("ENGY");
    if (report.Kind == PulseKind::Monophasic) {
        for (size_t i = 0; i < 4; ++i) StoreDischargeField(Measurements(), report, 2 + i, kMonophasicValues[i]);
        StoreDischargeField(Measurements(), report, kMonophasicChargeField, "CHTI");
    } else {
        for (size_t i = 0; i < 10; ++i) StoreDischargeField(Measurements(), report, 2 + i, kPhaseValues[i]);
        StoreDischargeField(Measurements(), report, report.Fields.size() - 1, "CHTI");
    }
}

void CResultCharge::AfterJudging() {
    if (mOutOfRange.Fail(Measurements())) SetStatusValue(kFailed);
}

void CResultCharge::ResetForLoad() { mOutOfRange.Clear(); }

void CResultCharge::MeasurementLoaded(const std::shared_ptr<CMeasurement>& measurement) {
    mOutOfRange.Loaded(measurement);
}

// The energy's preset is the one the run was performed with, whatever the configuration holds
// when the result is loaded again (its limits are computed from it).
void CResultCharge::SaveOwnChildren(const std::shared_ptr<tessig::IXmlDocument>&,
                                    const std::shared_ptr<tessig::IXmlElement>& element) {
    auto energy = Measurements().Find("ENGY");
    if (!energy || energy->PresetValue().IsEmpty()) return;
    element->AddTextElement(kPresetChild, com::NumberText(energy->PresetValue().ToDouble()));
}

bool CResultCharge::LoadOwnChild(const std::shared_ptr<tessig::IXmlElement>& child,
                                 const std::shared_ptr<tessig::IProtocol>&) {
    if (child->Name() != kPresetChild) return false;
    double preset = 0.0;
    if (!com::TryParseNumber(child->Text(), preset) || !std::isfinite(preset)) return true;  // no preset to trust
    if (auto energy = Measurements().Find("ENGY")) energy->SetPresetValue(com::Variant(static_cast<float>(preset)));
    return true;
}

// A stored biphasic result switches the fresh monophasic list at its first phase key.
std::shared_ptr<CMeasurement> CResultCharge::MeasurementForLoad(const std::string& key) {
    if (auto found = Measurements().Find(key)) return found;
    SetBiphasicMeasurements();
    return Measurements().Find(key);
}

}  // namespace vandrel
