/*
 * Shows the run's score and best score and offers two ways to go on, a rewarded ad or coins. Both
 * ways meet in OnRevive, which revives the board, saves and closes, while OnClose is the way out
 * that leads to the game-over popup. The constructor looks up the texts and buttons once, and
 * OnStart fills in what can change between two showings.
 */
#include "game/popup/PopupRevive.h"

#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/popup/ScoreTexts.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

constexpr engine::Color kRed{1, 0.3f, 0.3f};
constexpr engine::Color kWhite = engine::Color::White();

// Having exactly the price is enough: at a price of 50, 50 coins pay and 49 do not.
bool CanPay() {
    return DataManager::Instance().Coin() >= GameConfig::RevivePrice();
}
}  // namespace

PopupRevive::PopupRevive(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::REVIVE, "Popup/PopupRevive"),
      gameMng(GameManager::Instance()),
      life(popup->AddComponent<engine::Component>()->hostToken()) {
    txtScore = TransformUtils::GetRecursive<engine::Text>(popup, "txtScore");
    txtBestScore = TransformUtils::GetRecursive<engine::Text>(popup, "txtBestScore");
    PopupButtons::Bind(*this, "btnWatchAds", [this] { OnReviveByWatchAds(); });
    engine::Button* btnBuy = PopupButtons::Bind(*this, "btnBuy", [this] { OnReviveByCoin(); });
    // Without the button the animator and price text stay null, which OnStart and OnReviveByCoin
    // test for.
    if (!btnBuy) return;
    btnBuyAnim = btnBuy->node()->GetComponent<engine::Animator>();
    txtPrice = TransformUtils::GetRecursive<engine::Text>(btnBuy->node(), "txtPrice");
    ExtensionMethod::SetString(txtPrice, GameConfig::RevivePrice());
}

void PopupRevive::OnStart() {
    const HeaderManager* header = gameMng->HeaderManager();
    ScoreTexts::Show(txtScore, txtBestScore, header->Score(), header->BestScore());
    if (txtPrice) txtPrice->setColor(CanPay() ? kWhite : kRed);
    BasePopup::OnStart();
}

void PopupRevive::OnReviveByWatchAds() {
    // The callback holds its own copy of the token, so it can tell that the popup is gone before
    // it touches this; the order of the two tests matters.
    AdsController::Instance().ShowRewardedAd(RewardedPlacement::Revive, [this, life = life] {
        // Only the offer still on screen: a late reward must not bring back a run already given up.
        if (!life.expired() && PopupButtons::IsShown(*this)) OnRevive();
    });
}

void PopupRevive::OnReviveByCoin() {
    // The red price set in OnStart does not block the press, so the balance is tested again here.
    if (!CanPay()) {
        if (btnBuyAnim) btnBuyAnim->SetTrigger("Error");
        gameMng->PlaySound("not-enough-coin");
        return;
    }
    gameMng->HeaderManager()->AddCoin(-GameConfig::RevivePrice());
    OnRevive();
}

void PopupRevive::OnRevive() {
    gameMng->BoardManager()->Revive();
    // Saved after the board's revival, so that the save is not taken from the overflowed board.
    gameMng->SaveGame();
    gameMng->FooterManager()->ResetUsingSkill();
    // The base version is named on purpose: this class's OnClose would open the game-over popup
    // after a successful revive.
    BasePopup::OnClose();
}

void PopupRevive::OnClose() {
    gameMng->OpenPopupGameOver();
    BasePopup::OnClose();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, REVIVE, PopupRevive);

}  // namespace Vexbrook
