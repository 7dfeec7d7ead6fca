/*
 * Checks the block skins popup in the playing scene: choosing a skin, paying for one and where the
 * list opens. A choice is stored and redraws the blocks on the board, the one in hand and the
 * achievement popup's pictures within the same call. Buying only adds to the owned list and leaves
 * the choice alone. Popups are closed and a frame is stepped between rounds, so each round opens
 * the popup afresh.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CosmeticsFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/popup/PopupAchivement.h"
#include "game/popup/PopupBlocksCollection.h"
#include "game/ui/TransformUtils.h"

namespace cosmetics_test {
namespace {
using nlohmann::json;
using Vexbrook::Cosmetics;
using Vexbrook::PopupBlocksCollection;
using Vexbrook::PopupKey;

class PopupBlocksCollectionTest : public CosmeticsSceneTest {
protected:
    PopupBlocksCollection& popup() { return Popup<PopupBlocksCollection>(PopupKey::BLOCKS_COLLECTION); }
    const PopupBlocksCollection::ItemBlockSkin& Row(int skin) { return popup().BlockSkins()[size_t(skin)]; }
    static std::vector<engine::SpritePtr> Skin(int skin) {
        return Vexbrook::CosmeticSprites::BlockSkin(skin);
    }
    bool IsSelected(int skin) {
        const auto& row = Row(skin);
        return Shows(row.backSelected) && Shows(row.iconSelected) && !Shows(row.btnChange);
    }
    // Every block on the board and the one in hand, with the picture each shows.
    std::vector<Vexbrook::BlockController*> Blocks() {
        // Empty cells and an empty hand give null and are left out, so the size is the number of
        // blocks really there. The block in hand comes last.
        std::vector<Vexbrook::BlockController*> blocks;
        for (int x = 0; x < Vexbrook::BoardManager::BoardWidth; ++x)
            for (int y = 0; y < Vexbrook::BoardManager::BoardHeight; ++y)
                if (auto* b = board().GetBlockScript(x, y)) blocks.push_back(b);
        if (auto* hand = board().BlockListener()) blocks.push_back(hand);
        return blocks;
    }
    std::string HintText() {
        return KeshCore::TransformUtils::GetRecursive<engine::Text>(popup().Popup(), "txtRequire")->text;
    }
};

TEST_F(PopupBlocksCollectionTest, Skin3RedrawsTheWholeBoardAtOnceAndSurvivesARestart) {
    EXPECT_EQ(prefs().GetString("pref_skin_blocks_unlocked"), R"({"Values":[0]})");
    // Owned before the popup opens, so that row 3 offers its change button instead of a price.
    Cosmetics::UnlockBlockSkin(3);
    Run("start classic\nclear-board\nplace 0 6 1\nplace 1 6 5\nplace 3 6 12\nhand 4\nidle");
    const auto skin0 = Skin(0), skin3 = Skin(3);
    // Three placed blocks and one in hand; their ids all differ, so nothing merges. Without this
    // check, loops over an empty list would pass unnoticed.
    ASSERT_EQ(Blocks().size(), 4u);
    for (auto* block : Blocks()) EXPECT_EQ(block->Sprite()->sprite, skin0[size_t(block->Id())]);
    game().CloseAllPopups();
    StepFrames(1);
    // Drops the events of the unlock and the run's start, so that the comparison below sees only
    // the choice.
    Events();

    Open(PopupKey::BLOCKS_COLLECTION);
    Row(3).btnChange->Press();
    // No frame is stepped after the press, so the redraw has to happen inside the press itself and
    // not on a later update.
    for (auto* block : Blocks())
        EXPECT_EQ(block->Sprite()->sprite, skin3[size_t(block->Id())]) << block->Id();
    // Ids that are not on the board count too, since blocks made later take their pictures from
    // here.
    for (int id = 0; id < board().GetBlockCount(); ++id)
        EXPECT_EQ(board().GetBlockSprite(id), skin3[size_t(id)]);
    EXPECT_EQ(Popup<Vexbrook::PopupAchivement>(PopupKey::ACHIEVEMENT).ListBlockSprs(), skin3);
    EXPECT_TRUE(IsSelected(3));
    EXPECT_FALSE(IsSelected(0));
    EXPECT_TRUE(Shows(Row(0).btnChange));
    EXPECT_EQ(Events(), json::array({Event("game", "g_block_use", {{"g_block_id", "3"}})}));
    EXPECT_EQ(Dump()["skinIndex"], 3);

    Relaunch();
    // Fetched again because the pictures held from before the relaunch belong to the old process.
    const auto skin3Again = Skin(3);
    for (int id = 0; id < board().GetBlockCount(); ++id)
        EXPECT_EQ(board().GetBlockSprite(id), skin3Again[size_t(id)]);
    EXPECT_TRUE(IsSelected(3));
    EXPECT_FALSE(IsSelected(0));
}

TEST_F(PopupBlocksCollectionTest, BuyingPaysInItsCurrencyOrSaysWhyNotAndNeverChoosesTheSkin) {
    struct Case {
        int skin, coins, trophies;
        bool bought;
        PopupKey shownAfter;
    };
    // Each skin is tried one short of its price and then with exactly the price: 1499 and 1500
    // coins, 149 and 150 trophies. The refusal must come first, because ownership carries over
    // from case to case.
    const Case cases[] = {
        {1, 1499, 0, false, PopupKey::SHOP},
        {1, 1500, 0, true, PopupKey::BLOCKS_COLLECTION},
        {2, 0, 149, false, PopupKey::BLOCKS_COLLECTION},
        {2, 0, 150, true, PopupKey::BLOCKS_COLLECTION},
    };
    for (const Case& c : cases) {
        data().SetCoin(c.coins);
        data().SetTrophy(c.trophies);
        Open(PopupKey::BLOCKS_COLLECTION);
        Row(c.skin).btnUnlock->Press();
        Run("idle");
        // A few frames let the hint type at least its first character, which is all that is
        // compared below.
        StepFrames(10);
        EXPECT_EQ(Shown(), c.shownAfter) << c.skin << " " << c.coins;
        EXPECT_EQ(Cosmetics::BlockSkinIsUnlocked(c.skin), c.bought) << c.skin;
        EXPECT_EQ(Shows(Row(c.skin).objLock), !c.bought) << c.skin;
        // One of the two balances is zero in each case, so the sum is the balance of the currency
        // asked for: 0 after a purchase, untouched after a refusal.
        EXPECT_EQ(data().Coin() + data().Trophy(), c.bought ? 0 : c.coins + c.trophies) << c.skin;
        EXPECT_EQ(Cosmetics::IndexBlockSkin(), 0);
        if (c.bought) {
            EXPECT_TRUE(Shows(Row(c.skin).btnChange));
            // The other row of the same currency cannot be paid any more.
            EXPECT_TRUE(IsRed(Row(c.skin + 2).txtPrice)) << c.skin;
        }
        if (!c.bought && c.trophies) {
            EXPECT_EQ(HintText().substr(0, 1), "*");
        }
        if (c.shownAfter == PopupKey::SHOP) {
            Run("press btnClose\nidle");
            EXPECT_EQ(Shown(), PopupKey::BLOCKS_COLLECTION) << "back from the shop";
        }
        game().CloseAllPopups();
        StepFrames(1);
    }
    const json events = Events();
    // The coin purchase sends a get and a payment, the trophy purchase only a get, and the
    // refusals nothing.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], Event("game", "g_block_get",
                               {{"g_block_id", "1"},
                                {"g_get_scene", "Purchase"},
                                {"g_get_source", "Coin"},
                                {"g_get_count_total", 2}}));
    EXPECT_EQ(events[1], Event("game", "g_coin_use",
                               {{"g_coin_type", "Coin"},
                                {"g_use_type", "Buy Block Skins"},
                                {"g_get_count", "1500 Coin"},
                                {"g_get_count_total", 0}}));
    EXPECT_EQ(events[2], Event("game", "g_block_get",
                               {{"g_block_id", "2"},
                                {"g_get_scene", "Purchase"},
                                {"g_get_source", "Coin"},
                                {"g_get_count_total", 3}}));
    EXPECT_EQ(Dump()["skinsUnlocked"], json({0, 1, 2}));
}

TEST_F(PopupBlocksCollectionTest, TheListOpensWithTheChosenSkinInView) {
    // Skin 0 is owned from the start, so only 1 to 4 need unlocking before each can be chosen.
    for (int skin = 1; skin < 5; ++skin) Cosmetics::UnlockBlockSkin(skin);
    // 1 is the top of the list and 0 the bottom: the first two skins show at the top, the next two
    // halfway and the last at the end.
    const float expected[] = {1, 1, 0.5f, 0.5f, 0};
    for (int skin = 0; skin < 5; ++skin) {
        popup().OnChangeSkin(skin);
        // For skins 0, 1 and 4 this puts the list at the opposite end, so opening the popup has to
        // move it.
        popup().ScrollView()->setVerticalNormalizedPosition(1 - expected[skin]);
        Open(PopupKey::BLOCKS_COLLECTION);
        EXPECT_NEAR(popup().ScrollView()->verticalNormalizedPosition(), expected[skin], 0.01f) << skin;
        game().CloseAllPopups();
        StepFrames(1);
    }
}

}  // namespace
}  // namespace cosmetics_test
