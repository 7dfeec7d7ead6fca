#pragma once
#include "game/popup/BasePopupShop.h"

namespace Vexbrook {

class TournamentManager;

// The lobby's coin shop: its coins are stored at once and fly to the lobby's coin counter, and
// the free-coin video restarts the lobby's cooldown. Closing it leads nowhere else.
class PopupShopTournament final : public BasePopupShop {
public:
    explicit PopupShopTournament(PopupManager* popupMng);

    void OnEarnFreeCoin() override;
    void PurchaseSuccess(int index) override;

private:
    TournamentManager* tourMng;
};

}  // namespace Vexbrook
