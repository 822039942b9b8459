#pragma once
// The ECG settings of a defibrillator run before anything is sent: a wave stored under a name
// that matches no current wave name (stored under another language) would make an empty
// command, so the run tells the operator which setting it is and does not start.
namespace vandrel {

class CConfigEnergy;

// True when the settings make their commands; false after the operator has been told.
bool CheckWaveSettings(const CConfigEnergy& config);

}  // namespace vandrel
