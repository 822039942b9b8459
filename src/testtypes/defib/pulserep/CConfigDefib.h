#pragma once
// The settings of one pulse-repetition test element: the energy to set on the defibrillator,
// how many discharges to collect within how many minutes, and the load.
#include <cstdint>
#include <string>

#include "testtypes/defib/common/DefibSettings.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

class CConfigDefib : public CConfigFrame, public DefibSettings {
public:
    CConfigDefib();

    float PresetEnergy() const { return mPresetEnergy; }
    void SetPresetEnergy(float value) { mPresetEnergy = value; }
    int32_t PulseCount() const { return mPulseCount; }
    void SetPulseCount(int32_t value) { mPulseCount = value; }
    int32_t Minutes() const { return mMinutes; }
    void SetMinutes(int32_t value) { mMinutes = value; }

    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    const SettingsTable& Settings() const override;

private:
    float mPresetEnergy = 100.0f;
    int32_t mPulseCount = 10;
    int32_t mMinutes = 5;
};

}  // namespace vandrel
