/*
 * Checks the offer to double a block that equals the run's highest: what it costs, what its notice
 * promises and what follows when it is accepted, unaffordable or declined. Offer sets up a board,
 * shoots so that the block is made again and expects the popup. The tests then press its buttons
 * through the scripted driver and read the result from the block in column 2, the coins, the
 * backgrounds, the events and the popup shown next.
 */
#include <gtest/gtest.h>
#include "MilestonePopupFixture.h"
#include "game/popup/PopupDoubleBlock.h"
#include "game/ui/TransformUtils.h"

namespace milestone_test {
namespace {
using nlohmann::json;
using Vexbrook::Cosmetics;
using Vexbrook::PopupDoubleBlock;
using Vexbrook::PopupKey;

class PopupDoubleBlockTest : public MilestonePopupTest {
protected:
    PopupDoubleBlock& doubleBlock() { return Popup<PopupDoubleBlock>(PopupKey::DOUBLE_BLOCK); }
    engine::Node* Root() { return doubleBlock().Popup(); }
    // The run's highest block is id, with a double offer pending; a shot into column 2 makes it again.
    void Offer(int id, const std::string& more = "") {
        // The hand and its partner are one id lower, since two equal blocks merge into the next
        // id. A failed ASSERT here leaves this helper but not the test that called it.
        ShootInto(id, id - 1, 1, more);
        ASSERT_EQ(Shown(), PopupKey::DOUBLE_BLOCK) << id;
    }
    // The block the shot made: the only one in column 2.
    int OfferedId() {
        // Relies on column 2 holding a single block: it returns the first one found, or -1 for an
        // empty column.
        for (int y = 0; y < Vexbrook::BoardManager::BoardHeight; ++y)
            if (auto* block = board().GetBlockScript(2, y)) return block->Id();
        return -1;
    }
};

TEST_F(PopupDoubleBlockTest, UpTo8192TheDoubleIsAVideoFrom16KItCostsCoins) {
    struct Case {
        int id, coin;
        bool video;
        const char* claim;
        engine::Color colour;
    };
    const engine::Color red{1, 0.3f, 0.3f}, white = engine::Color::White();
    // Id 12 is 8192, the last one paid with a video, and id 13 is 16K. From there each id adds 500
    // coins: 13 costs 1000, 14 costs 1500 and 16 costs 2500. The pair with 999 and 1000 coins
    // marks the edge, where an exact balance still counts as enough.
    const Case cases[] = {
        {8, 0, true, "CLAIM", white},     {12, 0, true, "CLAIM", white},    {13, 999, false, "1000", red},
        {13, 1000, false, "1000", white}, {14, 5000, false, "1500", white}, {16, 2000, false, "2500", red},
    };
    for (const Case& c : cases) {
        data().SetCoin(c.coin);
        Offer(c.id);
        EXPECT_EQ(Find(Root(), "iconAds")->activeSelf(), c.video) << c.id;
        EXPECT_EQ(Find(Root(), "iconCoin")->activeSelf(), !c.video) << c.id;
        EXPECT_EQ(TextOf(Root(), "tmpClaim"), c.claim) << c.id;
        EXPECT_EQ(KeshCore::TransformUtils::GetRecursive<engine::Text>(Root(), "tmpClaim")->color(), c.colour)
            << c.id << " with " << c.coin;
        EXPECT_EQ(Find(Root(), "icBlock")->GetComponent<engine::Image>()->sprite,
                  board().GetBlockSprite(c.id));
    }
}

TEST_F(PopupDoubleBlockTest, TheNoticePromisesABackgroundOnlyWhenTheDoubleEarnsANewOne) {
    const std::string plain =
        "You've created block <color=#FFFF75>4096</color> again!\nDo you want to Double it?";
    Offer(11);
    EXPECT_EQ(TextOf(Root(), "txtNotice"), plain + "\n<color=#FFF000>*Unlock new background</color>");
    // With this background already unlocked, the same double earns nothing new, so the extra line
    // must go.
    Cosmetics::UnlockNextBackground(1, false);
    Offer(11);
    EXPECT_EQ(TextOf(Root(), "txtNotice"), plain);
    Offer(10);
    EXPECT_EQ(TextOf(Root(), "txtNotice"),
              "You've created block <color=#FFFF75>2048</color> again!\nDo you want to Double it?");
}

TEST_F(PopupDoubleBlockTest, AWatchedVideoDoublesThe8192AndTheEliminatedBlockPopupFollows) {
    StartAds();
    // Column 0 holds a 4 (id 1) with a 32 (id 4) in the row below it, and column 4 holds an 8 (id
    // 2). When the double reaches 16K the lowest allowed id becomes 2, so the 4 is removed and the
    // 8 is just high enough to stay.
    Offer(12, "place 0 6 1\nplace 0 5 4\nplace 4 6 2\n");
    Events();
    Run("press btnClaimX\nidle\nad finish\nidle");
    EXPECT_EQ(OfferedId(), 13);
    EXPECT_EQ(board().BlockIdMark(), 13);
    EXPECT_EQ(game().HighestBlockId(), 13);
    EXPECT_TRUE(board().IsShowedPopupDouble()) << "a new double offer waits";
    EXPECT_EQ(board().MinBlockId(), 2);
    EXPECT_TRUE(Cosmetics::BackgroundIsUnlocked(2)) << "the 16K block's";
    EXPECT_EQ(data().IndexBackground(), 2);
    EXPECT_EQ(Shown(), PopupKey::ELIMINATED_BLOCK);
    const json events = Events();
    EXPECT_EQ(EventNamed(events, "IAA")["params"],
              json::parse(R"([["sdk_ad_scene","Get Double Block In Game"]])"));
    // The event carries the id after doubling, 13, as text.
    EXPECT_EQ(EventNamed(events, "watch_ads_double_block")["params"][0][1], "13");
    Run("press btnGetIt\nidle");
    auto d = Dump();
    EXPECT_EQ(CellId(d, 0, 6), 4) << "the 4 went; the 32 below it flew up";
    EXPECT_EQ(CellId(d, 4, 6), 2) << "an 8 stays";
    EXPECT_EQ(Shown(), PopupKey::NONE);
}

TEST_F(PopupDoubleBlockTest, APaidDoubleTakesThePriceAndTooFewCoinsLeadToTheShopAndBack) {
    // One coin short, so the press opens the shop and leaves the block undoubled. The coins are
    // topped up while the shop is open, and closing it must bring the same offer back.
    data().SetCoin(999);
    Offer(13);
    Run("press btnClaimX\nidle");
    EXPECT_EQ(Shown(), PopupKey::SHOP);
    EXPECT_EQ(OfferedId(), 13);
    data().SetCoin(1000);
    Run("press btnClose\nidle");
    ASSERT_EQ(Shown(), PopupKey::DOUBLE_BLOCK);
    EXPECT_EQ(TextOf(Root(), "tmpClaim"), "1000");
    Events();
    Run("press btnClaimX\nidle");
    EXPECT_EQ(data().Coin(), 0);
    EXPECT_EQ(OfferedId(), 14);
    EXPECT_EQ(data().IndexBackground(), 3) << "the 32K block's";
    const json events = Events();
    EXPECT_EQ(EventNamed(events, "g_coin_use")["params"],
              json::parse(R"([["g_coin_type","Coin"],["g_use_type","Buy Double Block In Game"],)"
                          R"(["g_get_count",1000],["g_get_count_total",0]])"));
    EXPECT_EQ(EventNamed(events, "watch_ads_double_block")["params"][0][1], "14");
}

TEST_F(PopupDoubleBlockTest, DecliningLeavesTheBlockAndTheRunGoesOn) {
    Offer(9);
    WaitForNoThanks();
    Run("press btnNoThanks\nidle");
    // Declining must change neither the block nor the milestone mark, and it must use up the
    // pending offer so that the run continues without a popup.
    EXPECT_EQ(OfferedId(), 9);
    EXPECT_EQ(board().BlockIdMark(), 9);
    EXPECT_FALSE(board().IsShowedPopupDouble()) << "one offer per highest block";
    EXPECT_EQ(Shown(), PopupKey::NONE);
    EXPECT_EQ(game().GameStatus(), Vexbrook::GameState::IS_PLAYING);
}

}  // namespace
}  // namespace milestone_test
