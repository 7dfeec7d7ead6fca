#pragma once
#include "game/popup/BasePopupShop.h"

namespace Vexbrook {

class GameManager;

// The playing scene's shop: its coins go through the game manager (counted in the header with the
// coin effect), its skill charges show in the footer at once, and closing it outside a run goes
// back home unless another popup asked to come back.
class PopupShopGameplay final : public BasePopupShop {
public:
    explicit PopupShopGameplay(PopupManager* popupMng);

    void OnEarnFreeCoin() override;
    void PurchaseSuccess(int index) override;
    void PurchaseSkill(int skill, int count) override;
    void OnClose() override;

private:
    GameManager* gameMng;
};

}  // namespace Vexbrook
