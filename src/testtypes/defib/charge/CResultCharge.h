#pragma once
// The result of the charge-time test: the charge time of one charge and discharge with the
// discharge's energy, pulse type, peak voltage, peak current and pulse widths, or the values of
// each phase of a biphasic pulse.
#include <memory>
#include <string>

#include "testtypes/defib/common/DischargeValues.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel {

class CDischargeConfig;
struct DischargeReport;

class CResultCharge : public CResultFrame {
public:
    CResultCharge();

    // The type's measurements: the pulse type and the charge time, then the discharge rows.
    static const MeasurementTable& Table();

    // The monophasic set, the energy's preset from the configuration when one is given.
    void Initialize(const std::shared_ptr<CDischargeConfig>& cccConfig);
    // Turns the analyzer's discharge report into values; a report of no known pulse type
    // stores nothing. A field the report lacks or that holds no finite number is not measured,
    // and so is the charge time of a report too short to carry its charge field.
    void StoreResult(const std::string& sResultData);
    void StoreResult(const DischargeReport& report);
    // The phase measurements in place of the monophasic pulse values.
    void SetBiphasicMeasurements();

protected:
    std::shared_ptr<CMeasurement> MeasurementForLoad(const std::string& key) override;
    void ResetForLoad() override;
    bool LoadOwnChild(const std::shared_ptr<tessig::IXmlElement>& child,
                      const std::shared_ptr<tessig::IProtocol>& iprLog) override;
    void SaveOwnChildren(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner,
                         const std::shared_ptr<tessig::IXmlElement>& element) override;

private:
    EnergyPreset mPreset;
};

}  // namespace vandrel
