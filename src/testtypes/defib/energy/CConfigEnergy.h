#pragma once
// The settings of one energy test element: the energy to set on the defibrillator and
// auto-advance, beside the defibrillator settings (ECG simulation before and after the shock,
// load) that every defibrillator test has.
#include <cstdint>
#include <string>

#include "testtypes/defib/common/DefibSettings.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

class CConfigEnergy : public CConfigFrame, public DefibSettings {
public:
    CConfigEnergy();

    float PresetEnergy() const { return mPresetEnergy; }
    void SetPresetEnergy(float value) { mPresetEnergy = value; }
    bool AutoAdvance() const { return mAutoAdvance; }
    void SetAutoAdvance(bool value) { mAutoAdvance = value; }
    int16_t AutoAdvanceValue() const { return mAutoAdvanceValue; }
    void SetAutoAdvanceValue(int16_t value) { mAutoAdvanceValue = value; }

    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    // A configuration type with the same defibrillator settings (the charge-time test's).
    CConfigEnergy(ConfigTraits traits, float presetEnergy);
    // A configuration of the same settings under another class (the sync-time test's).
    explicit CConfigEnergy(ConfigTraits traits);
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    void CopySettingsFrom(const CConfigFrame& source) override;
    void LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) override;
    void SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) override;

private:
    float mPresetEnergy = 100.0f;
    bool mAutoAdvance = false;
    int16_t mAutoAdvanceValue = 0;
};

}  // namespace vandrel
