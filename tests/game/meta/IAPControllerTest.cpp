#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/PrefStore.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/IAPController.h"
#include "services/device/Device.h"
#include "services/purchases/LocalAppStore.h"
#include "services/purchases/PurchaseDialog.h"
#include "support/StandInTest.h"

namespace {
using Vexbrook::IAPController;
using Id = IAPController::ProductId;

// The controller on the stand-in store, whose answers come from its own thread.
class IAPControllerTest : public testing_support::StandInTest<services::LocalAppStore, services::AppStore> {
protected:
    IAPControllerTest() {
        settings().Set("store_init_delay", 0);
        // Throws away the lines logged before the test, so that Logged counts only its own.
        engine::Log::TakeLines();
    }

    IAPController& iap() { return IAPController::Instance(); }
    void Start() {
        iap().OnInitialization();
        Settle();
    }
    // An action that notes each run, and whether it ran on the test's (main) thread.
    std::function<void()> Note(const std::string& what) {
        return [this, what] {
            ran.push_back(what);
            offMain |= std::this_thread::get_id() != main;
        };
    }
    void Answer(const char* outcome) {
        // An ASSERT needs a void function and leaves only this helper when it fails, so the
        // calling test goes on.
        ASSERT_TRUE(store().AnswerDialog(*services::PurchaseAnswer::Parse(outcome))) << outcome;
        Settle();
    }
    services::LocalAppStore& store() { return service(); }
    // Lines of the log holding the text, since the test began.
    int Logged(const std::string& part) {
        // Taking lines removes them from the engine's log, so they are gathered in the member and
        // each count covers the whole test, not just the time since the last call.
        for (auto& line : engine::Log::TakeLines()) log.push_back(std::move(line.text));
        int n = 0;
        for (const std::string& line : log) n += line.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> log;

    std::vector<std::string> ran;
    bool offMain = false;
    // Set while the fixture is built, which happens on the thread that runs the test body; Note
    // compares against it.
    std::thread::id main = std::this_thread::get_id();
};

TEST_F(IAPControllerTest, BeforeTheStoreAnswersNothingCanBeBoughtAndPricesAreEmpty) {
    iap().OnInitialization();
    // Even with no delay the answer needs the store's thread and a settle, so the controller is
    // not ready straight after the call.
    EXPECT_FALSE(iap().IsInitialized());
    EXPECT_EQ(iap().GetLocalizedPriceString(Id::PACK_1), "");
    iap().BuyProductID(Id::PACK_1, Note("pack1"));
    iap().RestorePurchases();
    EXPECT_EQ(Logged("BuyProductID FAIL. Not initialized."), 1);
    EXPECT_EQ(Logged("RestorePurchases FAIL. Not initialized."), 1);
    Settle();
    EXPECT_TRUE(iap().IsInitialized());
    EXPECT_EQ(Logged("OnInitialized Purchasing: PASS."), 1);
    // The early purchase was dropped, not queued: once the store is up, no dialog appears for it.
    EXPECT_EQ(store().dialogProduct(), std::nullopt);
    EXPECT_TRUE(ran.empty());
}

TEST_F(IAPControllerTest, TheCatalogueHoldsTheEightProductsWithTheStoresPriceTexts) {
    // A comma and a euro sign show that the store's text is passed on as it is, not parsed or
    // formatted again.
    settings().Set("price_com.vexbrook.tickettournament", "1,99 €");
    Start();
    const std::pair<const char*, const char*> cases[] = {
        {Id::PACK_1, "$0.99"},     {Id::PACK_2, "$1.99"},
        {Id::PACK_3, "$2.99"},     {Id::PACK_4, "$4.99"},
        {Id::PACK_5, "$9.99"},     {Id::PACK_PIGGY_BANK, "$9.99"},
        {Id::REMOVE_ADS, "$9.99"}, {Id::TICKET_TOURNAMENT, "1,99 €"},
        {"com.vexbrook.gold", ""},
    };
    for (const auto& [id, price] : cases) EXPECT_EQ(iap().GetLocalizedPriceString(id), price) << id;
    // Ad removal is a consumable too, so the store itself does not stop a second purchase of it.
    for (const char* id : {Id::PACK_1, Id::REMOVE_ADS, Id::TICKET_TOURNAMENT})
        EXPECT_EQ(store().FindProduct(id)->type, services::ProductType::Consumable) << id;
}

TEST_F(IAPControllerTest, AFailedStartLeavesTheStoreUnusable) {
    settings().Set("store_init_outcome", "AppNotKnown");
    Start();
    EXPECT_FALSE(iap().IsInitialized());
    EXPECT_EQ(Logged("OnInitializeFailed  InitializationFailureReason:\n \tAppNotKnown"), 1);
}

TEST_F(IAPControllerTest, ABoughtProductRunsItsActionOnceOnTheMainThreadAndIsConsumed) {
    Start();
    // The action only waits here; it runs after the dialog has been answered.
    iap().BuyProductID(Id::PACK_2, Note("pack2"));
    EXPECT_EQ(Logged("Purchasing product asychronously: 'com.vexbrook.pack2'"), 1);
    EXPECT_EQ(store().dialogProduct(), Id::PACK_2);
    Answer("buy");
    EXPECT_EQ(ran, std::vector<std::string>{"pack2"});
    EXPECT_FALSE(offMain);
    EXPECT_TRUE(allOffMain()) << "the store answered on its own thread";

    // Consumed: the same pack sells again, and the reward form hands back its value.
    int reward = -1;
    // Were the first purchase not consumed, the store would not sell the pack again. The 4 passed
    // in must come back through the callback, and the plain action of the first purchase must not
    // run a second time.
    iap().BuyProductID(Id::PACK_2, 4, [&reward](int r) { reward = r; });
    Answer("buy");
    EXPECT_EQ(reward, 4);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(IAPControllerTest, ACancelledOrFailedPurchaseGrantsNothing) {
    Start();
    for (const char* outcome : {"UserCancelled", "PaymentDeclined"}) {
        iap().BuyProductID(Id::PACK_1, Note(outcome));
        // Pack 1's dialog is still up, so this leaves a reward action waiting as well; the failure
        // must trigger neither of the two.
        iap().BuyProductID(Id::PACK_3, 2, [this](int) { ran.push_back("reward"); });
        Answer(outcome);
        EXPECT_EQ(Logged(std::string("Purchase Failed:\n \t Product: com.vexbrook.pack1\n\t "
                                     "PurchaseFailureReason: ") +
                         outcome),
                  1);
    }
    EXPECT_TRUE(ran.empty());
    // An id outside the catalogue is turned down with a log line, and no dialog opens.
    iap().BuyProductID("com.vexbrook.gold", Note("gold"));
    EXPECT_EQ(Logged("BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
                     "for purchase"),
              1);
    EXPECT_EQ(store().dialogProduct(), std::nullopt);
}

TEST_F(IAPControllerTest, ADuplicateTransactionCountsAsSuccessOnlyForTheWaitingAction) {
    Start();
    settings().Set("store_outcome", "duplicate");
    // With store_outcome set the store answers without a dialog, so settling is enough and Answer
    // is not called.
    iap().BuyProductID(Id::PACK_5, 5, [this](int) { ran.push_back("reward form"); });
    Settle();
    EXPECT_TRUE(ran.empty()) << "the reward form waits for a real purchase";
    iap().BuyProductID(Id::REMOVE_ADS, Note("remove ads"));
    Settle();
    EXPECT_EQ(ran, std::vector<std::string>{"remove ads"});
    // One line for each form: the duplicate is logged as a failure even where the plain action
    // runs.
    EXPECT_EQ(Logged("PurchaseFailureReason: DuplicateTransaction"), 2);
    // The duplicate was confirmed to the store: a real purchase goes through next.
    settings().Set("store_outcome", "buy");
    iap().BuyProductID(Id::REMOVE_ADS, Note("bought"));
    Settle();
    EXPECT_EQ(ran.back(), "bought");
}

TEST_F(IAPControllerTest, ALaterPurchaseOfTheSameFormReplacesTheWaitingOne) {
    Start();
    // Pack 1 gets the dialog. The other two purchases are refused while it is up, which makes the
    // two ExistingPurchasePending lines below.
    iap().BuyProductID(Id::PACK_1, Note("first"));
    iap().BuyProductID(Id::PACK_2, Note("second"));  // the store refuses: its dialog is up
    iap().BuyProductID(Id::PACK_4, 3, [this](int r) { ran.push_back("reward " + std::to_string(r)); });
    Settle();
    EXPECT_EQ(Logged("PurchaseFailureReason: ExistingPurchasePending"), 2);
    Answer("buy");  // the first pack's dialog
    // The store did sell pack 1, but "second" had taken the place of its action, so nothing runs
    // and the mismatch is logged.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Logged("Product ID Invalid. Set \"KeyProductPair\" wrong."), 1);
    // A waiting action of the other form is kept by the first form's purchases.
    iap().BuyProductID(Id::PACK_4, 3, [this](int r) { ran.push_back("reward " + std::to_string(r)); });
    // Refused because pack 4's dialog is up. Buying pack 4 then still pays its reward of 3, and
    // "again" does not run.
    iap().BuyProductID(Id::PACK_1, Note("again"));
    Answer("buy");
    EXPECT_EQ(ran, std::vector<std::string>{"reward 3"});
}

TEST_F(IAPControllerTest, AnActionMayStartTheNextPurchase) {
    Start();
    // The inner purchase sets a new waiting action while the first one is still running. A
    // controller that cleared its waiting action only after the call would lose "next".
    iap().BuyProductID(Id::PACK_1, [this] { iap().BuyProductID(Id::PACK_2, Note("next")); });
    Answer("buy");
    ASSERT_EQ(store().dialogProduct(), Id::PACK_2);
    Answer("buy");
    EXPECT_EQ(ran, std::vector<std::string>{"next"});
}

TEST_F(IAPControllerTest, RemoveAdsSwitchesAdsOffEvenWhenTheSceneThatAskedHasGone) {
    Start();
    auto& prefs = engine().Single<engine::PrefStore>();
    struct Case {
        bool sceneStays;
        std::vector<std::string> ran;
    };
    // The ads must go off in both cases, while the caller's action runs only if its scene is still
    // there.
    for (const Case& c : {Case{true, {"button off"}}, Case{false, {}}}) {
        engine::Node* scene = root()->CreateChild("PlayingScene");
        scene->AddComponent<Vexbrook::GameManager>();
        StepFrames(1);
        // Both marks are reset for each case, since the first one leaves ads removed. The key is
        // read below with a default of 1, so a 0 proves that it was written.
        prefs.DeleteKey("com.keshcore.AD");
        Vexbrook::DataManager::Instance().SetIsRemovedAds(false);
        ran.clear();
        iap().BuyRemoveAds(Note("button off"));
        if (!c.sceneStays) {
            // The purchase is already under way, with its dialog unanswered, when the scene goes.
            engine::Destroy(scene);
            StepFrames(1);  // gone before the answer can arrive
        }
        Answer("buy");
        EXPECT_EQ(prefs.GetInt("com.keshcore.AD", 1), 0) << c.sceneStays;
        EXPECT_TRUE(Vexbrook::DataManager::Instance().IsRemovedAds()) << c.sceneStays;
        EXPECT_EQ(ran, c.ran) << c.sceneStays;
        // In the other case the scene was destroyed above, and its pointer must not be used again.
        if (c.sceneStays) engine::Destroy(scene);
        StepFrames(1);
    }
}

TEST_F(IAPControllerTest, RestoreOnlySaysItIsNotSupportedHere) {
    Start();
    // Called after a good start, so the message is the platform's and not the "Not initialized"
    // one.
    iap().RestorePurchases();
    EXPECT_EQ(Logged("RestorePurchases FAIL. Not supported on this platform. Current = " +
                     services::Device::Instance().PlatformName()),
              1);
}

TEST(IAPControllerNames, PurchaseAnalyticsNameThePacksThePiggyBankAndAdRemoval) {
    // Products without an analytics name give an empty string. The last id differs from pack 1's
    // only in its capitals, so the match is case-sensitive.
    const std::pair<const char*, const char*> cases[] = {
        {Id::PACK_1, "PACK_1"},         {Id::PACK_5, "PACK_5"},      {Id::PACK_PIGGY_BANK, "PACK_PIGGY_BANK"},
        {Id::REMOVE_ADS, "REMOVE_ADS"}, {Id::TICKET_TOURNAMENT, ""}, {"com.vexbrook.PACK1", ""},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(IAPController::ProductName(id), name) << id;
}

}  // namespace
