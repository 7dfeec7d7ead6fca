/*
 * Starts the store, sends purchases to it and hands each answer to the action that waits for it.
 * Purchases are refused until the store has started; code that comes earlier can queue through
 * WhenInitialized. A purchase goes from BuyProductID through CanBuy and RequestPurchase to the
 * store, and its answer comes back over the main thread queue to OnPurchaseAnswer. The waiting
 * action sits in keyActionPair or keyProductPair, which hold one each, so a new purchase of the
 * same form replaces the action before it.
 */
#include "game/meta/IAPController.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdServiceManager.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "services/device/Device.h"
#include "services/purchases/AppStore.h"

namespace Vexbrook {
namespace {
using engine::Log;
using services::PurchaseFailureReason;
using Id = IAPController::ProductId;

struct ProductEntry {
    const char* id;
    const char* name;
};

// Registration order, with the names the purchase analytics use.
constexpr ProductEntry kProducts[] = {
    {Id::PACK_1, "PACK_1"},         {Id::PACK_2, "PACK_2"},      {Id::PACK_3, "PACK_3"},
    {Id::PACK_4, "PACK_4"},         {Id::PACK_5, "PACK_5"},      {Id::PACK_PIGGY_BANK, "PACK_PIGGY_BANK"},
    {Id::REMOVE_ADS, "REMOVE_ADS"}, {Id::TICKET_TOURNAMENT, ""},
};

// Wraps a continuation so that it runs on the main thread of the context that asked; there it
// finds the controller again rather than holding it across threads.
template <class T>
std::function<void(T)> OnMainThread(std::function<void(IAPController&, T)> then) {
    // Looked up while the caller's context is current and then captured, because the answer may
    // come on a thread where Engine::Current() would not give this context.
    engine::MainThreadQueue* queue = &engine::Engine::Current().mainThread();
    return [queue, then = std::move(then)](T answer) {
        // The action and the answer are copied into the posted function, so they still exist when
        // the main thread gets to it.
        queue->Post([then, answer] { then(IAPController::Instance(), answer); });
    };
}

// The ad removal the game keeps: through the playing scene's game manager (which also hides the
// banner) when there is one, else straight into the player data.
void KeepAdsRemoved() {
    if (GameManager* game = GameManager::Instance()) {
        game->SetIsRemovedAds();
        game->PlaySound("purchase");
    } else {
        DataManager::Instance().SetIsRemovedAds(true);
    }
}
}  // namespace

IAPController& IAPController::Instance() {
    return engine::Engine::Current().Single<IAPController>();
}

// ---------------------------------------------------------------- start-up

void IAPController::OnInitialization() {
    if (IsInitialized()) return;
    std::vector<services::ProductDefinition> products;
    // The ad removal is registered as a consumable like the rest; that ads stay off is remembered
    // by the game's own data through KeepAdsRemoved.
    for (const ProductEntry& p : kProducts) products.push_back({p.id, services::ProductType::Consumable});
    services::AppStore& store = services::AppStore::Instance();
    using Failure = std::optional<services::InitializationFailureReason>;
    auto answered = [&store](IAPController& self, Failure failure) {
        if (failure)
            self.OnInitializeFailed(*failure);
        else
            self.OnInitialized(&store);
    };
    store.Initialize(std::move(products), OnMainThread<Failure>(answered));
}

void IAPController::OnInitialized(services::AppStore* controller) {
    Log::Debug("OnInitialized Purchasing: PASS.");
    m_StoreController = controller;
    // The controller is set before the waiting actions run, so they can already use the store. The
    // list is swapped for an empty one first, so an action that waits or buys again cannot change
    // the list being walked. Entries whose owner has gone are skipped.
    for (auto& [life, then] : std::exchange(waitingForStart, {}))
        if (!life.expired()) then();
}

void IAPController::WhenInitialized(engine::HostToken life, std::function<void()> then) {
    if (IsInitialized()) return then();
    // Entries of owners that have gone are dropped at each new wait, so the list does not fill up
    // with closed screens while the store has not started.
    std::erase_if(waitingForStart, [](const auto& waiting) { return waiting.first.expired(); });
    waitingForStart.emplace_back(std::move(life), std::move(then));
}

void IAPController::OnInitializeFailed(services::InitializationFailureReason error) {
    Log::Errorf("OnInitializeFailed  InitializationFailureReason:\n \t{}", services::ToString(error));
}

// ---------------------------------------------------------------- purchases

bool IAPController::CanBuy(const std::string& productId) const {
    if (!IsInitialized()) {
        Log::Debug("BuyProductID FAIL. Not initialized.");
        return false;
    }
    if (!m_StoreController->FindProduct(productId)) {
        Log::Debug(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        return false;
    }
    Log::Debugf("Purchasing product asychronously: '{}'", productId);
    return true;
}

void IAPController::BuyProductID(const std::string& productId, std::function<void()> onPurchaseSuccess) {
    if (!CanBuy(productId)) return;
    // Stored before the request goes out, so the action is in place whenever the answer comes. A
    // product refused by CanBuy leaves an action that is already waiting untouched.
    keyActionPair = {productId, std::move(onPurchaseSuccess)};
    RequestPurchase(productId);
}

void IAPController::BuyProductID(const std::string& productId, int reward,
                                 std::function<void(int)> onPurchaseSuccess) {
    if (!CanBuy(productId)) return;
    // The reward waits here beside its action until ProcessPurchase takes both out.
    RewardedModel = reward;
    keyProductPair = {productId, std::move(onPurchaseSuccess)};
    RequestPurchase(productId);
}

void IAPController::BuyRemoveAds(std::function<void()> onRemoved) {
    GameManager* game = GameManager::Instance();
    // The token belongs to the scene that asks. The ad removal is kept whether or not that scene
    // still lives when the answer comes, while onRemoved, which may refer to its screens, runs
    // only if it does.
    engine::HostToken scene = game ? game->hostToken() : engine::HostToken{};
    BuyProductID(Id::REMOVE_ADS, [scene, onRemoved = std::move(onRemoved)] {
        KeepAdsRemoved();
        if (!scene.expired() && onRemoved) onRemoved();
    });
}

void IAPController::RequestPurchase(const std::string& productId) {
    auto answered = [](IAPController& self, const services::PurchaseResult& r) { self.OnPurchaseAnswer(r); };
    m_StoreController->Purchase(productId, OnMainThread<services::PurchaseResult>(answered));
}

void IAPController::OnPurchaseAnswer(const services::PurchaseResult& result) {
    // A result that did not succeed must carry a reason, since failure is read without a check.
    if (result.succeeded())
        ProcessPurchase(result);
    else
        OnPurchaseFailed(result.productId, *result.failure);
}

void IAPController::ProcessPurchase(const services::PurchaseResult& e) {
    // Paid for is paid for: ads go off even when the screen that asked has gone.
    if (e.productId == Id::REMOVE_ADS) KeshCore::AdServiceManager::DisableAd();
    // Taken out before they run, so that an action starting a new purchase keeps it.
    if (e.productId == keyActionPair.key) {
        auto action = std::exchange(keyActionPair, {}).action;
        if (action) action();
    } else if (e.productId == keyProductPair.key) {
        auto action = std::exchange(keyProductPair, {}).action;
        // Read out before the action runs, because a purchase started inside the action may write
        // a new reward here.
        const int reward = std::exchange(RewardedModel, 0);
        if (action) action(reward);
    } else {
        Log::Error("Product ID Invalid. Set \"KeyProductPair\" wrong.");
    }
    // Confirmed last, so the action has given out its goods before the store is told that the
    // purchase is settled. A product that no action waited for is confirmed too.
    if (m_StoreController) m_StoreController->ConfirmPendingPurchase(e.productId);
}

void IAPController::OnPurchaseFailed(const std::string& product, PurchaseFailureReason reason) {
    Log::Errorf("Purchase Failed:\n \t Product: {}\n\t PurchaseFailureReason: {}", product,
                services::ToString(reason));
    // Confirmed on failure as well, since a duplicate transaction means that an earlier purchase
    // of the product is still open.
    if (IsInitialized()) m_StoreController->ConfirmPendingPurchase(product);
    // Bought earlier and never confirmed: the player has paid, so the waiting action gets it.
    if (reason == PurchaseFailureReason::DuplicateTransaction && product == keyActionPair.key) {
        // For REMOVE_ADS this runs the action set by BuyRemoveAds, so a player who paid earlier
        // still gets the ads removed. It is taken out of its slot first, as in ProcessPurchase.
        auto action = std::exchange(keyActionPair, {}).action;
        if (action) action();
    }
}

// ---------------------------------------------------------------- catalogue

void IAPController::RestorePurchases() {
    if (!IsInitialized()) {
        Log::Debug("RestorePurchases FAIL. Not initialized.");
        return;
    }
    Log::Debug("RestorePurchases FAIL. Not supported on this platform. Current = " +
               services::Device::Instance().PlatformName());
}

// Empty while the store has not started and for a product it does not know, so a caller has to
// cope with having no price to show.
std::string IAPController::GetLocalizedPriceString(const std::string& productId) const {
    if (!IsInitialized()) return "";
    auto product = m_StoreController->FindProduct(productId);
    return product ? product->priceText : "";
}

std::string IAPController::ProductName(std::string_view productId) {
    // Comparing with a string_view compares the characters, not the pointers, so an id built at
    // run time is found too.
    auto it = std::find_if(std::begin(kProducts), std::end(kProducts),
                           [&](const ProductEntry& p) { return p.id == productId; });
    // The tournament ticket is listed with an empty name, so it gives the same answer as an
    // unknown id.
    return it == std::end(kProducts) ? "" : it->name;
}

}  // namespace Vexbrook
