#include <gtest/gtest.h>
#include <map>
#include "engine/core/Engine.h"
#include "game/app/SpriteSheet.h"
#include "game/gameplay/GameManager.h"
#include "support/game/PlayingSceneFixture.h"

using Vexbrook::BlockType;
using Vexbrook::RewardKey;
using Vexbrook::SpriteSheet;

namespace {
class CatalogueSpritesTest : public testing_support::PlayingSceneTest {
protected:
    struct Shown {
        std::map<BlockType, engine::SpritePtr> items;
        std::map<RewardKey, engine::SpritePtr> rewards;
    };
    Shown ShownByTheGame() {
        Shown shown;
        for (BlockType t : {BlockType::COIN, BlockType::KEY, BlockType::PIGGY_COIN})
            shown.items[t] = game().GetItemSprite(t);
        for (RewardKey k : {RewardKey::COIN, RewardKey::SWAP, RewardKey::HAMMER})
            shown.rewards[k] = game().GetRewardSprite(k);
        return shown;
    }
    // The catalogue as the loading scene fills it, then the playing scene opened again.
    void LoadCatalogueAndReopen() {
        SpriteSheet::CreateSpriteSheet();
        bool loaded = false;
        SpriteSheet::Instance()->LoadAllSpriteAsync([&] { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        engine().scenes().LoadSceneNow("PlayingScene");
        StepFrames(1);
    }
};
}  // namespace

// Tools and tests open the playing scene without the loading scene: the pictures must be there
// all the same, and be the ones the catalogue would have given.
TEST_F(CatalogueSpritesTest, ItemAndRewardPicturesAreTheCataloguesWithOrWithoutIt) {
    const Shown alone = ShownByTheGame();
    for (const auto& [type, sprite] : alone.items) EXPECT_NE(sprite, nullptr) << int(type);
    for (const auto& [key, sprite] : alone.rewards) EXPECT_NE(sprite, nullptr) << int(key);

    LoadCatalogueAndReopen();
    const SpriteSheet& catalogue = *SpriteSheet::Instance();
    const Shown withCatalogue = ShownByTheGame();
    EXPECT_EQ(withCatalogue.items, catalogue.DictItemSprs());
    EXPECT_EQ(withCatalogue.rewards, catalogue.DictRewardSprs());
    EXPECT_EQ(withCatalogue.items, alone.items);
    EXPECT_EQ(withCatalogue.rewards, alone.rewards);
    EXPECT_EQ(game().GetComboSpriteCount(), int(catalogue.DictComboSprs().size()));
}
