/*
 * Loads the shared sprite catalogue through the engine's frame loop and checks which sprites it
 * keeps, under which keys and names. Most tests first call LoadCatalogue, which creates the
 * catalogue, starts the load and steps frames until the callback fires; the dictionaries are read
 * after that. The last test skips loading and looks at the lifetime of the single instance across
 * a duplicate, a scene change and a restart.
 */
#include "game/app/SpriteSheet.h"

#include <gtest/gtest.h>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/app/AppFixture.h"
#include "game/app/AudioManager.h"

using Vexbrook::SpriteSheet;

namespace {
class SpriteSheetTest : public testing_support::AppTest {
protected:
    // A catalogue loaded to the end; the frames until its callback ran.
    int LoadCatalogue() {
        // The instance has to exist before Instance() is dereferenced two lines further down.
        SpriteSheet::CreateSpriteSheet();
        int frames = 0, calls = 0;
        SpriteSheet::Instance()->LoadAllSpriteAsync([&] { ++calls; });
        // The cap of 600 frames turns a callback that does not come into a failed expectation
        // instead of an endless loop.
        while (calls == 0 && frames < 600) {
            StepFrames(1);
            ++frames;
        }
        EXPECT_EQ(calls, 1);
        return frames;
    }
    // A null sprite becomes "(none)", so a missing entry shows up as a readable mismatch and not
    // as a crash.
    static std::string NameOf(const engine::SpritePtr& sprite) { return sprite ? sprite->name : "(none)"; }
};
}  // namespace

TEST_F(SpriteSheetTest, LoadsHalfASecondLaterAndStartsTheAudioTable) {
    // Thirty frames make half a second at 60 frames per second.
    EXPECT_EQ(LoadCatalogue(), 30);
    EXPECT_TRUE(StepUntil([] { return Vexbrook::AudioManager::Instance().IsAudioLoaded(); }));
}

TEST_F(SpriteSheetTest, KeepsTheAskedSpritesUnderTheirKeysAndTheirNames) {
    LoadCatalogue();
    const SpriteSheet& s = *SpriteSheet::Instance();
    struct Case {
        engine::SpritePtr sprite;
        std::string name;
    };
    const Case cases[] = {
        {s.DictSoundSprs().at(true), "icon sound on"},
        {s.DictSoundSprs().at(false), "icon sound off"},
        {s.DictMusicSprs().at(true), "icon music on"},
        {s.DictMusicSprs().at(false), "icon music off"},
        {s.DictRewardSprs().at(Vexbrook::RewardKey::COIN), "icon 2coins"},
        {s.DictRewardSprs().at(Vexbrook::RewardKey::SWAP), "icon swap"},
        {s.DictRewardSprs().at(Vexbrook::RewardKey::HAMMER), "icon hammer"},
        {s.DictRankTaskbarSprs().at(Vexbrook::GameMode::CLASSIC), "classic taskbar"},
        {s.DictRankTaskbarSprs().at(Vexbrook::GameMode::SPEED), "speed taskbar"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOf(c.sprite), c.name);
        // Compares the sprite handles and not just their names: the lookup by name must lead to
        // the same sprite that the dictionary holds.
        EXPECT_EQ(SpriteSheet::GetSprite(c.name), c.sprite) << c.name;
    }
    // Other sprites of the same atlases are not kept.
    for (const char* other : {"icon pause", "icon setting", "rank 1", "question button"})
        EXPECT_EQ(SpriteSheet::GetSprite(other), nullptr) << other;
}

TEST_F(SpriteSheetTest, BannersItemsAndCurrencies) {
    LoadCatalogue();
    const SpriteSheet& s = *SpriteSheet::Instance();
    ASSERT_EQ(s.DictComboSprs().size(), 5u);
    int combo = 0;
    // Relies on the dictionary being walked in key order, 0 to 4. The counter is raised in the
    // second expectation, after the key has been compared, so "combo0" belongs to key 0.
    for (const auto& [key, sprite] : s.DictComboSprs()) {
        EXPECT_EQ(int(key), combo);
        EXPECT_EQ(NameOf(sprite), "combo" + std::to_string(combo++));
    }
    EXPECT_EQ(NameOf(s.DictItemSprs().at(Vexbrook::BlockType::COIN)), "coin");
    EXPECT_EQ(NameOf(s.DictItemSprs().at(Vexbrook::BlockType::KEY)), "key");
    EXPECT_EQ(NameOf(s.DictItemSprs().at(Vexbrook::BlockType::PIGGY_COIN)), "piggy coin");
    // The coin price shows the very sprite of the coin item, not a second one with the same name.
    EXPECT_EQ(s.DictConsumeSprs().at(Vexbrook::ConsumeType::Coin),
              s.DictItemSprs().at(Vexbrook::BlockType::COIN));
    EXPECT_EQ(NameOf(s.DictConsumeSprs().at(Vexbrook::ConsumeType::Trophy)), "trophy");
    // The tournament atlas gives only its trophy; the single sprites are not named in the sheet.
    EXPECT_EQ(SpriteSheet::GetSprite("trophy"), nullptr);
    EXPECT_EQ(SpriteSheet::GetSprite("coin"), nullptr);
}

TEST_F(SpriteSheetTest, OneCatalogueSurvivesSceneChangesAndASecondGoes) {
    engine::Node* first = SpriteSheet::CreateSpriteSheet();
    engine::Node* second = SpriteSheet::CreateSpriteSheet();
    // The surplus component is looked for only after a frame has passed. The second node itself is
    // still there to be asked; it has just lost the component.
    StepFrames(1);
    EXPECT_EQ(SpriteSheet::Instance()->node(), first);
    EXPECT_EQ(second->GetComponent<SpriteSheet>(), nullptr);
    engine().scenes().LoadSceneNow("Test");
    ASSERT_NE(SpriteSheet::Instance(), nullptr);
    // Hanging under the survivors' root is what carries the node through the scene load.
    EXPECT_EQ(SpriteSheet::Instance()->node()->parent(), engine().survivorsRoot());
    Restart();
    EXPECT_EQ(SpriteSheet::Instance(), nullptr);
}
