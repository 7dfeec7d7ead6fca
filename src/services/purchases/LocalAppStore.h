#pragma once
#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <vector>
#include "services/device/MainThreadHop.h"
#include "services/device/ServiceThread.h"
#include "services/purchases/AppStore.h"

namespace services {

class PurchaseDialog;
struct PurchaseAnswer;
class StandInStage;

// The stand-in app store. Initialisation answers after `store_init_delay` seconds (0.5 unless
// set) of unscaled time with the outcome of `store_init_outcome` ("success", or the name of an
// initialisation failure). The catalogue's price texts come from `price_<productId>`, by default
// a ladder in the order of registration ("$0.99", "$1.99", "$2.99", "$4.99", then "$9.99"), and
// its titles from `title_<productId>`, by default the id's last part.
//
// A purchase shows a PurchaseDialog, one at a time, and the player's Buy or Cancel answers it.
// `store_outcome` answers every dialog by itself instead: "buy", "cancel", "duplicate" or the
// name of a failure reason ("ask", the default, leaves it to the player). Every answer comes
// from the store's thread.
class LocalAppStore : public AppStore {
public:
    static constexpr double kDefaultInitDelay = 0.5;

    LocalAppStore() = default;
    LocalAppStore(const LocalAppStore&) = delete;
    LocalAppStore& operator=(const LocalAppStore&) = delete;

    void Initialize(std::vector<ProductDefinition> products, InitCallback done) override;
    bool initialized() const override { return initialized_; }
    std::optional<Product> FindProduct(const std::string& id) const override;
    void Purchase(const std::string& productId, PurchaseCallback done) override;
    void ConfirmPendingPurchase(const std::string& productId) override;

    // The stand-in's own controls, for the automation driver and tests (main thread).
    // The product whose dialog is on screen.
    std::optional<std::string> dialogProduct() const;
    // Answers the dialog on screen; false when there is none.
    bool AnswerDialog(const PurchaseAnswer& answer);
    // An answer is on its way.
    bool busy() const;
    const ServiceThread& thread() const { return thread_; }

private:
    void FinishInitialize(const std::vector<ProductDefinition>& products, const InitCallback& done);
    std::optional<InitializationFailureReason> InitOutcome(
        const std::vector<ProductDefinition>& products) const;
    static std::vector<Product> MakeCatalogue(const std::vector<ProductDefinition>& products);
    void StartPurchase(const std::string& productId, PurchaseCallback done);
    std::optional<PurchaseFailureReason> RefusalOf(const std::string& productId) const;
    void Deliver(const std::string& productId, const PurchaseAnswer& answer, const PurchaseCallback& done);
    void Refuse(const std::string& productId, PurchaseFailureReason reason, const PurchaseCallback& done);
    std::optional<PurchaseAnswer> PresetAnswer() const;
    StandInStage* Stage();

    MainThreadHop hop_;
    std::atomic<bool> initialized_{false};
    mutable std::mutex catalogueMutex_;
    std::vector<Product> catalogue_;
    std::set<std::string> unconfirmed_;
    int transactions_ = 0;
    PurchaseDialog* dialog_ = nullptr;
    // Last, so the thread stops before anything its tasks use goes.
    ServiceThread thread_;
};

}  // namespace services
