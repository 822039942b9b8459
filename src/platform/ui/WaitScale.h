#pragma once
// The fixed waits of a run that no setting of the user's governs (the time the analyzer gets to
// answer a command, the plug-in's own countdowns before a charge) at their full length, or
// shortened for tests and simulators by TESSIG_WAIT_SCALE: a factor from 0.01 to 1 ("0.1" makes
// a 3 s reply time 300 ms and a 5 s countdown half a second, each of its seconds still shown;
// the pulse-repetition test's seconds are shortened alike, so that its minutes can be tested).
// Unset, or any other text, and every wait is as long as the analyzer and the operator need.
#include <cstdint>

namespace ui {

double WaitScale();

// A wait of `milliseconds` at the scale, never shorter than 1 ms.
int32_t ScaledWait(int32_t milliseconds);

// A serial device that may hold a real analyzer was opened: from now on every wait of the
// process is full, whatever the scale (a real analyzer and its operator get their time).
void KeepFullWaits();

}  // namespace ui
