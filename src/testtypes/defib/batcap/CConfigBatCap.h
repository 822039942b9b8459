#pragma once
// The settings of one battery-capacity test element: the energy the operator is asked to set,
// the discharges each 60-second window asks for, the discharges of the whole test and the load
// that receives them. It builds no analyzer commands: the element's sequence is fixed.
#include <cstdint>
#include <string>

#include "testtypes/defib/common/ExternalLoadSettings.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

class CConfigBatCap : public CConfigFrame, public ExternalLoadSettings {
public:
    CConfigBatCap();

    float PresetEnergy() const { return mPresetEnergy; }
    void SetPresetEnergy(float value) { mPresetEnergy = value; }
    int32_t DiscPerMin() const { return mDiscPerMin; }
    void SetDiscPerMin(int32_t value) { mDiscPerMin = value; }
    int32_t TotalDisc() const { return mTotalDisc; }
    void SetTotalDisc(int32_t value) { mTotalDisc = value; }
    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    const SettingsTable& Settings() const override;
    // The table's reads, then the run's length: refused when it could not end within a day.
    void LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) override;
    // The battery test's report shows the load's ohms as stored.
    bool PrintsLoadAsStored() const override { return true; }

private:
    float mPresetEnergy = 300.0f;
    int32_t mDiscPerMin = 1;
    int32_t mTotalDisc = 15;

    static const SettingsTable& OwnSettings();
};

}  // namespace vandrel
