#pragma once
// The program's interruption (a signal that ends it): from then on the analyzer is no longer
// waited for. A wait for the analyzer that is running when it comes ends at once; a wait that
// starts afterwards (the few exchanges that end a run: the cancel, the return to local
// operation) gives the analyzer kInterruptedWait at most, so that an analyzer that has gone
// silent cannot hold up a program that was told to end. It lasts for the rest of the process.
#include <cstdint>

namespace serial {

// The longest a wait for the analyzer lasts that starts after the interruption. A command's
// acknowledgement takes a few milliseconds on the line; this is ample for it and short enough
// that a handful of them end a run well within a second.
inline constexpr int32_t kInterruptedWait = 250;

// Called on the message loop's thread when the program takes up the interrupt.
void InterruptWaits();
bool WaitsInterrupted();

// The limit of a wait of `milliseconds` that starts now.
int32_t WaitLimit(int32_t milliseconds);

// For the test programs, which go on after an interruption they made: waits are whole again.
void ResetInterruption();

}  // namespace serial
