/*
 * Presses the shop's own buttons and checks what follows in the player's data, the labels and the
 * analytics. A purchase presses the pack's button, idles until the store's dialog waits, has the
 * driver answer it and idles again while the grant lands; a rewarded video takes the same course
 * with the ad driver answering. Events() hands over what was logged since it was last called, so
 * each step has to read it before the next one starts. Balances are compared with values read just
 * before the step, not with fixed totals.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/AdServiceManager.h"
#include "game/ads/AdsController.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/FooterManager.h"
#include "game/popup/PopupShopGameplay.h"
#include "game/popup/ShopFixture.h"

namespace shop_test {
namespace {
using nlohmann::json;
using Vexbrook::PopupKey;
using Vexbrook::PopupShopGameplay;

class ShopTest : public StoreSceneTest {
protected:
    // Looked up on each call, so after a relaunch or a scene load it names the popup of the new
    // scene, where a kept reference would point into the old one.
    PopupShopGameplay& shop() { return Popup<PopupShopGameplay>(PopupKey::SHOP); }
    // The pack's place among the ShopItem nodes is its index in these tests. Past the last pack
    // the answer is null, which lets a test check how many packs there are.
    engine::Node* Item(size_t i) {
        auto items = KeshCore::TransformUtils::GetAllTransformsRecursive(shop().Popup(), "ShopItem");
        return i < items.size() ? items[i] : nullptr;
    }
    // Index 0 is swap and index 1 is hammer. The resize makes both readable, as 0, when the stored
    // list is shorter.
    std::vector<int> Charges() {
        std::vector<int> charges = data().SkillNumbers();
        charges.resize(2, 0);
        return charges;
    }
};

TEST_F(ShopTest, EveryPackShowsWhatItGrantsAndTheStoresPrice) {
    struct Case {
        const char *coin, *swap, *hammer, *price;
    };
    // A pack without charges is expected to have no swap or hammer label at all, rather than one
    // reading x0.
    const Case cases[] = {
        {"x1000", "<missing>", "<missing>", "$0.99"},
        {"x2000", "<missing>", "<missing>", "$1.99"},
        {"x3500", "<missing>", "<missing>", "$2.99"},
        {"x5000", "x2", "x2", "$4.99"},
        {"x7500", "x5", "x5", "$9.99"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Fatal, because the lines below look for labels inside the node.
        ASSERT_NE(Item(i), nullptr) << i;
        EXPECT_EQ(TextOf(Item(i), "txtCoin"), cases[i].coin) << i;
        EXPECT_EQ(TextOf(Item(i), "txtSwap"), cases[i].swap) << i;
        EXPECT_EQ(TextOf(Item(i), "txtHammer"), cases[i].hammer) << i;
        EXPECT_EQ(TextOf(Item(i), "txtPrice"), cases[i].price) << i;
    }
    // Indexes 0 to 4 are the packs, so a null here fixes their number at five; the free offer is a
    // separate node and is not counted.
    EXPECT_EQ(Item(5), nullptr);
    EXPECT_EQ(TextOf(Find(shop().Popup(), "FreeItem"), "txtCoin"), "x100");
}

TEST_F(ShopTest, APackPaysItsCoinsAndChargesAndLogsThemInOrder) {
    struct Case {
        size_t pack;
        int coins, swap, hammer;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {1, 2000, 0, 0, {"g_coin_get", "IAP"}},
        {3, 5000, 2, 2, {"g_coin_get", "g_item_get", "g_item_get", "IAP"}},
        {4, 7500, 5, 5, {"g_coin_get", "g_item_get", "g_item_get", "IAP"}},
    };
    Open(PopupKey::SHOP);
    for (const Case& c : cases) {
        // Read again in each pass because the purchases add up: from a balance of C the three
        // packs lead to C + 2000, C + 7000 and C + 14500.
        const int coin = data().Coin();
        const std::vector<int> charges = Charges();
        Buy(ButtonOf(Item(c.pack), "btnBuy"));
        EXPECT_EQ(data().Coin(), coin + c.coins) << c.pack;
        EXPECT_EQ(Charges(), (std::vector<int>{charges[0] + c.swap, charges[1] + c.hammer})) << c.pack;
        const json events = Events();
        // Fatal, since the checks below index into the events and would run past a shorter list.
        ASSERT_EQ(Names(events), c.events) << c.pack;
        EXPECT_EQ(events[0]["params"], json::parse(R"([["g_get_scene","Store"],["g_get_source","Purchase"],)"
                                                   R"(["g_get_count",)" +
                                                   std::to_string(c.coins) + R"(],["g_get_count_total",)" +
                                                   std::to_string(coin + c.coins) + "]]"))
            << c.pack;
        // The logged pack number counts from 1, so the pack at index 3 is logged as PACK_4.
        EXPECT_EQ(events.back()["params"],
                  json::parse(R"([["sdk_purchase_scene","PACK_)" + std::to_string(c.pack + 1) + R"("]])"));
        // A pack of coins alone logs two events, so there is no events[2] to look at.
        if (c.swap == 0) continue;
        EXPECT_EQ(events[1]["params"][0], json::parse(R"(["g_item_type","0"])"));
        // Type 1 is the hammer, so the count and total below are compared with c.hammer and
        // charges[1]. Pack 3 on top of 0 hammers logs a count of 2 and a total of 2.
        EXPECT_EQ(events[2]["params"][0], json::parse(R"(["g_item_type","1"])"));
        EXPECT_EQ(events[2]["params"][3], json::parse(R"(["g_get_count",)" + std::to_string(c.hammer) + "]"));
        EXPECT_EQ(events[2]["params"][4],
                  json::parse(R"(["g_get_count_total",)" + std::to_string(charges[1] + c.hammer) + "]"));
    }
    // The footer shows the charges at once; they were stored at once.
    const std::vector<int> charges = Charges();
    EXPECT_EQ(TextOf(Find(game().node()->root(), "btnSwap"), "txtNumbers"), std::to_string(charges[0]));
    EXPECT_EQ(TextOf(Find(game().node()->root(), "btnHammer"), "txtNumbers"), std::to_string(charges[1]));
    EXPECT_EQ(popups().ShownKey(), PopupKey::SHOP) << "the shop stays open for more";
    const int coin = data().Coin();
    // The engine starts again from the stored data, so equal balances show that the grants were
    // written and not just held in memory.
    Relaunch();
    EXPECT_EQ(data().Coin(), coin);
    EXPECT_EQ(Charges(), charges);
}

TEST_F(ShopTest, APackAnsweredAfterItsSceneHasGoneIsStillPaid) {
    Open(PopupKey::SHOP);
    const int coin = data().Coin();
    const std::vector<int> charges = Charges();
    // Pressed directly instead of through Buy, which would answer the dialog before the scene
    // could change.
    ButtonOf(Item(3), "btnBuy").Press();
    Run("idle");
    // The player leaves the scene while the store's dialog is still up.
    LoadPlayingScene();
    Run("purchase buy\nidle");
    EXPECT_EQ(data().Coin(), coin + 5000);
    EXPECT_EQ(Charges(), (std::vector<int>{charges[0] + 2, charges[1] + 2}));
}

TEST_F(ShopTest, ACancelledOrRefusedPurchaseGrantsNothing) {
    Open(PopupKey::SHOP);
    const int coin = data().Coin();
    const std::vector<int> charges = Charges();
    for (const char* answer : {"cancel", "fail PaymentDeclined"}) {
        Buy(ButtonOf(Item(4), "btnBuy"), answer);
        EXPECT_EQ(data().Coin(), coin) << answer;
        EXPECT_EQ(Charges(), charges) << answer;
        // The first pass also covers what was logged since the fixture was set up, so opening the
        // shop must log nothing either.
        EXPECT_TRUE(Events().empty()) << answer;
    }
}

TEST_F(ShopTest, ClosingGoesWhereAskedElseHomeOutsideARunElseBackToTheRun) {
    // Set before the shop opens and used up by one close: it is back to NONE afterwards, which is
    // why the next close goes home.
    shop().PopupAfterClose = PopupKey::PIGGY_BANK;
    Open(PopupKey::SHOP);
    shop().OnClose();
    Run("idle");
    EXPECT_EQ(popups().ShownKey(), PopupKey::PIGGY_BANK);
    EXPECT_EQ(shop().PopupAfterClose, PopupKey::NONE) << "asked once";
    game().CloseAllPopups();

    Open(PopupKey::SHOP);
    shop().OnClose();
    // No idle has run since the close, so the test reads the queue of popups being opened rather
    // than the one shown.
    EXPECT_EQ(popups().OpeningKeys(), std::vector<PopupKey>{PopupKey::HOME}) << "no run: home";
    game().CloseAllPopups();

    Run("start classic\nidle");
    Open(PopupKey::SHOP);
    shop().OnClose();
    Run("idle");
    EXPECT_EQ(popups().ShownKey(), PopupKey::NONE);
    EXPECT_EQ(game().GameStatus(), Vexbrook::GameState::IS_PLAYING) << "the run resumes";
}

// Built on the plain playing scene because StoreSceneTest starts the store before it loads the
// scene, and this case needs the opposite order.
class ShopBeforeTheStoreTest : public testing_support::PlayingSceneTest {};

// The store may finish starting after the playing scene has built its popups (a loaded machine):
// the prices come as soon as it is up, in the shop and the piggy bank alike.
TEST_F(ShopBeforeTheStoreTest, PricesFillOnceTheStoreComesUpAfterTheScene) {
    // Collects the labels anew on each call, so the same lambda serves before and after the store
    // starts.
    auto prices = [this] {
        std::vector<std::string> out;
        for (PopupKey key : {PopupKey::SHOP, PopupKey::PIGGY_BANK})
            for (auto* price : KeshCore::TransformUtils::GetAllRecursive<engine::Text>(
                     game().PopupManager()->GetPopup(key)->Popup(), "txtPrice"))
                out.push_back(price->text);
        return out;
    };
    // Fixes the number of labels first, as the loops below would pass without checking a thing on
    // an empty list.
    ASSERT_EQ(prices().size(), 6u);
    for (const std::string& p : prices()) EXPECT_EQ(p, "");
    engine().Single<engine::Settings>().Set("store_init_delay", 0);
    Vexbrook::IAPController::Instance().OnInitialization();
    ASSERT_TRUE(StepUntil([] { return Vexbrook::IAPController::Instance().IsInitialized(); }));
    for (const std::string& p : prices()) EXPECT_NE(p, "") << "a blank price button";
}

// The free coins of the shop come with a rewarded video, over the ad network stand-in.
class ShopVideoTest : public ShopTest {
protected:
    // The delay has to be set before the ads are initialized. The idle then lets the first ad
    // load, and the last Events() discards what start-up logged so that the tests see their own
    // events alone.
    ShopVideoTest() {
        engine().Single<engine::Settings>().Set("ads_load_delay", 0);
        engine::Node* app = root()->CreateChild("MyApplication");
        // Keeps the node that carries the ad service alive when a scene is loaded.
        engine().DontDestroyOnLoad(app);
        KeshCore::AdServiceManager::AttachTo(app)->InitializeAds(&Vexbrook::AdsController::Instance());
        Run("idle");
        Events();
    }
    engine::Node* Cover() { return Find(shop().Popup(), "BlackScreen"); }
};

TEST_F(ShopVideoTest, AWatchedVideoPaysTheFreeCoinsAndCoversTheOfferForItsCooldown) {
    Open(PopupKey::SHOP);
    EXPECT_FALSE(Cover()->activeSelf());
    const int coin = data().Coin();
    ButtonOf(shop().Popup(), "btnWatchAds").Press();
    Run("idle\nad finish\nidle");
    const int freeCoin = Vexbrook::GameConfig::FreeCoin();
    EXPECT_EQ(data().Coin(), coin + freeCoin);
    const json events = Events();
    EXPECT_EQ(Names(events), (std::vector<std::string>{"IAA", "watch_ads_free_coin", "g_coin_get"}));
    EXPECT_EQ(events[0]["params"], json::parse(R"([["sdk_ad_scene","Free Coin In Shop"]])"));
    EXPECT_EQ(events[2]["params"],
              json::parse(R"([["g_get_scene","Store"],["g_get_source","Incentive video"],["g_get_count",)" +
                          std::to_string(freeCoin) + R"(],["g_get_count_total",)" +
                          std::to_string(coin + freeCoin) + "]]"));
    // The reward itself starts the cooldown, with the shop still open.
    EXPECT_TRUE(Cover()->activeSelf());
    // Ten minutes from the reward, less the frames the video took to close.
    const int left = int(double(data().FreeCoinEndTime()) - engine().clock().NowUtcSeconds());
    // The cooldown started at 600 s and a little of it has passed, so more than 540 s must remain.
    EXPECT_GT(left, 9 * 60);
    // Whole seconds are cut, not rounded: with 599.5 s left, left is 599 and the label reads
    // 09:59.
    EXPECT_EQ(TextOf(Cover(), "txtCooldown"), fmt::format("{:02}:{:02}", left / 60, left % 60));
    // Advancing by the full cooldown passes its end, since some of it had already run; the two
    // frames let the popup notice.
    engine().clock().Advance(Vexbrook::GameConfig::FreeCoinTimeInSeconds());
    StepFrames(2);
    EXPECT_FALSE(Cover()->activeSelf());
}

TEST_F(ShopVideoTest, ClosingTheVideoEarlyPaysNothing) {
    Open(PopupKey::SHOP);
    const int coin = data().Coin();
    ButtonOf(shop().Popup(), "btnWatchAds").Press();
    Run("idle\nad close\nidle");
    EXPECT_EQ(data().Coin(), coin);
    EXPECT_FALSE(Cover()->activeSelf());
    // The IAA event is logged even though no reward follows, so it cannot be counted as a payout.
    EXPECT_EQ(Names(Events()), std::vector<std::string>{"IAA"});
}

}  // namespace
}  // namespace shop_test
