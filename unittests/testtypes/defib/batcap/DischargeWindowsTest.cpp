// The window arithmetic of the battery-capacity run.
#include <gtest/gtest.h>

#include "testtypes/defib/batcap/DischargeWindows.h"

namespace vandrel {
namespace {

// Each window but the last holds PerWindow discharges and the last holds the remainder. So 10 at 3
// gives 3,3,3,1, 7 at 5 gives 5,2, and a total below PerWindow, as in 2 at 5, gives one window of
// 2.
TEST(DischargeWindows, WindowsAskForPerWindowAndTheLastForWhatIsLeft) {
    struct Case {
        int32_t Total, PerWindow;
        std::vector<int32_t> Sizes;
    };
    const Case cases[] = {
        {15, 1, std::vector<int32_t>(15, 1)},
        {10, 3, {3, 3, 3, 1}},
        {6, 3, {3, 3}},
        {2, 5, {2}},
        {20, 5, {5, 5, 5, 5}},
        {7, 5, {5, 2}},
    };
    for (const auto& c : cases) {
        DischargeWindows windows{c.Total, c.PerWindow};
        EXPECT_EQ(windows.Sizes(), c.Sizes) << c.Total << " at " << c.PerWindow;
    }
}

TEST(DischargeWindows, TheLastShorterWindowStartsPartlyCounted) {
    DischargeWindows windows{10, 3};
    // Full() counts only the discharges in complete windows: 3 × 3 = 9 of 10.
    EXPECT_EQ(windows.Full(), 9);
    EXPECT_EQ(windows.StartCount(0), 0);
    EXPECT_EQ(windows.StartCount(3), 0);
    // The short last window starts at PerWindow minus its size, 3 − 1 = 2, so it ends at a full
    // count of 3. Likewise 2 at 5 starts at 5 − 2 = 3.
    EXPECT_EQ(windows.StartCount(9), 2);  // one discharge completes the window of 3
    EXPECT_EQ((DischargeWindows{2, 5}).StartCount(0), 3);
}

TEST(DischargeWindows, FewerThanOneDischargeIsNoRun) {
    // A zero or negative total or per-window count makes the run invalid, and 15 at 0 yields no
    // windows.
    EXPECT_FALSE((DischargeWindows{15, 0}).Valid());
    EXPECT_FALSE((DischargeWindows{0, 1}).Valid());
    EXPECT_FALSE((DischargeWindows{-3, 1}).Valid());
    EXPECT_TRUE((DischargeWindows{1, 1}).Valid());
    EXPECT_TRUE((DischargeWindows{15, 0}).Sizes().empty());
}

}  // namespace
}  // namespace vandrel
