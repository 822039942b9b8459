/*
 * Fills a discharge result from the analyzer's report and keeps the run's preset energy with it.
 * Initialize builds the monophasic set and records the preset. StoreDischarge writes a report into
 * whichever set it needs. The load and save hooks carry the preset as a stored child of the
 * result.
 */
#include "testtypes/defib/common/CResultDischarge.h"

#include "testtypes/defib/common/CDischargeConfig.h"

namespace vandrel {

CResultDischarge::CResultDischarge(ResultTraits traits, const MeasurementTable& table)
    : CResultFrame(std::move(traits)), mTable(table) {}

void CResultDischarge::Initialize(const std::shared_ptr<CDischargeConfig>& config) {
    BuildMeasurements(mTable, MeasurementDef::kFirstSet);
    // Without a configuration, Set is skipped, so the energy measurement gets no preset from this
    // run.
    if (config) mPreset.Set(Measurements(), config->PresetEnergy());
}

void CResultDischarge::SetBiphasicMeasurements() { SwitchMeasurements(mTable, MeasurementDef::kSecondSet); }

bool CResultDischarge::StoreDischarge(const DischargeReport& report) {
    if (report.Kind != PulseKind::Monophasic && report.Kind != PulseKind::Biphasic) return false;
    StorePulseType(Measurements(), report);
    // The switch must come before the pulse values, so the phase keys (P1PV to P2PW) exist when
    // StorePulseValues writes them.
    if (report.Kind == PulseKind::Biphasic) SetBiphasicMeasurements();
    StoreEnergy(report);
    StorePulseValues(Measurements(), report);
    return true;
}

void CResultDischarge::StoreEnergy(const DischargeReport& report) { StoreDischargeEnergy(Measurements(), report); }

// Called before a load; EnergyPreset::Load, through LoadOwnChild, sets the preset again when the
// stored result has a PresetEnergy child.
void CResultDischarge::ResetForLoad() { mPreset.Forget(); }

std::shared_ptr<CMeasurement> CResultDischarge::MeasurementForLoad(const std::string& key) {
    if (auto found = Measurements().Find(key)) return found;
    // On a miss, the list switches to the phase set and the key is looked up a second time.
    SetBiphasicMeasurements();
    return Measurements().Find(key);
}

bool CResultDischarge::LoadOwnChild(const std::shared_ptr<tessig::IXmlElement>& child,
                                    const std::shared_ptr<tessig::IProtocol>&) {
    return mPreset.Load(Measurements(), child);
}

void CResultDischarge::SaveOwnChildren(const std::shared_ptr<tessig::IXmlDocument>&,
                                       const std::shared_ptr<tessig::IXmlElement>& element) {
    mPreset.Save(Measurements(), element);
}

}  // namespace vandrel
