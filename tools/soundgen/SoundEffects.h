#pragma once
#include "Signal.h"

namespace soundgen {

// The game's short sounds, each finished: faded at its edges and at a common loudness. Phone and
// laptop speakers give little below 300 Hz, so every sound carries its body between 300 Hz and
// 4 kHz and a bright edge above it (the strike of a mallet, a tick, a shimmer).
class SoundEffects {
public:
    static Signal NewRecord();
    static Signal GameOver();
    static Signal Combo();
    static Signal BuySuccess();
    static Signal Button();
    static Signal CollectCoin();
    static Signal CollectKey();
    static Signal CollectPiggyCoin();
    static Signal DropBlock();
    static Signal NotEnoughCoin();
    static Signal GetCoin();
    static Signal Hammer();
    static Signal Treasure();
    static Signal PopupHide();
    static Signal PopupShow();
    static Signal SkillSwap();
    static Signal SwapBlocks();
    static Signal OpenPortal();
    static Signal ClosePortal();
    // The merge sounds of a chain: step 0 to 5, each a note higher on a major pentatonic scale.
    static Signal Collect(int step);

private:
    // Rumble below the speakers' reach taken out, levelled to loudnessDb RMS, faded at the edges.
    static Signal Finish(Signal s, double loudnessDb = kLoudnessDb);

    static constexpr double kLoudnessDb = -16;
};

}  // namespace soundgen
