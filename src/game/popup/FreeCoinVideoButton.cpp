/*
 * Offers coins for a rewarded video and keeps its button in step with the free-coin cooldown. The
 * constructor binds the button, Refresh sets its state from the stored end time, and a tap asks
 * AdsController for the video, whose reward callback pays the coins and refreshes the button. In a
 * popup without the button, Refresh does nothing.
 */
#include "game/popup/FreeCoinVideoButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupButtons.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

// The stored end time is compared with the clock in UTC seconds; at exactly the end time the
// cooldown is over.
bool CooldownRunning() {
    return double(DataManager::Instance().FreeCoinEndTime()) >
           engine::Engine::Current().clock().NowUtcSeconds();
}
}  // namespace

FreeCoinVideoButton::FreeCoinVideoButton(BasePopup& popup, RewardedPlacement placement,
                                         engine::HostToken life)
    : placement(placement), life(std::move(life)) {
    btnWatchAds = PopupButtons::Bind(popup, "btnWatchAds", [this] { OnWatchAds(); });
    if (!btnWatchAds) return;
    ExtensionMethod::SetString(TransformUtils::GetRecursive<engine::Text>(btnWatchAds->node(), "txtPrice"),
                               FORMAT_PRICE, GameConfig::FreeCoin());
    icCoin = TransformUtils::GetTransformRecursive(btnWatchAds->node(), "icCoin");
}

void FreeCoinVideoButton::SetWatchAdsEnable(bool enable) {
    if (btnWatchAds) btnWatchAds->setInteractable(!enable);
}

void FreeCoinVideoButton::Refresh() {
    SetWatchAdsEnable(CooldownRunning());
}

void FreeCoinVideoButton::OnWatchAds() {
    // The callback holds its own copy of the token, so it can test it without touching this
    // object, which may be gone by then.
    AdsController::Instance().ShowRewardedAd(placement, [this, life = life] {
        if (!life.expired()) OnEarnFreeCoin();
    });
}

void FreeCoinVideoButton::OnEarnFreeCoin() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // The coins fly from the icon, else from the button, else from the origin.
    engine::Node* from = icCoin ? icCoin : btnWatchAds ? btnWatchAds->node() : nullptr;
    game->AddFreeCoin(from ? from->position() : engine::Vec3{});
    AnalyticsEventHelper::WatchAdsFreeCoin();
    AFTrackingEvents::CoinGet(AFTrackingEvents::COINS_VIDEO_IN_STORE, GameConfig::FreeCoin(),
                              DataManager::Instance().Coin());
    // The reward starts a new cooldown.
    Refresh();
}

}  // namespace Vexbrook
