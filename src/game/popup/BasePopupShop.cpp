/*
 * Sells the coin packs and offers free coins for a video, wiring the template's buttons once at
 * construction. A pack's index in the table travels through the whole purchase: the button hands
 * it to the store controller as the reward, and it comes back to choose what is granted. Answers
 * may arrive after the popup is gone, so each callback tests the shop's life token before using
 * the object. The base reports the coins but does not add them while the shop is alive; only the
 * late grant writes them itself.
 */
#include "game/popup/BasePopupShop.h"

#include <algorithm>
#include <vector>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/core/GameEnums.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/meta/IAPController.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;
using Id = IAPController::ProductId;

DataManager& Data() {
    return DataManager::Instance();
}
}  // namespace

// The order matters: entry i belongs to the i-th "ShopItem" found in the template, and i is also
// the value a purchase returns.
const std::array<BasePopupShop::IAPPack, 5> BasePopupShop::IAPPacks{{
    {Id::PACK_1, 1000, 0, 0},
    {Id::PACK_2, 2000, 0, 0},
    {Id::PACK_3, 3500, 0, 0},
    {Id::PACK_4, 5000, 2, 2},
    {Id::PACK_5, 7500, 5, 5},
}};

// The token comes from a component added to the popup's own node, so it expires with that node. It
// must be set before the items are built, because every price text is given it.
BasePopupShop::BasePopupShop(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::SHOP, "Popup/PopupShop"),
      life(popup->AddComponent<engine::Component>()->hostToken()) {
    BuildFreeItem();
    BuildShopItems();
}

void BasePopupShop::BuildFreeItem() {
    engine::Node* freeItem = TransformUtils::GetTransformRecursive(popup, "FreeItem");
    if (!freeItem) {
        engine::Log::Error("shop: no \"FreeItem\"; the free-coin offer is missing");
        return;
    }
    ExtensionMethod::SetString(TransformUtils::GetRecursive<engine::Text>(freeItem, "txtCoin"), FORMAT_COUNT,
                               GameConfig::FreeCoin());
    btnWatchAds = TransformUtils::GetRecursive<engine::Button>(freeItem, "btnWatchAds");
    ExtensionMethod::SetAction(btnWatchAds, [this] { OnWatchAds(); });
    blackScreen = TransformUtils::GetTransformRecursive(freeItem, "BlackScreen");
    if (blackScreen) txtCooldown = TransformUtils::GetRecursive<engine::Text>(blackScreen, "txtCooldown");
}

void BasePopupShop::BuildShopItems() {
    const auto items = TransformUtils::GetAllTransformsRecursive(popup, "ShopItem");
    if (items.size() != IAPPacks.size())
        engine::Log::Warningf("shop: {} \"ShopItem\" objects for {} packs", items.size(), IAPPacks.size());
    // Stops at the shorter of the two lists: with 4 objects for 5 packs the last pack gets no
    // button, and a sixth object would stay unwired.
    for (size_t i = 0; i < items.size() && i < IAPPacks.size(); ++i) {
        const IAPPack& pack = IAPPacks[i];
        auto count = [&](const char* name, int value) {
            ExtensionMethod::SetString(TransformUtils::GetRecursive<engine::Text>(items[i], name),
                                       FORMAT_COUNT, value);
        };
        count("txtCoin", pack.Coin);
        count("txtSwap", pack.SwapSkill);
        count("txtHammer", pack.HammerSkill);
        auto* btnBuy = TransformUtils::GetRecursive<engine::Button>(items[i], "btnBuy");
        ExtensionMethod::SetAction(btnBuy, [this, i] { OnBuy(int(i)); });
        // Stored even when the button was not found, so positions in btnBuys keep matching the
        // pack indexes.
        btnBuys.push_back(btnBuy);
        prices.emplace_back(TransformUtils::GetRecursive<engine::Text>(items[i], "txtPrice"), pack.productID,
                            life);
    }
}

void BasePopupShop::OnStart() {
    for (const StorePriceText& price : prices) price.Refresh();
    BasePopup::OnStart();
}

// ---------------------------------------------------------------- free coins

void BasePopupShop::OnWatchAds() {
    // The callback holds its own copy of life. Reading the member through this would already be
    // invalid in the very case the test is for.
    AdsController::Instance().ShowRewardedAd(RewardedPlacement::FreeCoinInShop, [this, life = life] {
        if (!life.expired()) OnEarnFreeCoin();
    });
}

// Only reports the event; a scene's shop adds the coins in its override. The balance sent is the
// one stored at this moment, so it depends on whether the override pays before or after calling
// the base.
void BasePopupShop::OnEarnFreeCoin() {
    AnalyticsEventHelper::WatchAdsFreeCoin();
    AFTrackingEvents::CoinGet(AFTrackingEvents::COINS_VIDEO_IN_STORE, GameConfig::FreeCoin(), Data().Coin());
}

void BasePopupShop::SetWatchAdsEnable(bool enabled) {
    // Enabled refers to the cover, not to the button: true hides the offer behind it.
    if (blackScreen) blackScreen->SetActive(enabled);
}

void BasePopupShop::ChangeTextCooldown(const std::string& text) {
    // A closed shop skips the update, so the text can be stale until the next call after opening.
    if (popup->activeSelf()) ExtensionMethod::SetString(txtCooldown, text);
}

// ---------------------------------------------------------------- packs

void BasePopupShop::OnBuy(int index) {
    // While the shop lives, the virtual path pays through the scene; afterwards a static function
    // does it, since no member may be touched by then.
    auto paid = [this, life = life](int value) {
        if (!life.expired()) return OnPurchaseSuccess(value);
        GrantToPlayerData(value);
    };
    IAPController::Instance().BuyProductID(IAPPacks[size_t(index)].productID, index, paid);
}

void BasePopupShop::GrantToPlayerData(int index) {
    if (index < 0 || index >= int(IAPPacks.size())) return;
    // The store answered after the shop's scene had gone; the player has paid, so the pack goes
    // straight into the player data.
    const IAPPack& pack = IAPPacks[size_t(index)];
    engine::Log::Infof("shop: pack {} was bought after its scene had gone; paid into the player data",
                       index + 1);
    Data().SetCoin(Data().Coin() + pack.Coin);
    std::vector<int> charges = Data().SkillNumbers();
    // The stored list may be shorter than the set of skills; it is only ever lengthened, with
    // zeros. For example, index 3 on a stored list of {1} leaves 3 swaps and 2 hammers.
    charges.resize(std::max(charges.size(), size_t(EnumCount<Skill>)), 0);
    charges[size_t(Skill::SWAP)] += pack.SwapSkill;
    charges[size_t(Skill::HAMMER)] += pack.HammerSkill;
    Data().SetSkillNumbers(charges);
    AFTrackingEvents::Iap(IAPController::ProductName(pack.productID));
}

void BasePopupShop::OnPurchaseSuccess(int value) {
    // PurchaseSuccess and its overrides index the table unchecked, so the range is tested here
    // first.
    if (value < 0 || value >= int(IAPPacks.size())) {
        engine::Log::Errorf("shop: a purchase came back for pack {}, which the shop does not sell", value);
        return;
    }
    PurchaseSuccess(value);
}

void BasePopupShop::PurchaseSuccess(int index) {
    const IAPPack& pack = IAPPacks[size_t(index)];
    AFTrackingEvents::CoinGet(AFTrackingEvents::COINS_PURCHASE, pack.Coin, Data().Coin());
    // Packs without charges skip the call, so no item event with a count of 0 is sent.
    if (pack.SwapSkill > 0) PurchaseSkill(int(Skill::SWAP), pack.SwapSkill);
    if (pack.HammerSkill > 0) PurchaseSkill(int(Skill::HAMMER), pack.HammerSkill);
    AFTrackingEvents::Iap(IAPController::ProductName(pack.productID));
}

void BasePopupShop::PurchaseSkill(int skill, int count) {
    std::vector<int> charges = Data().SkillNumbers();
    // Grows the list just far enough: a hammer (1) added to an empty list makes two entries, with
    // swap at 0. The event below then reports the total after the addition.
    if (charges.size() <= size_t(skill)) charges.resize(size_t(skill) + 1, 0);
    charges[size_t(skill)] += count;
    Data().SetSkillNumbers(charges);
    AFTrackingEvents::ItemGetPurchase(Skill(skill), count, charges[size_t(skill)]);
}

}  // namespace Vexbrook
