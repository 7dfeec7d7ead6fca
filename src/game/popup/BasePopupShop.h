#pragma once
#include <array>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "game/meta/StorePriceText.h"
#include "game/popup/BasePopup.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

// The coin shop: five packs sold through the app store and free coins for a rewarded video
// (behind a cover while the free-coin cooldown runs). Each scene has its own kind, which pays the
// coins its own way; the base keeps the analytics and the skill charges of a pack.
class BasePopupShop : public BasePopup {
public:
    struct IAPPack {
        const char* productID;
        int Coin;
        int SwapSkill;
        int HammerSkill;
    };
    static const std::array<IAPPack, 5> IAPPacks;
    static constexpr const char* FORMAT_COUNT = "x{0}";

    std::string GetPopupPath() const override { return "Popup/PopupShop"; }
    // Prices as the store has them now.
    void OnStart() override;

    void OnWatchAds();
    virtual void OnEarnFreeCoin();
    void OnBuy(int index);
    void OnPurchaseSuccess(int value);
    virtual void PurchaseSuccess(int index);
    // skill: 0 swap, 1 hammer.
    virtual void PurchaseSkill(int skill, int count);
    // True covers the free-coin offer: its cooldown runs.
    void SetWatchAdsEnable(bool enabled);
    void ChangeTextCooldown(const std::string& text);

protected:
    explicit BasePopupShop(PopupManager* popupMng);

    engine::Button* btnWatchAds = nullptr;
    engine::Node* blackScreen = nullptr;
    engine::Text* txtCooldown = nullptr;
    std::vector<engine::Button*> btnBuys;
    // The shop's own life: a video's reward or a purchase may answer after its scene has gone.
    engine::HostToken life;
    std::vector<StorePriceText> prices;

private:
    static void GrantToPlayerData(int index);
    void BuildFreeItem();
    void BuildShopItems();
};

}  // namespace Vexbrook
