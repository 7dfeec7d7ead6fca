/*
 * Pays out the lobby shop's coins and starts their effects at the button that earned them. Each
 * override does the lobby's part through the tournament manager, when there is one, and then hands
 * over to the base shop.
 */
#include "game/popup/PopupShopTournament.h"

#include <cstdint>
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/core/ClampToInt.h"
#include "game/data/DataManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/tournament/TournamentManager.h"

namespace Vexbrook {
namespace {
// A missing button gives the origin, so the effect still has a starting point.
engine::Vec3 PositionOf(const engine::Button* button) {
    return button ? button->node()->position() : engine::Vec3{};
}
}  // namespace

PopupShopTournament::PopupShopTournament(PopupManager* popupMng)
    : BasePopupShop(popupMng), tourMng(TournamentManager::Instance()) {}

void PopupShopTournament::OnEarnFreeCoin() {
    if (tourMng) tourMng->AddFreeCoin(PositionOf(btnWatchAds));
    BasePopupShop::OnEarnFreeCoin();
}

void PopupShopTournament::PurchaseSuccess(int index) {
    DataManager& data = DataManager::Instance();
    // Added in 64 bits before clamping: 2147483000 coins plus a pack of 1000 would not fit in an
    // int. The coins are stored even when there is no lobby to show the effect.
    data.SetCoin(ClampToInt(int64_t(data.Coin()) + IAPPacks[size_t(index)].Coin));
    if (tourMng)
        tourMng->SpawnEffectMultiCoins(
            PositionOf(btnBuys.size() > size_t(index) ? btnBuys[size_t(index)] : nullptr));
    BasePopupShop::PurchaseSuccess(index);
}

BRICKMOOR_REGISTER_POPUP(Tournament, SHOP, PopupShopTournament);

}  // namespace Vexbrook
