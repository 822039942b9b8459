/*
 * Builds the settings table of a single-discharge test. The table puts the preset energy and
 * auto-advance rows around the shared wave and load rows. The report prints only the wave and load
 * rows.
 */
#include "testtypes/defib/common/CDischargeConfig.h"

#include <limits>

namespace vandrel {

CDischargeConfig::CDischargeConfig(ConfigTraits traits, float presetEnergy)
    : CConfigFrame(std::move(traits)), mPresetEnergy(presetEnergy) {}

// The editor takes digits only: no negative energy, and none beyond a single's range.
const SettingsTable& CDischargeConfig::Settings() const {
    // Built once, on the first call, and shared by every configuration that uses it, since each
    // row binds a member and not an object.
    static const SettingsTable table = JoinSettings({
        {{.Child = "PresetEnergy", .Member = Bind(&CDischargeConfig::mPresetEnergy),
          .Range = {0, std::numeric_limits<float>::max()}}},
        WaveSettings(),
        LoadSettingsRows(),
        {{.Child = "AutoAdvance", .Member = Bind(&CDischargeConfig::mAutoAdvance)}},
    });
    return table;
}

std::string CDischargeConfig::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    return WaveReportRows(*this) + LoadReportRows(*this);
}

}  // namespace vandrel
