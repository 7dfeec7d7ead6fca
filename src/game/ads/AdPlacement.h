#pragma once

namespace Vexbrook {

// Where the game asks for a rewarded video. The footer's free-coin button is not among them: it
// reports its own placement and asks AdsController::ShowRewardedInterstitialAd directly.
enum class RewardedPlacement {
    FreeCoinInHome,
    FreeCoinInShop,
    FreeCoinInPause,
    FreeCoinInGameOver,
    Revive,
    HigherStartBlock,
    PreviewBlock,
    DoubleBlock,  // only while the block's id is below AdsController::DoubleBlockVideoBelowId
    NewBlockMark,
    TournamentTicket,
};

// The two moments an interstitial is asked for: a new run from the run set-up popup when no
// video was watched there since it opened, and a saved run continued.
enum class InterstitialPlacement { NewGame, ContinueGame };

}  // namespace Vexbrook
