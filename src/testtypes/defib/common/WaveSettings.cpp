/*
 * Checks before a run that both ECG commands come out non-empty, and tells the operator in a
 * message box which setting made an empty one.
 */
#include "testtypes/defib/common/WaveSettings.h"

#include "platform/com/Error.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/energy/CConfigEnergy.h"

namespace vandrel {

bool CheckWaveSettings(const CConfigEnergy& config) {
    // With the ECG off no wave command is needed, so nothing is checked.
    if (CConfigEnergy::IsWave(config.ECGType(), CConfigEnergy::kOff)) return true;
    const char* label = nullptr;
    std::string value;
    // The pre-shock command is tested first, so when both are empty only the ECG waveform is
    // named.
    if (config.GenerateCommand(1).empty()) {
        label = "20083::ECG Waveform";
        value = config.ECGType();
    } else if (config.GenerateCommand(2).empty()) {
        label = "20084::Post Shock Waveform";
        value = config.PSWaveform();
    }
    if (!label) return true;
    // A failing message box is ignored; the check still returns false and the run does not start.
    com::IgnoreErrors([&] {
        ui::MsgBox("The setting \"" + TranslateText(label) + "\" of this test holds \"" + value +
                       "\", which is not a wave the analyzer knows. Choose it again in the test's configuration.",
                   ui::vbCritical, TranslateText("20192::Tessig Plug-In VANDREL response"));
    });
    return false;
}

}  // namespace vandrel
