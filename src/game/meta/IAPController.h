#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "engine/core/Component.h"
#include "services/purchases/PurchaseResult.h"

namespace services {
class AppStore;
}

namespace Vexbrook {

// The game's only client of the app store: the catalogue of its eight products, purchases with
// the action to run once one succeeds, their completion and restore. The store answers on its own
// thread; every answer is brought back to the main thread before anything is touched, so the
// actions run there too.
//
// Only one purchase of each form waits at a time: a new one replaces the waiting one of its form,
// and a completed purchase that nobody waits for grants nothing beyond ad removal.
class IAPController {
public:
    // Every product is consumable; registered in this order.
    struct ProductId {
        static constexpr const char* PACK_1 = "com.vexbrook.pack1";
        static constexpr const char* PACK_2 = "com.vexbrook.pack2";
        static constexpr const char* PACK_3 = "com.vexbrook.pack3";
        static constexpr const char* PACK_4 = "com.vexbrook.pack4";
        static constexpr const char* PACK_5 = "com.vexbrook.pack5";
        static constexpr const char* PACK_PIGGY_BANK = "com.vexbrook.piggybank";
        static constexpr const char* REMOVE_ADS = "com.vexbrook.removeads";
        static constexpr const char* TICKET_TOURNAMENT = "com.vexbrook.tickettournament";
    };

    struct KeyActionPair {
        std::string key;
        std::function<void()> action;
    };
    struct KeyProductPair {
        std::string key;
        std::function<void(int)> action;
    };

    static IAPController& Instance();

    // Both store handles are held: the store answered its start-up with success.
    bool IsInitialized() const { return m_StoreController != nullptr; }

    // Starts the store with the eight products, once; the loading scene calls it.
    void OnInitialization();
    void OnInitialized(services::AppStore* controller);
    void OnInitializeFailed(services::InitializationFailureReason error);

    // Starts a purchase whose success runs the action (with reward, in the second form).
    void BuyProductID(const std::string& productId, std::function<void()> onPurchaseSuccess);
    void BuyProductID(const std::string& productId, int reward, std::function<void(int)> onPurchaseSuccess);
    // What every remove-ads button does: buys the ad removal; on success ads are switched off
    // and stored (through the game manager when the playing scene is loaded), the purchase sound
    // plays and onRemoved runs, the last only while the scene that asked is still loaded (so a
    // popup of that scene may pass itself).
    void BuyRemoveAds(std::function<void()> onRemoved);

    // The store's answers, on the main thread.
    void ProcessPurchase(const services::PurchaseResult& e);
    void OnPurchaseFailed(const std::string& product, services::PurchaseFailureReason reason);

    // Earlier purchases are not restored on this platform; it says so in the log.
    void RestorePurchases();
    // The store's price text of the product; empty before start-up or for an unknown product.
    std::string GetLocalizedPriceString(const std::string& productId) const;
    // Runs then at once when the store is up, else once it comes up, unless life has gone by
    // then: a screen built before the store answered fills its prices late (StorePriceText).
    void WhenInitialized(engine::HostToken life, std::function<void()> then);

    // The product's constant name ("PACK_1" ... "PACK_5", "PACK_PIGGY_BANK", "REMOVE_ADS") as the
    // purchase analytics name it; empty for any other id.
    static std::string ProductName(std::string_view productId);

private:
    bool CanBuy(const std::string& productId) const;
    void RequestPurchase(const std::string& productId);
    void OnPurchaseAnswer(const services::PurchaseResult& result);

    services::AppStore* m_StoreController = nullptr;
    KeyActionPair keyActionPair;
    KeyProductPair keyProductPair;
    int RewardedModel = 0;
    std::vector<std::pair<engine::HostToken, std::function<void()>>> waitingForStart;
};

}  // namespace Vexbrook
