/*
 * Simulates an app store with a catalogue, a purchase dialog and a set of unconfirmed
 * transactions. Requests hop to the main thread, where Initialize waits on the stage's clock
 * before building the catalogue, and Purchase either refuses at once or opens the dialog. Refusals
 * and dialog answers both go through Deliver, which records a success and posts the result to the
 * store's thread. The catalogue has its own mutex because FindProduct may be called from any
 * thread.
 */
#include "services/purchases/LocalAppStore.h"

#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "services/device/StandInStage.h"
#include "services/purchases/PurchaseDialog.h"

namespace services {
namespace {
using engine::Log;

constexpr const char* kPriceLadder[] = {"$0.99", "$1.99", "$2.99", "$4.99", "$9.99"};

engine::Settings& Settings() {
    return engine::Engine::Current().Single<engine::Settings>();
}

std::string LastPart(const std::string& id) {
    // The id com.game.coins becomes coins; one without a dot stays whole.
    const size_t dot = id.rfind('.');
    return dot == std::string::npos ? id : id.substr(dot + 1);
}
}  // namespace

AppStore& AppStore::Instance() {
    return engine::Engine::Current().Single<LocalAppStore>();
}

StandInStage* LocalAppStore::Stage() {
    StandInStage* stage = StandInStage::Get();
    if (!stage) return nullptr;
    // Each use registers again and replaces the earlier hook. The dialog's node goes with the
    // stage, so only the pointer is cleared.
    stage->OnTeardown(this, [this] {
        thread_.Stop();
        dialog_ = nullptr;
    });
    return stage;
}

void LocalAppStore::Initialize(std::vector<ProductDefinition> products, InitCallback done) {
    hop_.Run([this, products = std::move(products), done = std::move(done)] {
        StandInStage* stage = Stage();
        if (!stage) return;
        double delay = Settings().GetNumber("store_init_delay", kDefaultInitDelay);
        if (delay < 0) {
            Log::Warningf("setting store_init_delay: {} is negative; using {} s", delay, kDefaultInitDelay);
            delay = kDefaultInitDelay;
        }
        // The outcome setting is read only when the delay is over; a delay of 0 still waits for an
        // Update of the stage.
        stage->After(this, delay, [this, products, done] { FinishInitialize(products, done); });
    });
}

void LocalAppStore::FinishInitialize(const std::vector<ProductDefinition>& products,
                                     const InitCallback& done) {
    const auto failure = InitOutcome(products);
    if (failure) {
        Log::Infof("test store: initialisation failed: {}", ToString(*failure));
    } else {
        std::lock_guard lock(catalogueMutex_);
        // A second successful initialisation replaces the whole catalogue; a failed one leaves the
        // old one in place.
        catalogue_ = MakeCatalogue(products);
        initialized_ = true;
        Log::Infof("test store: ready with {} products", catalogue_.size());
    }
    // Posted after the catalogue is filled, so the callback can look products up.
    if (done) thread_.Post([done, failure] { done(failure); });
}

std::optional<InitializationFailureReason> LocalAppStore::InitOutcome(
    const std::vector<ProductDefinition>& products) const {
    if (products.empty()) return InitializationFailureReason::NoProductsAvailable;
    const std::string outcome = Settings().GetString("store_init_outcome", "success");
    if (outcome == "success") return std::nullopt;
    if (auto reason = ValueOf(kInitializationFailureNames, outcome)) return reason;
    Log::Warningf(
        "setting store_init_outcome: \"{}\" is neither success nor an initialisation failure; succeeding",
        outcome);
    return std::nullopt;
}

std::vector<Product> LocalAppStore::MakeCatalogue(const std::vector<ProductDefinition>& products) {
    std::vector<Product> catalogue;
    const size_t top = std::size(kPriceLadder) - 1;
    for (const ProductDefinition& def : products) {
        if (def.id.empty()) {
            Log::Warning("test store: a product without an id was left out of the catalogue");
            continue;
        }
        // The size counts the products kept so far, so a skipped one uses up no price: the first
        // gets $0.99, the fifth $9.99, and from the sixth on the cap at index 4 keeps $9.99. A
        // price_ setting for the id takes precedence.
        const char* price = kPriceLadder[std::min(catalogue.size(), top)];
        catalogue.push_back({def.id, def.type, Settings().GetString("title_" + def.id, LastPart(def.id)),
                             Settings().GetString("price_" + def.id, price)});
    }
    return catalogue;
}

std::optional<Product> LocalAppStore::FindProduct(const std::string& id) const {
    std::lock_guard lock(catalogueMutex_);
    auto it =
        std::find_if(catalogue_.begin(), catalogue_.end(), [&](const Product& p) { return p.id == id; });
    if (it == catalogue_.end()) return std::nullopt;
    return *it;
}

void LocalAppStore::Purchase(const std::string& productId, PurchaseCallback done) {
    hop_.Run(
        [this, productId, done = std::move(done)]() mutable { StartPurchase(productId, std::move(done)); });
}

void LocalAppStore::StartPurchase(const std::string& productId, PurchaseCallback done) {
    if (auto refusal = RefusalOf(productId)) return Refuse(productId, *refusal, done);
    StandInStage* stage = Stage();
    if (!stage) return;  // the game is ending: nobody is left to ask
    Log::Infof("test store: asking the player to buy \"{}\"", productId);
    // RefusalOf has just found the product, and the catalogue changes only on this thread, so the
    // lookup cannot come back empty.
    dialog_ = PurchaseDialog::Open(*stage, *FindProduct(productId), PresetAnswer());
    dialog_->onAnswer = [this, productId, done = std::move(done)](const PurchaseAnswer& answer) {
        // Cleared before the answer goes out, or a purchase made in reply could be refused as
        // ExistingPurchasePending.
        dialog_ = nullptr;
        Deliver(productId, answer, done);
    };
}

// Why the store answers a purchase at once, without asking the player.
std::optional<PurchaseFailureReason> LocalAppStore::RefusalOf(const std::string& productId) const {
    // The order decides which reason wins: before initialisation even an unknown id gets
    // PurchasingUnavailable, and while a dialog is open a product with an unconfirmed transaction
    // gets ExistingPurchasePending.
    if (!initialized_) return PurchaseFailureReason::PurchasingUnavailable;
    if (!FindProduct(productId)) return PurchaseFailureReason::ProductUnavailable;
    if (dialog_) return PurchaseFailureReason::ExistingPurchasePending;
    if (unconfirmed_.count(productId)) return PurchaseFailureReason::DuplicateTransaction;
    return std::nullopt;
}

void LocalAppStore::Refuse(const std::string& productId, PurchaseFailureReason reason,
                           const PurchaseCallback& done) {
    Log::Infof("test store: the purchase of \"{}\" fails at once: {}", productId, ToString(reason));
    // Goes through Deliver too, so a refusal also arrives on the store's thread and not inside
    // Purchase.
    Deliver(productId, {reason}, done);
}

void LocalAppStore::Deliver(const std::string& productId, const PurchaseAnswer& answer,
                            const PurchaseCallback& done) {
    PurchaseResult result{productId, {}, answer.failure};
    if (result.succeeded()) {
        // Only successes take a number: after test-6 and a failed purchase comes test-7.
        result.transactionId = "test-" + std::to_string(++transactions_);
        // Recorded before the callback is posted, so a confirmation sent from it finds the
        // transaction.
        unconfirmed_.insert(productId);
        Log::Infof("test store: \"{}\" bought, transaction {}", productId, result.transactionId);
    } else {
        Log::Infof("test store: the purchase of \"{}\" failed: {}", productId, ToString(*result.failure));
    }
    if (done) thread_.Post([done, result] { done(result); });
}

std::optional<PurchaseAnswer> LocalAppStore::PresetAnswer() const {
    const std::string outcome = Settings().GetString("store_outcome", "ask");
    // Nullopt leaves the answer to the player, both for ask and for a value that cannot be parsed.
    if (outcome == "ask") return std::nullopt;
    if (auto answer = PurchaseAnswer::Parse(outcome)) return answer;
    Log::Warningf(
        "setting store_outcome: \"{}\" is not ask, buy, cancel, duplicate or a failure reason; the player "
        "answers",
        outcome);
    return std::nullopt;
}

void LocalAppStore::ConfirmPendingPurchase(const std::string& productId) {
    hop_.Run([this, productId] {
        // A repeated or stray confirmation erases nothing and is only logged; after a real one the
        // product can be bought again.
        if (unconfirmed_.erase(productId))
            Log::Infof("test store: the transaction of \"{}\" is complete", productId);
        else
            Log::Infof("test store: \"{}\" has no pending transaction to confirm", productId);
    });
}

std::optional<std::string> LocalAppStore::dialogProduct() const {
    if (!dialog_) return std::nullopt;
    return dialog_->productId();
}

bool LocalAppStore::AnswerDialog(const PurchaseAnswer& answer) {
    if (!dialog_) return false;
    dialog_->Answer(answer);
    return true;
}

bool LocalAppStore::busy() const {
    // Uses Find, not Get, so that asking does not create a stage. A dialog that waits for the
    // player does not count as busy, and the stage's pending calls cover the initialisation delay,
    // before the thread has its answer to deliver.
    StandInStage* stage = StandInStage::Find();
    return thread_.busy() || (dialog_ && dialog_->answersItself()) ||
           (stage && stage->pendingCalls(this) > 0);
}

}  // namespace services
