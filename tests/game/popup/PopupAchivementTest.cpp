/*
 * Checks the achievement popup from both its sides, the counts written on its tiles and the
 * pictures taken from the chosen skin. Counts go in through the data model under a game mode, or
 * through a real merge on the board, and come out as texts such as "x2". Tile i stands for block
 * id i + 9, so the first tile is the 1024. The sprite list holds the whole skin, 18 pictures, and
 * the tiles use its upper half.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include "DailyFixture.h"
#include "engine/assets/Resources.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Image.h"
#include "game/data/GameDataModel.h"
#include "game/popup/AchievementItem.h"
#include "game/popup/PopupAchivement.h"

namespace daily_test {
namespace {
using Vexbrook::GameMode;
using Vexbrook::PopupAchivement;
using Vexbrook::PopupKey;

class PopupAchivementTest : public DailySceneTest {
protected:
    PopupAchivement& achievements() { return Popup<PopupAchivement>(PopupKey::ACHIEVEMENT); }
    std::vector<std::string> Amounts() {
        std::vector<std::string> amounts;
        for (auto* item : achievements().Items()) amounts.push_back(item->TxtNumber()->text);
        return amounts;
    }
    // A block of that id made count times in the mode, as the board reports it.
    void Made(GameMode mode, int blockId, int count = 1) {
        // UpdateAchievement takes only the block id, so the mode has to be set first. It stays set
        // after the call.
        data().SetGameMode(mode);
        for (int i = 0; i < count; ++i) data().UpdateAchievement(blockId);
    }
    static std::string SpriteName(const engine::SpritePtr& sprite) {
        return sprite ? sprite->name : "<none>";
    }
};

TEST_F(PopupAchivementTest, ANewPlayerSeesNineTilesOfTheChosenSkinAtZero) {
    Open(PopupKey::ACHIEVEMENT);
    ASSERT_EQ(achievements().Items().size(), 9u);
    EXPECT_EQ(Amounts(), std::vector<std::string>(9, "x0"));
    ASSERT_EQ(achievements().ListBlockSprs().size(), 18u);
    // The list starts at id 0 but the tiles start at id 9: tile 0 shows "block09" and tile 8 shows
    // "block17".
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(SpriteName(achievements().Items()[i]->IcBlock()->sprite), fmt::format("block{:02}", i + 9));
    EXPECT_EQ(achievements().Items()[8]->node()->name(), "BlockItemHighest");
}

TEST_F(PopupAchivementTest, TilesAddTheClassicAndSpeedCountsButNotTournamentOnes) {
    Made(GameMode::CLASSIC, 10);
    Made(GameMode::SPEED, 10);
    Made(GameMode::SPEED, 17, 3);
    Made(GameMode::TOURNAMENT, 10, 5);
    Made(GameMode::CLASSIC, 8);  // below 1024: not counted
    Open(PopupKey::ACHIEVEMENT);
    // Tile 1 is id 10: one classic and one speed make "x2", and the five tournament ones add
    // nothing. Tile 8 is id 17, made three times.
    EXPECT_EQ(Amounts(), (std::vector<std::string>{"x0", "x2", "x0", "x0", "x0", "x0", "x0", "x0", "x3"}));
    LaunchAt(Day(0));
    Open(PopupKey::ACHIEVEMENT);
    EXPECT_EQ(Amounts()[1], "x2") << "stored";
}

TEST_F(PopupAchivementTest, MergesOnTheBoardCountInTheirRunsMode) {
    Run("start classic\nclear-board\nplace 2 6 9\nhand 9\nidle\nshoot 2\nidle");
    EXPECT_EQ(Dump()["achievements"]["CLASSIC"][1], 1) << "two 1024s made a 2048";
    game().CloseAllPopups();
    Open(PopupKey::ACHIEVEMENT);
    EXPECT_EQ(Amounts()[1], "x1");
}

TEST_F(PopupAchivementTest, ChoosingAnotherSkinShowsItsPicturesOnTheTiles) {
    // This writes the preference directly, without the skin popup, so the sprites have to be
    // reloaded by hand before the tiles can follow.
    engine().Single<engine::PrefStore>().SetInt(Vexbrook::GameDataModel::PREF_SKIN_BLOCK_INDEX, 3);
    achievements().ReloadBlocksSprite();
    Open(PopupKey::ACHIEVEMENT);
    const auto& sprites = achievements().ListBlockSprs();
    ASSERT_EQ(sprites.size(), 18u);
    EXPECT_EQ(achievements().Items()[0]->IcBlock()->sprite, sprites[9]);
    EXPECT_EQ(achievements().Items()[8]->IcBlock()->sprite, sprites[17]);
    // Sprites are compared as objects, because both sheets call this picture "block09" and a name
    // could not tell one skin from the other.
    EXPECT_NE(sprites[9], engine::Resources::LoadSheet("SkinBlocks/block_skin_0").at("block09"));
    EXPECT_EQ(sprites[9], engine::Resources::LoadSheet("SkinBlocks/block_skin_3").at("block09"));
}

TEST_F(PopupAchivementTest, ASkinWithoutPicturesKeepsTheTilesAsTheyWere) {
    // Held by value, not by reference, so that a reload that changed the list would show in the
    // comparison below.
    const auto before = achievements().ListBlockSprs();
    engine().Single<engine::PrefStore>().SetInt(Vexbrook::GameDataModel::PREF_SKIN_BLOCK_INDEX, 99);
    achievements().ReloadBlocksSprite();
    EXPECT_EQ(achievements().ListBlockSprs(), before);
    EXPECT_EQ(achievements().Items()[0]->IcBlock()->sprite, before[9]);
}

}  // namespace
}  // namespace daily_test
