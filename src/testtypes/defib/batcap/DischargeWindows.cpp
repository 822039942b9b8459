/*
 * Steps window by window, each asking for PerWindow less the count it starts with.
 */
#include "testtypes/defib/batcap/DischargeWindows.h"

namespace vandrel {

std::vector<int32_t> DischargeWindows::Sizes() const {
    std::vector<int32_t> sizes;
    if (!Valid()) return sizes;
    for (int32_t stored = 0; stored < Total;) {
        // For 10 at 3: at 9 stored the start count is 3−(10−9)=2, so the last window asks for 1.
        int32_t size = PerWindow - StartCount(stored);
        sizes.push_back(size);
        stored += size;
    }
    return sizes;
}

}  // namespace vandrel
