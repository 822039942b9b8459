#pragma once
// The plug-in's settings in the registry, each with the range a real installation can need, and
// the one way to read them. The settings object of the plug-in entry loads and writes them; the
// serial link, the instrument query and the refractory test read them where they use them. This
// layer sits beside the host's interfaces, so that every library of the plug-in may include it.
#include <string>

#include "host/CRegistrySetting.h"
#include "host/IRegistry.h"
#include "host/Services.h"

namespace vandrel {

// The settings key under HKEY_LOCAL_MACHINE (keys compare without regard to letter case).
inline constexpr const char* kSettingsKey = "Software\\Marrick\\tessig\\VandrelK40";
// The key as error messages name it.
inline std::string SettingsKeyPath() { return std::string("HKEY_LOCAL_MACHINE\\") + kSettingsKey; }

// Milliseconds the analyzer has to answer its identification when a port is opened. 0 leaves
// the reader's own default; the preferences offer 300 to 3000, and a slow adapter or radio
// link may need several seconds more, but beyond 30 s a scan of many ports would take hours.
inline constexpr tessig::CRegistrySetting kCommTimeOutSetting{"CommTimeOut", 0, 30000, 600};

// Seconds the refractory-period test waits for the analyzer's measurement. The preferences
// offer 10 to 240; a pacemaker at the slowest rates may need longer, but a wait of more than
// an hour, or none at all (0), is no setting anyone makes.
inline constexpr tessig::CRegistrySetting kPacerRefractoryTimeoutSetting{"PacerRefractoryTimeout", 1, 3600, 120};

// What the registry holds for a setting under the settings key (Missing when the key is
// missing), read through a registry object of its own. The registry's own failures (its file
// unreadable) are thrown as com::Error.
inline tessig::CRegistrySetting::Stored ReadRegistrySetting(const tessig::CRegistrySetting& setting) {
    auto registry = tessig::CreateRegistry();
    if (!registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, kSettingsKey)) return {};
    return setting.Inspect(*registry);
}

}  // namespace vandrel
