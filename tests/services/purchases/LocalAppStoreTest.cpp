/*
 * Takes the local store through start-up, the purchase dialog, preset outcomes, refusals and
 * confirmation. Requests are mostly made on the main thread; the answer comes on the store's own
 * thread, where the callback posts it to the engine's queue, and a later frame delivers it. Settle
 * steps through that chain, so answers and results are read after it. What the dialog shows, by
 * contrast, can be checked right after the request.
 */
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>
#include "engine/automation/SceneQueries.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/ui/Text.h"
#include "services/purchases/LocalAppStore.h"
#include "services/purchases/PurchaseDialog.h"
#include "support/StandInTest.h"

using services::InitializationFailureReason;
using services::PurchaseFailureReason;
using services::PurchaseResult;

namespace {
// The order matters: default prices are handed out in registration order, so moving an entry
// changes the prices expected below.
const std::vector<services::ProductDefinition> kProducts = {
    {"com.vexbrook.pack1"}, {"com.vexbrook.pack2"},
    {"com.vexbrook.pack3"}, {"com.vexbrook.pack4"},
    {"com.vexbrook.pack5"}, {"com.vexbrook.removeads", services::ProductType::NonConsumable}};
}

// The store as the game uses it: answers hand over to the main thread through the engine's queue.
class LocalAppStoreTest : public testing_support::StandInTest<services::LocalAppStore, services::AppStore> {
protected:
    // Without a delay, one plain Settle() is enough for the start to be answered.
    LocalAppStoreTest() { settings().Set("store_init_delay", 0); }

    services::LocalAppStore& store() { return service(); }
    // Starts the store and lets the answer come: "ready", the failure's name, or "" for none yet.
    std::string Initialize(std::vector<services::ProductDefinition> products = kProducts) {
        std::string answer;
        store().Initialize(std::move(products), [&answer, onMain = Handover()](
                                                    std::optional<InitializationFailureReason> failure) {
            onMain([&answer, failure] { answer = failure ? ToString(*failure) : "ready"; });
        });
        // Has to come before the return, because the posted function writes into the local
        // `answer`.
        Settle();
        return answer;
    }
    // Only asks; the outcome is added to `results` during a later Settle. The result is copied
    // into the posted function because the reference is the callback's own.
    void Buy(const std::string& id) {
        store().Purchase(id, [this, onMain = Handover()](const PurchaseResult& r) {
            onMain([this, r] { results.push_back(r); });
        });
    }
    // Needs at least one result, as back() on an empty vector is undefined. An empty optional
    // means that the last purchase succeeded.
    std::optional<PurchaseFailureReason> LastFailure() const { return results.back().failure; }
    // Looks under the survivors' root, not in the scene. Gives "" both when no dialog is open and
    // when it has no such text.
    std::string DialogText(const char* name) {
        engine::Node* dialog = engine::FindDescendant(engine().survivorsRoot(), "PurchaseDialog");
        auto* text = dialog ? engine::FindChild<engine::Text>(dialog, name) : nullptr;
        return text ? text->text : "";
    }

    std::vector<PurchaseResult> results;  // main thread only
};

TEST_F(LocalAppStoreTest, InitialisationAnswersLaterFromTheStoresThreadWithTheCatalogue) {
    settings().Set("store_init_delay", 0.5);
    settings().Set("price_com.vexbrook.pack3", "4,49 €");
    settings().Set("title_com.vexbrook.pack1", "1000 Coins");
    EXPECT_EQ(store().FindProduct("com.vexbrook.pack1"), std::nullopt);
    std::string answer;
    store().Initialize(kProducts,
                       [&answer, onMain = Handover()](std::optional<InitializationFailureReason> failure) {
                           onMain([&answer, failure] { answer = failure ? ToString(*failure) : "ready"; });
                       });
    // Settle(n) steps n + 1 frames, so this makes 29, one short of the 30 in 0.5 s. The Settle(2)
    // below adds three: the first reaches the delay, and the others leave room for the hand-over.
    Settle(28);
    EXPECT_EQ(answer, "");
    EXPECT_FALSE(store().initialized());
    Settle(2);
    EXPECT_EQ(answer, "ready");
    EXPECT_TRUE(store().initialized());
    EXPECT_TRUE(allOffMain());

    struct Case {
        const char* id;
        const char* title;
        const char* price;
    };
    // Without a title setting, the title is the part of the id after its last dot, as in "pack2".
    const Case cases[] = {
        {"com.vexbrook.pack1", "1000 Coins", "$0.99"},  // the ladder in registration order
        {"com.vexbrook.pack2", "pack2", "$1.99"},
        {"com.vexbrook.pack3", "pack3", "4,49 €"},  // from the settings
        {"com.vexbrook.pack4", "pack4", "$4.99"},
        {"com.vexbrook.pack5", "pack5", "$9.99"},
        {"com.vexbrook.removeads", "removeads", "$9.99"},  // the ladder's top stays
    };
    for (const auto& c : cases) {
        auto p = store().FindProduct(c.id);
        ASSERT_TRUE(p) << c.id;
        EXPECT_EQ(p->title, c.title);
        EXPECT_EQ(p->priceText, c.price);
    }
    EXPECT_EQ(store().FindProduct("com.vexbrook.unknown"), std::nullopt);
}

TEST_F(LocalAppStoreTest, InitialisationFailsAsTheSettingSaysOrWithoutProducts) {
    settings().Set("store_init_outcome", "AppNotKnown");
    EXPECT_EQ(Initialize(), "AppNotKnown");
    EXPECT_FALSE(store().initialized());
    settings().Set("store_init_outcome", "success");
    // An empty catalogue fails even though the setting asks for success.
    EXPECT_EQ(Initialize({}), "NoProductsAvailable");
    settings().Set("store_init_outcome", "nonsense");  // logged; the store starts
    // The same store is started again after two failures, so a failed start doesn't block a later
    // one.
    EXPECT_EQ(Initialize(), "ready");
    EXPECT_TRUE(store().initialized());
}

TEST_F(LocalAppStoreTest, TheDialogShowsTheProductAndThePlayersButtonsAnswerIt) {
    Initialize();
    Buy("com.vexbrook.pack2");
    // No frame has been stepped since Buy: the dialog opens within the Purchase call.
    EXPECT_EQ(store().dialogProduct(), "com.vexbrook.pack2");
    EXPECT_EQ(DialogText("txtProductTitle"), "pack2");
    EXPECT_EQ(DialogText("txtProductPrice"), "$1.99");
    Settle(120);  // the dialog waits for the player
    EXPECT_TRUE(results.empty());
    std::string error;
    // The press closes the dialog at once, but the result still has to come over from the store's
    // thread, hence the Settle before it is read.
    ASSERT_TRUE(engine::SceneQueries::PressButton("btnPurchaseBuy", &error)) << error;
    EXPECT_EQ(store().dialogProduct(), std::nullopt);
    Settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].succeeded());
    EXPECT_EQ(results[0].productId, "com.vexbrook.pack2");
    EXPECT_FALSE(results[0].transactionId.empty());

    Buy("com.vexbrook.pack3");
    ASSERT_TRUE(engine::SceneQueries::PressButton("btnPurchaseCancel", &error)) << error;
    Settle();
    EXPECT_EQ(LastFailure(), PurchaseFailureReason::UserCancelled);
    EXPECT_TRUE(allOffMain());
}

TEST_F(LocalAppStoreTest, APresetOutcomeAnswersTheDialogByItself) {
    struct Case {
        const char* outcome;
        std::optional<PurchaseFailureReason> failure;
    };
    // Three outcomes have words of their own; a failure can also be given by its reason's name, as
    // in the last row.
    const Case cases[] = {
        {"buy", std::nullopt},
        {"cancel", PurchaseFailureReason::UserCancelled},
        {"duplicate", PurchaseFailureReason::DuplicateTransaction},
        {"PaymentDeclined", PurchaseFailureReason::PaymentDeclined},
    };
    Initialize();
    for (const auto& c : cases) {
        settings().Set("store_outcome", c.outcome);
        Buy("com.vexbrook.pack1");
        // Busy straight after the request, as the preset answer is still to be delivered.
        EXPECT_TRUE(store().busy()) << c.outcome;
        Settle();
        ASSERT_FALSE(results.empty()) << c.outcome;
        EXPECT_EQ(LastFailure(), c.failure) << c.outcome;
        EXPECT_EQ(store().dialogProduct(), std::nullopt) << c.outcome;
        // Clears the purchase made in the "buy" round; left unconfirmed, it would make the
        // "cancel" round fail as a duplicate.
        store().ConfirmPendingPurchase("com.vexbrook.pack1");
    }
}

TEST_F(LocalAppStoreTest, TheStoreRefusesAtOnceWhatItCannotSell) {
    // The refusal comes through the callback like any other result, so it too needs a Settle.
    Buy("com.vexbrook.pack1");  // not started yet
    Settle();
    EXPECT_EQ(LastFailure(), PurchaseFailureReason::PurchasingUnavailable);
    Initialize();
    Buy("com.vexbrook.gold");
    Settle();
    EXPECT_EQ(LastFailure(), PurchaseFailureReason::ProductUnavailable);

    Buy("com.vexbrook.pack1");
    // The second request is refused without disturbing the first, whose dialog stays open and can
    // still be answered.
    Buy("com.vexbrook.pack2");  // while the first dialog waits
    Settle();
    EXPECT_EQ(LastFailure(), PurchaseFailureReason::ExistingPurchasePending);
    EXPECT_EQ(store().dialogProduct(), "com.vexbrook.pack1");
    // An empty failure means bought. The return value tells whether a dialog was there to answer,
    // so the same call gives false once this one is closed.
    EXPECT_TRUE(store().AnswerDialog({}));
    Settle();
    EXPECT_TRUE(results.back().succeeded());
    EXPECT_FALSE(store().AnswerDialog({}));
}

TEST_F(LocalAppStoreTest, ABoughtProductIsADuplicateUntilItsTransactionIsConfirmed) {
    settings().Set("store_outcome", "buy");
    Initialize();
    Buy("com.vexbrook.pack4");
    Settle();
    Buy("com.vexbrook.pack4");
    Settle();
    // The second purchase is refused although the first succeeded, because nothing has confirmed
    // the first yet.
    EXPECT_EQ(LastFailure(), PurchaseFailureReason::DuplicateTransaction);
    // Confirmed from another thread, as the game's completion may do.
    auto& s = store();
    std::thread([&s] { s.ConfirmPendingPurchase("com.vexbrook.pack4"); }).join();
    // Gives a confirmation made off the main thread a frame to take effect before the product is
    // bought again.
    StepFrames(1);
    Buy("com.vexbrook.pack4");
    Settle();
    EXPECT_TRUE(results.back().succeeded());
    // Compares the first purchase with the third: buying again after a confirmation makes a new
    // transaction and doesn't hand back the old one.
    EXPECT_NE(results.back().transactionId, results.front().transactionId);
}
