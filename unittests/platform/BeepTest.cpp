// The platform tone service: tones are recorded in order and handed to the player.
#include <gtest/gtest.h>

#include "platform/ui/Beep.h"

namespace {

TEST(Beep, TonesAreRecordedInOrderAndPlayed) {
    auto& sounds = ui::Sounds::Instance();
    sounds.ClearRecord();
    std::vector<int32_t> played;
    sounds.SetPlayer([&](const ui::Tone& tone) { played.push_back(tone.Duration); });
    ui::Beep(2000, 100);
    ui::Beep(1000, 50);
    sounds.SetPlayer(nullptr);
    ui::Beep(500, 10);  // recorded only
    ASSERT_EQ(sounds.Played().size(), 3u);
    EXPECT_EQ(sounds.Played()[0].Frequency, 2000);
    EXPECT_EQ(sounds.Played()[1].Duration, 50);
    EXPECT_EQ(played, (std::vector<int32_t>{100, 50}));
    sounds.ClearRecord();
    EXPECT_TRUE(sounds.Played().empty());
}

}  // namespace
