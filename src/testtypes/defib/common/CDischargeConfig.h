#pragma once
// The settings of a test of one defibrillator discharge (the energy, charge-time and sync-time
// tests): the energy to set on the defibrillator and auto-advance, beside the defibrillator
// settings (ECG simulation before and after the shock, load) of every defibrillator test. A
// type gives its class name, editor, defaults and, where it has one, its own wave list.
#include <cstdint>
#include <memory>
#include <string>

#include "testtypes/defib/common/DefibSettings.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

class CDischargeConfig : public CConfigFrame, public DefibSettings {
public:
    float PresetEnergy() const { return mPresetEnergy; }
    void SetPresetEnergy(float value) { mPresetEnergy = value; }
    bool AutoAdvance() const { return mAutoAdvance.Flag; }
    void SetAutoAdvance(bool value) { mAutoAdvance.Flag = value; }
    int16_t AutoAdvanceValue() const { return mAutoAdvance.Value; }
    void SetAutoAdvanceValue(int16_t value) { mAutoAdvance.Value = value; }

    // The waves, then the load; neither the energy nor auto-advance is printed.
    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    explicit CDischargeConfig(ConfigTraits traits, float presetEnergy = 100.0f);
    // "PresetEnergy", the waves, the load, then "AutoAdvance".
    const SettingsTable& Settings() const override;

private:
    float mPresetEnergy;
    StoredFlag mAutoAdvance;
};

}  // namespace vandrel
