/*
 * One process-wide atomic flag holds the interruption: InterruptWaits sets it, ResetInterruption
 * clears it, and while it is set WaitLimit caps each new wait at kInterruptedWait, so 5000 ms
 * becomes 250 and 100 stays 100.
 */
#include "platform/serial/Interruption.h"

#include <algorithm>
#include <atomic>

namespace serial {

namespace {
std::atomic<bool> gInterrupted{false};
}  // namespace

void InterruptWaits() { gInterrupted = true; }

bool WaitsInterrupted() { return gInterrupted; }

int32_t WaitLimit(int32_t milliseconds) {
    return gInterrupted ? std::min(milliseconds, kInterruptedWait) : milliseconds;
}

void ResetInterruption() { gInterrupted = false; }

}  // namespace serial
