/*
 * Adds the playing scene's side effects to the shared shop: coins and their effect through the
 * game manager, skill numbers in the footer, and a choice of what opens on closing. Each override
 * also runs the base version.
 */
#include "game/popup/PopupShopGameplay.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"

namespace Vexbrook {
namespace {
// A missing button gives the origin, so the coin effect still has a start point.
engine::Vec3 PositionOf(const engine::Button* button) {
    return button ? button->node()->position() : engine::Vec3{};
}
}  // namespace

PopupShopGameplay::PopupShopGameplay(PopupManager* popupMng)
    : BasePopupShop(popupMng), gameMng(GameManager::Instance()) {}

void PopupShopGameplay::OnEarnFreeCoin() {
    if (gameMng) gameMng->AddFreeCoin(PositionOf(btnWatchAds));
    BasePopupShop::OnEarnFreeCoin();
}

// The index must be a valid pack: only the button lookup checks its range.
void PopupShopGameplay::PurchaseSuccess(int index) {
    if (gameMng) {
        gameMng->AddCoin(IAPPacks[size_t(index)].Coin);
        gameMng->SpawnEffectMultiCoins(
            PositionOf(btnBuys.size() > size_t(index) ? btnBuys[size_t(index)] : nullptr));
    }
    BasePopupShop::PurchaseSuccess(index);
}

// The base handles the purchase before the footer's number is refreshed.
void PopupShopGameplay::PurchaseSkill(int skill, int count) {
    BasePopupShop::PurchaseSkill(skill, count);
    if (gameMng && gameMng->FooterManager()) gameMng->FooterManager()->ChangeTextSkillNumbers(skill);
}

void PopupShopGameplay::OnClose() {
    // A requested popup wins over home, and the request is cleared so that it serves one closing
    // only.
    if (PopupAfterClose != PopupKey::NONE) {
        popupMng->Open(PopupAfterClose);
        PopupAfterClose = PopupKey::NONE;
    } else if (gameMng && gameMng->GameStatus() == GameState::IS_NOT_PLAYING) {
        popupMng->Open(PopupKey::HOME);
    }
    BasePopupShop::OnClose();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, SHOP, PopupShopGameplay);

}  // namespace Vexbrook
