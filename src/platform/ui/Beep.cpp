/*
 * Each tone is recorded first, then handed to the player if one is set.
 */
#include "platform/ui/Beep.h"

namespace ui {

Sounds& Sounds::Instance() {
    static Sounds sounds;
    return sounds;
}

void Sounds::Beep(int32_t dwFreq, int32_t dwDuration) {
    Tone tone{dwFreq, dwDuration};
    mPlayed.push_back(tone);
    if (mPlayer) mPlayer(tone);
}

}  // namespace ui
