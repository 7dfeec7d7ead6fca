/*
 * Presents the blocks reached by a new record and pays their coins. OnOpen adds up the reward,
 * prepares the icons and the notice, and queues the popup. The plain claim and the one after a
 * rewarded ad both end in ClaimCoin, which pays, empties the reward and closes.
 */
#include "game/popup/PopupBlockMark.h"

#include <vector>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/Cosmetics.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

engine::Vec3 PositionOf(const engine::Button* button) {
    return button ? button->node()->position() : engine::Vec3{};
}
}  // namespace

PopupBlockMark::PopupBlockMark(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::BLOCK_MARK, "Popup/PopupBlockMark"),
      gameMng(GameManager::Instance()),
      presentation(*this),
      icons(TransformUtils::GetRecursive<engine::Image>(popup, "icBlock"), "block mark") {
    txtCoin = TransformUtils::GetRecursive<engine::Text>(popup, "txtCoin");
    psSpark = TransformUtils::GetRecursive<engine::ParticleEmitter>(popup, "psSpark");
    txtNotice = TransformUtils::GetTransformRecursive(popup, "txtNotice");
    if (engine::Button* claim = presentation.btnClaim)
        ExtensionMethod::SetString(TransformUtils::GetRecursive<engine::Text>(claim->node(), "txtClaimX"),
                                   FORMAT_TEXT_CLAIM, GameConfig::XCoin());
    ExtensionMethod::SetAction(presentation.btnNoThanks, [this] { OnClaimCoin(); });
    ExtensionMethod::SetAction(presentation.btnClaim, [this] { OnWatchAds(); });
    presentation.BindShortcuts([this] { StopSpark(); });
}

void PopupBlockMark::OnOpen(int total) {
    BoardManager* board = gameMng ? gameMng->BoardManager() : nullptr;
    if (!board || total <= 0) {
        engine::Log::Errorf("block mark: nothing to show for {} levels", total);
        return;
    }
    IsEliminateBlocks = false;
    bool notice = false;
    std::vector<engine::SpritePtr> sprites;
    for (int i = 0; i < total; ++i) {
        // The mark is still the old highest id: with a mark of 10 and a total of 2, the loop
        // handles blocks 11 and 12.
        const int a = board->BlockIdMark() + i;
        // An index of 0 means that the block earns no background. The second argument is true only
        // for the last level, so a jump over several levels marks just the final one.
        if (int index = Cosmetics::EarnedBy(a + 1))
            notice = Cosmetics::UnlockNextBackground(index, i == total - 1);
        // Adds to the reward and does not replace it, so coins not yet claimed are carried into
        // the next opening; only ClaimCoin sets it to 0.
        coin += board->GetBlockInfo(a + 1).Coin;
        sprites.push_back(board->GetBlockSprite(a + 1));
    }
    icons.Show(sprites);
    if (txtNotice) txtNotice->SetActive(notice);
    ExtensionMethod::SetString(txtCoin, FORMAT_COIN, coin);
    popupMng->Open(key);
}

void PopupBlockMark::OnStart() {
    BasePopup::OnStart();
    presentation.Start();
    if (psSpark) psSpark->Play();
}

void PopupBlockMark::OnClaimCoin() {
    if (!presentation.Shown()) return;
    ClaimCoin(1);
    gameMng->SpawnEffectMultiCoins(PositionOf(presentation.btnNoThanks));
}

void PopupBlockMark::OnWatchAds() {
    if (!presentation.Shown()) return;
    // The reward comes later, and OnClaimXCoin has no Shown test of its own, so it is passed
    // through WhileShown.
    AdsController::Instance().ShowRewardedAd(RewardedPlacement::NewBlockMark,
                                             presentation.WhileShown([this] { OnClaimXCoin(); }));
}

void PopupBlockMark::OnClaimXCoin() {
    // Taken before ClaimCoin empties the reward, so the analytics get the amount before
    // multiplying.
    const int base = coin;
    ClaimCoin(GameConfig::XCoin());
    gameMng->SpawnEffectMultiCoins(PositionOf(presentation.btnClaim));
    AnalyticsEventHelper::WatchAdsXCoin(base);
}

void PopupBlockMark::ClaimCoin(int x) {
    // A reward of 50 claimed with x = 3 grants 150. Emptying coin and disabling the claim buttons
    // before closing keeps a second tap from paying again.
    const int granted = x * coin;
    gameMng->AddCoin(granted);
    coin = 0;
    presentation.SetClaimInteractable(false);
    AFTrackingEvents::CoinGet(AFTrackingEvents::COINS_BLOCK_MARK, granted, DataManager::Instance().Coin());
    OnClose();
}

void PopupBlockMark::OnClose() {
    if (!presentation.Shown()) return;
    // The follow-up popup is requested before this one closes, and the flag is then cleared so
    // that it is requested once.
    if (IsEliminateBlocks) popupMng->Open(PopupKey::ELIMINATED_BLOCK);
    IsEliminateBlocks = false;
    BasePopup::OnClose();
    StopSpark();
}

void PopupBlockMark::StopSpark() {
    if (psSpark) psSpark->Stop();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, BLOCK_MARK, PopupBlockMark);

}  // namespace Vexbrook
