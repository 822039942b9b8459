/*
 * Scales fixed waits by a factor read once from the environment, which falls back to 1 when unset,
 * unparsable or out of range; after KeepFullWaits, WaitScale answers 1 for the rest of the
 * process.
 */
#include "platform/ui/WaitScale.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ui {

namespace {

std::atomic<bool> gFullWaits{false};

double ReadWaitScale() {
    const char* text = std::getenv("TESSIG_WAIT_SCALE");
    if (!text) return 1.0;
    double value = 0;
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || !(value >= 0.01 && value <= 1.0)) return 1.0;
    return value;
}

}  // namespace

double WaitScale() {
    // Read once: a run's waits do not change their length halfway.
    static const double scale = ReadWaitScale();
    return gFullWaits ? 1.0 : scale;
}

void KeepFullWaits() { gFullWaits = true; }

int32_t ScaledWait(int32_t milliseconds) {
    if (milliseconds <= 0) return milliseconds;
    // Rounded to the nearest millisecond, never below 1: 3000 at 0.1 gives 300, and 5 at 0.01
    // gives 1 rather than 0.
    double scaled = std::lround(milliseconds * WaitScale());
    return scaled < 1 ? 1 : static_cast<int32_t>(scaled);
}

}  // namespace ui
