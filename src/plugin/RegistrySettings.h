#pragma once
// The plug-in's settings in the registry, each with the range a real installation can need.
// The settings object loads and writes them; the serial link, the instrument query and the
// refractory test read them where they use them, through these same declarations.
#include "host/CRegistrySetting.h"

namespace vandrel {

// The settings key (the serial link and the instrument query spell it in capitals; keys
// compare without regard to letter case).
inline constexpr const char* kSettingsKey = "Software\\Marrick\\tessig\\VandrelK40";

// Milliseconds the analyzer has to answer its identification when a port is opened. 0 leaves
// the reader's own default; the preferences offer 300 to 3000, and a slow adapter or radio
// link may need several seconds more, but beyond 30 s a scan of many ports would take hours.
inline constexpr tessig::CRegistrySetting kCommTimeOutSetting{"CommTimeOut", 0, 30000, 600};

// Seconds the refractory-period test waits for the analyzer's measurement. The preferences
// offer 10 to 240; a pacemaker at the slowest rates may need longer, but a wait of more than
// an hour, or none at all (0), is no setting anyone makes.
inline constexpr tessig::CRegistrySetting kPacerRefractoryTimeoutSetting{"PacerRefractoryTimeout", 1, 3600, 120};

}  // namespace vandrel
