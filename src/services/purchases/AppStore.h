#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "services/purchases/Product.h"
#include "services/purchases/PurchaseResult.h"

namespace services {

// The platform's app store for in-app purchases. Answers come on the store's own thread, as a
// real store delivers them; the game hands over to the main thread itself. Any thread may call.
//
// A bought product's transaction stays pending until the game confirms it (having granted what
// was bought); the store answers a new purchase of a product with a pending transaction with
// the failure DuplicateTransaction.
class AppStore {
public:
    // On the store's thread: nullopt when the store is ready, else why it is not.
    using InitCallback = std::function<void(std::optional<InitializationFailureReason> failure)>;
    using PurchaseCallback = std::function<void(const PurchaseResult& result)>;

    virtual ~AppStore() = default;
    // Registers the game's products and starts the store.
    virtual void Initialize(std::vector<ProductDefinition> products, InitCallback done) = 0;
    virtual bool initialized() const = 0;
    // A product of the catalogue; nullopt before initialisation or for an id it does not hold.
    virtual std::optional<Product> FindProduct(const std::string& id) const = 0;
    // Asks the player to buy a product; done once with the outcome.
    virtual void Purchase(const std::string& productId, PurchaseCallback done) = 0;
    // Ends the pending transaction of a product (a consumable is consumed).
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;

    // The store of the running engine context, made on first use. Call it on the main thread (the
    // engine's singletons are not shared between threads); what it returns takes calls from any.
    static AppStore& Instance();
};

}  // namespace services
