#pragma once
#include "Signal.h"

namespace soundgen {

// The game's short sounds, each finished: faded at its edges and at a common loudness.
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
    static Signal Finish(Signal s, float peak = 0.8f);
};

}  // namespace soundgen
