/*
 * Draws the bank's coins as a bar scaled to the upper limit and sells them through the store. The
 * constructor measures the template's bar once, and every later fill is a fraction of that width.
 * OnStart takes from the footer's countdown whether buying is possible, and ChangeTextTime writes
 * the seconds it is handed. OnBuy gives the store a callback that ends in OnPurchaseSuccess, or
 * pays the coins in directly once the popup's host has gone.
 */
#include "game/popup/PopupPiggyBank.h"

#include <algorithm>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/IAPController.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

// How full the bank is, 0 to 1.
float Fill() {
    const int upper = GameConfig::PiggyBankUpperLimit();
    // Without a positive limit the bank counts as full, which also avoids a division by zero. With
    // a limit of 1000, 250 coins give 0.25 and 1200 coins are held at 1.
    if (upper <= 0) return 1;
    return std::clamp(float(DataManager::Instance().PiggyCoin()) / float(upper), 0.f, 1.f);
}
}  // namespace

PopupPiggyBank::PopupPiggyBank(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::PIGGY_BANK, "Popup/PopupPiggyBank"),
      gameMng(GameManager::Instance()),
      life(popup->AddComponent<engine::Component>()->hostToken()) {
    engine::Node* piggyCoinBar = TransformUtils::GetTransformRecursive(popup, "PiggyCoinBar");
    engine::Node* bar = piggyCoinBar ? TransformUtils::GetTransformRecursive(piggyCoinBar, "Bar") : nullptr;
    barRect = bar ? bar->rect() : nullptr;
    // The template's width stands for a full bank, so it must be read before ChangePiggyCoinBar
    // overwrites it. PlaceWall scales by it too.
    if (barRect)
        fullBarWidth = barRect->sizeDelta.x;
    else
        engine::Log::Error("piggy bank: no \"Bar\" under \"PiggyCoinBar\"; the fill is not shown");
    ChangePiggyCoinBar();
    PlaceWall(piggyCoinBar);
    ExtensionMethod::SetString(TransformUtils::GetRecursive<engine::Text>(popup, "txtGuide"),
                               FORMAT_TEXT_GUIDE, GameConfig::PiggyBankLowerLimit());
    btnBuy = TransformUtils::GetRecursive<engine::Button>(popup, "btnBuy");
    ExtensionMethod::SetAction(btnBuy, [this] { OnBuy(); });
    txtPrice = btnBuy ? TransformUtils::GetRecursive<engine::Text>(btnBuy->node(), "txtPrice") : nullptr;
    price.emplace(txtPrice, IAPController::ProductId::PACK_PIGGY_BANK, life);
    txtTime = TransformUtils::GetRecursive<engine::Text>(popup, "txtTime");
    ExtensionMethod::SetString(txtTime, DEFAULT_TIME);
}

void PopupPiggyBank::PlaceWall(engine::Node* piggyCoinBar) {
    engine::Node* wall = piggyCoinBar ? TransformUtils::GetTransformRecursive(piggyCoinBar, "Wall") : nullptr;
    const int upper = GameConfig::PiggyBankUpperLimit();
    // Without a positive limit there is no scale, and the wall stays where the template put it.
    // With a bar 400 wide and limits of 500 and 1000, it lands at x = 200.
    if (!wall || !wall->rect() || upper <= 0) return;
    wall->rect()->anchoredPosition.x = fullBarWidth * float(GameConfig::PiggyBankLowerLimit()) / float(upper);
}

void PopupPiggyBank::OnStart() {
    // A missing game manager or footer counts as no offer running.
    FooterManager* footer = gameMng ? gameMng->FooterManager() : nullptr;
    const bool offerOpen = footer && footer->CheckCountdownPiggyBank();
    if (btnBuy) btnBuy->setInteractable(offerOpen);
    // A clock at zero with no offer running reads as one that ran out: it shows only while the
    // offer counts down.
    if (txtTime) txtTime->node()->SetActive(offerOpen);
    price->Refresh();
    BasePopup::OnStart();
}

void PopupPiggyBank::ChangePiggyCoinBar() {
    if (barRect) barRect->sizeDelta.x = fullBarWidth * Fill();
}

void PopupPiggyBank::ChangeTextTime(int64_t secondsLeft) {
    if (!popup->activeSelf()) return;
    const int64_t s = std::max<int64_t>(secondsLeft, 0);
    if (txtTime) txtTime->node()->SetActive(true);
    // For 178205 seconds: 49 hours, then the remaining 1805 / 60 = 30 minutes, then 5 seconds,
    // shown as 49:30:05.
    ExtensionMethod::SetString(txtTime, FORMAT_TIME_SPAN, s / 3600, s % 3600 / 60, s % 60);
}

void PopupPiggyBank::OnBuy() {
    // The callback holds its own copy of the token, because the popup may be destroyed before the
    // store answers; no member may be touched until the token has been checked.
    IAPController::Instance().BuyProductID(IAPController::ProductId::PACK_PIGGY_BANK, [this, life = life] {
        if (!life.expired()) return OnPurchaseSuccess();
        // The store answered after the scene had gone; the player has paid for the bank's coins.
        DataManager& data = DataManager::Instance();
        engine::Log::Infof("piggy bank: bought after its scene had gone; {} coins paid in", data.PiggyCoin());
        data.SetCoin(data.Coin() + data.PiggyCoin());
        // Emptied last, since the sum above still reads the bank's coins.
        data.ResetPiggyCoin();
    });
}

void PopupPiggyBank::OnPurchaseSuccess() {
    if (!gameMng) return;
    gameMng->EarnPiggyCoin(btnBuy ? btnBuy->node()->position() : engine::Vec3{});
    FooterManager* footer = gameMng->FooterManager();
    if (footer) footer->StopCountDown();
    // Only this popup: the purchase may answer once the player has moved on to another.
    if (popupMng->ShownKey() == key) BasePopup::OnClose();
    if (footer) footer->ChangePiggyCoinBar();
    ResetPiggyBank();
}

void PopupPiggyBank::ResetPiggyBank() {
    if (btnBuy) btnBuy->setInteractable(false);
    ExtensionMethod::SetString(txtTime, DEFAULT_TIME);
    if (txtTime) txtTime->node()->SetActive(false);
    ChangePiggyCoinBar();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, PIGGY_BANK, PopupPiggyBank);

}  // namespace Vexbrook
