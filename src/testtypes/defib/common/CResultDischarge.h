#pragma once
// The result of a test of one defibrillator discharge (the energy, charge-time and sync-time
// tests): its type's own rows beside the discharge rows, the monophasic set switched to the
// per-phase set by a biphasic report or a stored biphasic result, and the energy's preset of the
// run kept with the stored result. A type stores what its report carries beyond the discharge and
// adds its own children around the preset.
#include <memory>
#include <string>

#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/defib/common/DischargeValues.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel {

class CDischargeConfig;

class CResultDischarge : public CResultFrame {
public:
    // The monophasic set, the energy's preset from the configuration when one is given.
    void Initialize(const std::shared_ptr<CDischargeConfig>& config);
    // Replaces the monophasic pulse measurements by the per-phase ones. By key: a list that is
    // already biphasic keeps its phase values.
    void SetBiphasicMeasurements();

protected:
    CResultDischarge(ResultTraits traits, const MeasurementTable& table);

    // The pulse type, the switch to the phase set for a biphasic report, the energy and the pulse
    // values; false, with nothing stored, for a report of no known pulse type.
    bool StoreDischarge(const DischargeReport& report);
    // The energy field; a type that tells a missing field otherwise stores it its own way.
    virtual void StoreEnergy(const DischargeReport& report);

    void ResetForLoad() override;
    // A stored biphasic result switches the fresh monophasic list at its first phase key.
    std::shared_ptr<CMeasurement> MeasurementForLoad(const std::string& key) override;
    bool LoadOwnChild(const std::shared_ptr<tessig::IXmlElement>& child,
                      const std::shared_ptr<tessig::IProtocol>& iprLog) override;
    void SaveOwnChildren(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner,
                         const std::shared_ptr<tessig::IXmlElement>& element) override;

private:
    const MeasurementTable& mTable;
    EnergyPreset mPreset;
};

}  // namespace vandrel
