#pragma once
#include <optional>
#include "game/core/GameEnums.h"
#include "game/core/PopupKey.h"
#include "game/sim/SimEnums.h"

namespace Vexbrook {

// The bot's fixed answer to each popup of a run:
// - home: play the simulated mode; a saved-run notice: play again;
// - run set-up: buy the preview first when asked to and the balance allows, then play;
// - block mark: take the plain reward (with ads: the multiplied one, through a video);
// - double block: decline (with ads: take the free video double, still declining the paid one);
// - eliminated block: acknowledge;
// - revive: pay with coins when the balance allows, else (with ads) watch a video, else decline;
// - game over and new record: the run is over;
// - anything else: close it.
class PopupRule {
public:
    struct Situation {
        GameMode mode = GameMode::CLASSIC;
        int coins = 0;
        bool previewWanted = false;
        bool previewed = false;
        int doubleBlockId = -1;
        bool ads = false;
    };
    struct Answer {
        // nullptr: the run is over.
        const char* button = nullptr;
        // The coins this press spends, if any, and on what.
        std::optional<CoinUse> paying;
        // The press asks for a video; without one the popup stays and the plain answer follows.
        bool video = false;
    };

    static Answer For(PopupKey key, const Situation& s);
    // The answer to give when the video of For's answer did not come.
    static Answer WithoutVideo(PopupKey key, Situation s);
};

}  // namespace Vexbrook
