/*
 * Gives the cosmetics popups their shared payment and navigation. A price is checked against the
 * trophy or coin balance, and paying either deducts it or tells the player what is lacking:
 * trophies bring up the typed hint, coins lead to the shop. Closing opens the next popup before
 * asking the manager to close.
 */
#include "game/popup/CosmeticsPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/CosmeticSprites.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/TypingHint.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

// Dark enough to read on the orange price buttons.
constexpr engine::Color kRed{0.72f, 0.05f, 0.12f};

DataManager& Data() {
    return DataManager::Instance();
}

int Balance(ConsumeType type) {
    // Every type other than Trophy is counted as coins.
    return type == ConsumeType::Trophy ? Data().Trophy() : Data().Coin();
}
}  // namespace

CosmeticsPopup::CosmeticsPopup(PopupManager* popupMng, PopupKey key, const std::string& path,
                               const char* hintName)
    : BasePopup(popupMng, key, path), gameMng(GameManager::Instance()) {
    engine::Node* line = TransformUtils::GetTransformRecursive(popup, hintName);
    if (!line) {
        engine::Log::Errorf("popup {}: no hint line \"{}\"; its hints are not shown", PopupKeyName(key),
                            hintName);
        // The hint stays null from here on, so each use of it has to test the pointer.
        return;
    }
    hint = line->AddComponent<TypingHint>();
    hint->text = TransformUtils::GetRecursive<engine::Text>(line, "txtRequire");
    hint->icon = TransformUtils::GetRecursive<engine::Image>(line, "icBlockRequired");
    line->SetActive(false);
}

void CosmeticsPopup::OnClose() {
    if (PopupAfterClose != PopupKey::NONE) {
        popupMng->Open(PopupAfterClose);
        // The redirect counts once; without this reset every later close would go to the same
        // popup instead of HOME.
        PopupAfterClose = PopupKey::NONE;
    } else {
        popupMng->Open(PopupKey::HOME);
    }
    BasePopup::OnClose();
}

bool CosmeticsPopup::CanPay(ConsumePrice price) {
    // An exact balance is enough: 300 coins pay a price of 300 and leave 0.
    return Balance(price.type) >= price.value;
}

// True means the price has already been deducted, so the caller must hand over the item and not
// charge again. False leaves the balance as it was: with 250 coins and a price of 300 the shop
// opens instead.
bool CosmeticsPopup::Pay(ConsumePrice price) {
    const bool trophies = price.type == ConsumeType::Trophy;
    if (!CanPay(price)) {
        if (trophies) {
            if (hint) hint->Type(TEXT_COLLECT_TROPHY, false);
        } else {
            LeaveForShop();
        }
        return false;
    }
    if (trophies)
        Data().SetTrophy(Data().Trophy() - price.value);
    else if (gameMng && gameMng->HeaderManager())
        gameMng->HeaderManager()->AddCoin(-price.value);
    else if (gameMng)
        gameMng->AddCoin(-price.value);
    else
        Data().SetCoin(Data().Coin() - price.value);
    return true;
}

void CosmeticsPopup::LeaveForShop() {
    if (!popupMng->HasPopup(PopupKey::SHOP)) {
        engine::Log::Errorf("popup {}: no shop in this build; staying", PopupKeyName(key));
        return;
    }
    // The shop is given this popup's key, so that closing it can lead back here.
    popupMng->GetPopup(PopupKey::SHOP)->PopupAfterClose = key;
    popupMng->Open(PopupKey::SHOP);
    // Calls the base version on purpose: this class's own OnClose would also open HOME or the
    // pending popup on top of the shop.
    BasePopup::OnClose();
    if (gameMng) gameMng->PlaySound("not-enough-coin");
}

void CosmeticsPopup::ShowPrice(engine::Text* txtPrice, engine::Image* icon, ConsumePrice price) {
    KeshCore::ExtensionMethod::SetString(txtPrice, price.value);
    if (icon) icon->sprite = CosmeticSprites::ConsumeSprite(price.type);
}

void CosmeticsPopup::ColorPrice(engine::Text* txtPrice, ConsumePrice price) {
    // The colour is worked out once per call, so it has to be called again after the balance
    // changes.
    if (txtPrice) txtPrice->setColor(CanPay(price) ? engine::Color::White() : kRed);
}

void CosmeticsPopup::Wire(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    KeshCore::ExtensionMethod::SetAction(
        button,
        [this, action = std::move(action)] {
            // Tested at the moment of the tap, so a tap while the popup is not shown does nothing.
            if (PopupButtons::IsShown(*this)) action();
        },
        true);
}

}  // namespace Vexbrook
