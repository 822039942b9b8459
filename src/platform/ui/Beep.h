#pragma once
// The platform's tone (kernel32 Beep): every tone of the system goes through one service that
// records it (frequency, duration) and hands it to a player. Without a player a tone is only
// recorded: the headless stand-in has no speaker, and a test must not spend the tone's time.
// The command-line host sets a player that rings the terminal bell.
#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

struct Tone {
    int32_t Frequency = 0;  // Hz
    int32_t Duration = 0;   // ms
};

class Sounds {
public:
    // Plays the tone (blocking for its duration, as the platform's call does).
    using Player = std::function<void(const Tone& tone)>;

    static Sounds& Instance();

    void Beep(int32_t dwFreq, int32_t dwDuration);

    // nullptr: tones are recorded only.
    void SetPlayer(Player player) { mPlayer = std::move(player); }
    // Every tone since the last ClearRecord.
    const std::vector<Tone>& Played() const { return mPlayed; }
    void ClearRecord() { mPlayed.clear(); }

private:
    Player mPlayer;
    std::vector<Tone> mPlayed;
};

inline void Beep(int32_t dwFreq, int32_t dwDuration) { Sounds::Instance().Beep(dwFreq, dwDuration); }

}  // namespace ui
