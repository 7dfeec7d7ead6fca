/*
 * Runs the sprite loading routines to their end and then checks what the single-sprite lookup and
 * the whole-sheet lookup give back. The two lookups have separate dictionaries behind them, filled
 * by different load calls and emptied together by Release. One test starts its routine on the host
 * directly instead, because it has to look at the state before a frame has passed.
 */
#include "game/app/SpriteManager.h"

#include <gtest/gtest.h>
#include "engine/core/Log.h"
#include "game/app/AppFixture.h"

namespace {
class SpriteManagerTest : public testing_support::AppTest {
protected:
    KeshCore::SpriteManager sprites;
};
}  // namespace

TEST_F(SpriteManagerTest, LoadAllKeepsEverySheetInItsOrderUnderItsPath) {
    RunToEnd(sprites.LoadAll({"SkinBlocks/block_skin_3", "Backgrounds"}));
    const auto* skin = sprites.GetAllSprite("SkinBlocks/block_skin_3");
    ASSERT_NE(skin, nullptr);
    // An assertion rather than an expectation, since front() and back() below need a list that is
    // not empty.
    ASSERT_EQ(skin->size(), 18u);
    // The board takes the sprite at index id for block id.
    EXPECT_EQ(skin->front()->name, "block00");
    EXPECT_EQ(skin->back()->name, "block17");
    ASSERT_NE(sprites.GetAllSprite("Backgrounds"), nullptr);
    EXPECT_EQ(sprites.GetAllSprite("Backgrounds")->size(), 20u);
}

TEST_F(SpriteManagerTest, LoadingAPathAgainReplacesItsEntry) {
    RunToEnd(sprites.LoadAllData("cheer text"));
    RunToEnd(sprites.LoadAllData("cheer text"));
    ASSERT_NE(sprites.GetAllSprite("cheer text"), nullptr);
    // Five and not ten: the second load puts a new list in place of the first instead of appending
    // to it.
    EXPECT_EQ(sprites.GetAllSprite("cheer text")->size(), 5u);

    // Here the repeat sits inside one request, and it still leaves a single entry.
    RunToEnd(sprites.Load({"coin", "coin"}));
    EXPECT_EQ(sprites.SpriteDictionary().size(), 1u);
    EXPECT_NE(sprites.GetSprite("coin"), nullptr);
}

TEST_F(SpriteManagerTest, PathsWithoutSpritesLeaveTheCatalogueAsItWas) {
    RunToEnd(sprites.Load({"coin"}));
    RunToEnd(sprites.Load({"no such sprite"}));
    RunToEnd(sprites.LoadAll({"no such sheet"}));
    EXPECT_EQ(sprites.GetSprite("no such sprite"), nullptr);
    EXPECT_EQ(sprites.SpriteDictionary().count("no such sprite"), 0u);
    EXPECT_EQ(sprites.GetAllSprite("no such sheet"), nullptr);
    EXPECT_NE(sprites.GetSprite("coin"), nullptr);
}

TEST_F(SpriteManagerTest, ASingleSpriteArrivesInALaterFrame) {
    engine::RoutineHandle load = host->StartRoutine(sprites.LoadAsyncData("key"));
    // No frame has been stepped since the routine started, so the sprite must not be there yet.
    EXPECT_EQ(sprites.GetSprite("key"), nullptr);
    StepUntil([&] { return !engine().routines().IsRunning(load); });
    ASSERT_NE(sprites.GetSprite("key"), nullptr);
    EXPECT_EQ(sprites.GetSprite("key")->name, "key");
}

TEST_F(SpriteManagerTest, ReleaseLogsEverySpriteAndEmptiesBothDictionaries) {
    RunToEnd(sprites.Load({"coin"}));
    RunToEnd(sprites.LoadAll({"cheer text"}));
    // Throws away what the loads logged, so that the counts below cover Release alone.
    engine::Log::TakeLines();
    sprites.Release();
    int single = 0, listed = 0;
    for (const engine::LogLine& line : engine::Log::TakeLines()) {
        // starts_with gives a bool, which adds 1 for a matching line and 0 otherwise.
        single += line.text.starts_with("entry.Value = ");
        listed += line.text.starts_with("aSprite = ");
    }
    EXPECT_EQ(single, 1);
    EXPECT_EQ(listed, 5);
    EXPECT_TRUE(sprites.SpriteDictionary().empty());
    EXPECT_EQ(sprites.GetAllSprite("cheer text"), nullptr);
}
