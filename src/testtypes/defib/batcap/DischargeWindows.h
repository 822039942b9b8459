#pragma once
// The battery-capacity test's discharge windows: each 60-second window asks for `PerWindow`
// discharges until `Total` have been stored; when the total is no multiple of the per-window
// count, the last window asks only for what is left. Pure arithmetic, testable without a run.
#include <cstdint>
#include <vector>

namespace vandrel {

struct DischargeWindows {
    int32_t Total = 0;
    int32_t PerWindow = 0;

    // Both counts are at least 1: a run with fewer discharges has nothing to measure.
    bool Valid() const { return Total >= 1 && PerWindow >= 1; }
    // The discharges that whole windows cover.
    int32_t Full() const { return PerWindow * (Total / PerWindow); }
    // The count a window starts with when `stored` discharges are stored: 0, or in the last,
    // shorter window the part of a whole window that is not wanted, so that the discharges
    // still missing bring it to PerWindow.
    // (Full() is never above Total: the difference comes first, so no sum exceeds either count.)
    int32_t StartCount(int32_t stored) const { return stored == Full() ? PerWindow - (Total - Full()) : 0; }
    // The discharges each window asks for, in order (10 at 3 a window: 3, 3, 3, 1).
    std::vector<int32_t> Sizes() const;
};

}  // namespace vandrel
