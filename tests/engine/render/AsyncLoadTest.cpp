/*
 * Checks asynchronous asset loading in two modes: completion in the next frame, and loading on a
 * background thread. LoadAsync returns a request whose fields are filled in when a later frame
 * completes it, and the results must be the same shared objects that the direct loads return.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {
using engine::AssetKind;
using engine::Resources;

class AsyncLoadTest : public testing_support::EngineTest {};

TEST_F(AsyncLoadTest, HeadlessLoadCompletesInTheNextFrame) {
    int completions = 0;
    auto sprite = Resources::LoadAsync("test/square", AssetKind::Sprite);
    auto sheet = Resources::LoadAsync("test/sheet", AssetKind::Sheet);
    auto material = Resources::LoadAsync("DissolveMat", AssetKind::Material);
    auto json = Resources::LoadAsync("materials/SpriteCustom", AssetKind::Json);
    // Setting the callback after LoadAsync is still in time, because completion waits for a frame.
    sprite->completed = [&](engine::ResourceRequest& r) {
        ++completions;
        EXPECT_TRUE(r.isDone);
    };
    EXPECT_FALSE(sprite->isDone);
    EXPECT_FLOAT_EQ(sprite->progress, 0);
    StepFrames(1);
    for (auto* r : {sprite.get(), sheet.get(), material.get(), json.get()}) {
        EXPECT_TRUE(r->isDone) << r->path;
        EXPECT_FLOAT_EQ(r->progress, 1);
    }
    EXPECT_EQ(sprite->sprite, Resources::LoadSprite("test/square"));
    EXPECT_EQ(sheet->sheet.size(), 2u);
    EXPECT_EQ(material->material, Resources::LoadMaterial("DissolveMat"));
    EXPECT_EQ(json->json->at("shader"), "glow");
    StepFrames(2);
    // The further frames must not run the callback again.
    EXPECT_EQ(completions, 1);
}

TEST_F(AsyncLoadTest, MissingAssetCompletesEmptyWithALine) {
    // Empties the log so that the count below covers this load alone.
    engine::Log::TakeLines();
    auto r = Resources::LoadAsync("test/absent", AssetKind::Sprite);
    StepFrames(1);
    EXPECT_TRUE(r->isDone);
    EXPECT_EQ(r->sprite, nullptr);
    EXPECT_EQ(engine::Log::TakeLines().size(), 1u);
}

// The loader thread is the thing tested here, so this waits (bounded) on the wall clock.
TEST_F(AsyncLoadTest, LoaderThreadHandsBackTheSharedObjectInALaterFrame) {
    Resources::SetBackgroundLoading(true);
    auto sheet = Resources::LoadAsync("test/sheet", AssetKind::Sheet);
    auto sprite = Resources::LoadAsync("test/sheet/two", AssetKind::Sprite);
    // Finished work is handed over during a frame, so this holds even if the thread is already
    // done.
    EXPECT_FALSE(sheet->isDone);
    ASSERT_TRUE(StepUntil([&] { return sheet->isDone && sprite->isDone; }, std::chrono::seconds(10)));
    // Loading a sheet and loading one of its sprites by path must give one object, not two copies.
    EXPECT_EQ(sheet->sheet.at("two"), sprite->sprite);
    EXPECT_EQ(Resources::LoadSprite("test/sheet/two"), sprite->sprite);
}

TEST_F(AsyncLoadTest, ContextEndingWithLoadsInFlightIsQuiet) {
    Resources::SetBackgroundLoading(true);
    // The returned requests are dropped at once, so nothing here keeps them alive when the context
    // ends.
    for (int i = 0; i < 20; ++i) Resources::LoadAsync("test/sheet", AssetKind::Sheet);
    Restart();
    // Getting this far without a crash or a hang is the result.
    SUCCEED();
}

}  // namespace
