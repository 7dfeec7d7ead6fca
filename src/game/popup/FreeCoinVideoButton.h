#pragma once
#include "engine/core/Component.h"
#include "game/ads/AdPlacement.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Vexbrook {

class BasePopup;

// The free-coin video offered on the pause and game-over popups: "btnWatchAds" with its price
// "+N" and the "icCoin" the coins fly from. The offer waits while the footer's free-coin cooldown
// runs, so it cannot be taken twice in one cooldown.
class FreeCoinVideoButton {
public:
    static constexpr const char* FORMAT_PRICE = "+{0}";

    // Finds the button in the popup; life is the popup's, so a reward that comes after its scene
    // has gone pays nothing.
    FreeCoinVideoButton(BasePopup& popup, RewardedPlacement placement, engine::HostToken life);

    // enable: the cooldown runs (the button waits); false lets the button work again.
    void SetWatchAdsEnable(bool enable);
    // What a popup does as it opens: the button as the cooldown stands now.
    void Refresh();

private:
    void OnWatchAds();
    void OnEarnFreeCoin();

    RewardedPlacement placement;
    engine::HostToken life;
    engine::Button* btnWatchAds = nullptr;
    engine::Node* icCoin = nullptr;
};

}  // namespace Vexbrook
