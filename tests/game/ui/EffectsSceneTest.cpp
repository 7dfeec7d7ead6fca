/*
 * Plays the effects in the real playing scene, timing them in frames and checking through the
 * object pool what they leave behind. Most are started through the game manager, then stepped one
 * frame at a time while the test watches the pool's counts, the board's blast counter and whether
 * GameplayEffects still has anything running. Short-lived instances are gone by the end, so their
 * counts are sampled every frame and the peak is kept. Pooled nodes are reused within a test, so
 * several checks are about the state in which a node goes back.
 */
#include <gtest/gtest.h>
#include <map>
#include "engine/assets/ObjectPool.h"
#include "engine/core/Node.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "game/effects/EffectMultiCoinsController.h"
#include "game/effects/EffectScoreController.h"
#include "game/effects/GameplayEffects.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/ICoinEffect.h"
#include "support/game/PlayingSceneFixture.h"

namespace {

using Vexbrook::GameplayEffects;

// Receives the calls a burst makes as its coins land. Each of the two is expected once per coin,
// so five times for a full burst.
class CountingCoinEffect : public Vexbrook::ICoinEffect {
public:
    int shakes = 0, countUps = 0;
    void PlayEffectCoin() override { ++shakes; }
    void StartAddCoinCount() override { ++countUps; }
};

class EffectsSceneTest : public testing_support::PlayingSceneTest {
protected:
    engine::ObjectPool& pool() { return engine().Single<engine::ObjectPool>(); }
    GameplayEffects& effects() { return *game().node()->GetComponent<GameplayEffects>(); }
    // Steps until no effect plays; false when that takes more than the limit.
    bool StepUntilQuiet(int limit = 600) {
        // Tests before it steps, so no frame passes when everything is already quiet.
        for (int i = 0; i < limit; ++i) {
            if (!effects().AnyRunning()) return true;
            StepFrames(1);
        }
        return false;
    }
    // Idle and active are added up, so an instance counts the same whether it is out or back; a
    // total that grows means a spawn found nothing to reuse.
    std::map<std::string, size_t> Instances() {
        std::map<std::string, size_t> out;
        for (const char* path : GameplayEffects::PooledPaths)
            out[path] = pool().idleCount(path) + pool().activeCount(path);
        return out;
    }
};

TEST_F(EffectsSceneTest, ABurstReturnsAfterItsFifthCoinAndShowsEveryCoinNextTime) {
    // The second round gets the instance the first gave back, so an icon left hidden or off centre
    // by the first flight is caught here, before SetUp.
    for (int round = 0; round < 2; ++round) {
        engine::Node* n = pool().Spawn(GameplayEffects::PathMultiCoins, {0, -2, 0});
        auto* burst = n->GetComponent<Vexbrook::EffectMultiCoinsController>();
        ASSERT_EQ(burst->IconCount(), 5u);
        for (int i = 0; i < n->childCount(); ++i) {
            EXPECT_TRUE(n->child(i)->activeSelf()) << "round " << round << " icon " << i;
            EXPECT_EQ(n->child(i)->localPosition(), engine::Vec3{}) << "round " << round << " icon " << i;
        }
        // The burst is given a pointer to this and calls it in flight, so it has to live until the
        // burst is back in the pool.
        CountingCoinEffect counter;
        burst->SetUp({-1.8f, 4.4f, 0}, &game(), &counter);
        int frames = 0;
        while (n->activeSelf() && frames < 300) {
            // Looked at while the burst is still out: the fifth count-up and the return to the
            // pool must fall in the same frame.
            EXPECT_LT(counter.countUps, 5) << "the burst is still out after its last coin landed";
            StepFrames(1);
            ++frames;
        }
        EXPECT_FALSE(n->activeSelf());
        EXPECT_EQ(counter.countUps, 5);
        EXPECT_EQ(counter.shakes, 5);
        // Still one instance after the second round, so it was reused and not joined by another.
        EXPECT_EQ(pool().idleCount(GameplayEffects::PathMultiCoins), 1u);
        // Scatter, a wait and at least the 45 frames of the straight distance.
        EXPECT_GE(frames, 45 + 9);
    }
}

TEST_F(EffectsSceneTest, AScoreFloatsFortyEqualStepsAndFadesInTheLastTwenty) {
    Run("start classic");
    engine::Node* canvas = engine::FindDescendant(root(), "Canvas");
    game().SpawnEffectScore({0.5f, -1, 0}, 128);
    // The score is expected as the canvas's newest child, and the name check makes sure that it
    // is.
    engine::Node* score = canvas->child(canvas->childCount() - 1);
    ASSERT_EQ(score->name(), "EffectScore");
    auto* text = engine::FindChild<engine::Text>(score, "txtScore");
    EXPECT_EQ(text->text, "+128");
    EXPECT_EQ(score->localScale(), engine::Vec3::One());
    // The first step is taken as it is set up.
    std::vector<engine::Vec3> path{score->localPosition()};
    std::vector<float> alpha{text->color().a};
    // The cap lies above the expected 40, so a score that never ends fails on its size instead of
    // looping on.
    while (score->activeSelf() && path.size() < 60) {
        StepFrames(1);
        // The frame that returns the score to the pool is left out, which makes 1 + 39 = 40
        // recorded points.
        if (!score->activeSelf()) break;
        path.push_back(score->localPosition());
        alpha.push_back(text->color().a);
    }
    ASSERT_EQ(path.size(), 40u) << "40 frames of motion, then back to the pool";
    engine::Vec3 step = path[1] - path[0];
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_LT(engine::Vec3::Distance(path[i] - path[i - 1], step), 1e-3f) << i;
    // 40 points have 39 gaps, and the first point is already one step along, so a step is added to
    // get the whole way. For an offset of (80, 300) the step is (2, 7.5), the points span (78,
    // 292.5), and the sum is (80, 300) again.
    engine::Vec3 offset = (path.back() - path.front()) + step;
    EXPECT_GE(std::abs(offset.x), 50 - 0.01f);
    EXPECT_LE(std::abs(offset.x), 100 + 0.01f);
    EXPECT_GE(offset.y, 200 - 0.01f);
    EXPECT_LE(offset.y, 400 + 0.01f);
    // Index i holds step i + 1. Index 19 is the 20th step, still opaque; index 20 is the first to
    // fade, by 1/20 to 0.95; index 39 reaches 0.
    EXPECT_FLOAT_EQ(alpha[19], 1) << "no fading in the first 20 frames";
    EXPECT_NEAR(alpha[20], 0.95f, 1e-4f);
    EXPECT_NEAR(alpha.back(), 0, 1e-4f) << "faded out by the 40th step";
    EXPECT_EQ(text->color(), engine::Color::White()) << "back in the pool, white again";
}

TEST_F(EffectsSceneTest, ABlastOfTwo256KBlocksEndsWithTheCounterAtZero) {
    // The 16 in hand is shot at the placed 16, which lies beside the placed 17; the chain this
    // starts has to end in one blast that empties both cells.
    Run("start speed\nclear-board\nplace 2 6 17\nplace 1 6 16\nhand 16\nidle\nshoot 1");
    int blasts = 0, bursts = 0, peak = 0;
    // While peak is 0 the blast has not begun and perhaps nothing runs yet, so that condition
    // keeps the loop from ending too early.
    for (int i = 0; i < 900 && (board().BlastCount() > 0 || effects().AnyRunning() || peak == 0); ++i) {
        StepFrames(1);
        peak = std::max(peak, board().BlastCount());
        blasts = std::max(blasts, int(pool().activeCount(GameplayEffects::PathBlast)));
        bursts = std::max(bursts, int(pool().activeCount(GameplayEffects::PathMultiCoins)));
    }
    EXPECT_EQ(peak, 1);
    EXPECT_EQ(blasts, 1);
    EXPECT_GE(bursts, 1);
    EXPECT_EQ(board().BlastCount(), 0);
    EXPECT_FALSE(effects().AnyRunning());
    auto d = Dump();
    EXPECT_EQ(CellId(d, 1, 6), -1);
    EXPECT_EQ(CellId(d, 2, 6), -1);
    EXPECT_EQ(pool().activeCount(Vexbrook::BoardManager::PrefabBlock), 1u) << "only the block in hand is out";
}

TEST_F(EffectsSceneTest, ASwallowedRowOfOneBlockStillOpensClosesAndBlasts) {
    Run("start classic\nidle");
    auto* block = board().InstantiateBlock({1, 1, 0}, nullptr, 17, Vexbrook::BlockType::NONE);
    // Counted with the new block already out, so swallowing it must lower the number by exactly
    // one.
    size_t blocksOut = pool().activeCount(Vexbrook::BoardManager::PrefabBlock);
    game().SpawnEffectPortalGlow({0, 1, 0}, {block});
    EXPECT_EQ(board().BlastCount(), 1) << "raised at once";
    int blasts = 0;
    for (int i = 0; i < 600 && (board().BlastCount() > 0 || effects().AnyRunning()); ++i) {
        StepFrames(1);
        blasts = std::max(blasts, int(pool().activeCount(GameplayEffects::PathBlast)));
    }
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(board().BlastCount(), 0);
    EXPECT_EQ(pool().activeCount(Vexbrook::BoardManager::PrefabBlock), blocksOut - 1);
    // The node went back to the pool and was not destroyed, so it can still be read. A scale left
    // shrunken would show on the next block that uses it.
    EXPECT_EQ(block->node()->localScale(), engine::Vec3::One());
}

TEST_F(EffectsSceneTest, AHammeredBlockBreaksLeavesThePoolAndRunsTheActionOnce) {
    Run("start classic\nclear-board\nplace 2 6 4\nidle");
    // Fetched before the cell is emptied; the block itself stays out for the hammer to hit.
    auto* block = board().GetBlockScript(2, 6);
    board().UnfillBlock(2, 6);
    int actions = 0;
    // Starts true, so false can come only from the action running after the block has gone back.
    bool blockOutAtAction = true;
    game().SpawnEffectHammer(block, [&] {
        ++actions;
        blockOutAtAction = block->node()->activeSelf();
    });
    int broken = 0;
    // Does the work of StepUntilQuiet, but also samples the broken pieces before each step, as
    // they are gone again once everything is quiet.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 300; ++i) {
            if (!effects().AnyRunning()) return true;
            broken = std::max(broken, int(pool().activeCount(GameplayEffects::PathBlockBroken)));
            StepFrames(1);
        }
        return false;
    }());
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(broken, 1);
    EXPECT_FALSE(blockOutAtAction) << "the block is back in the pool when the board goes on";
    EXPECT_FALSE(block->node()->activeSelf());
}

TEST_F(EffectsSceneTest, PoolsStayTheSameSizeOverManySpawns) {
    Run("start classic\nclear-board\nidle");
    std::map<std::string, size_t> warm;
    for (int round = 0; round < 12; ++round) {
        auto* block = board().InstantiateBlock({0, 0, 0}, nullptr, 3, Vexbrook::BlockType::NONE);
        game().SpawnEffectHammer(block, {});
        game().SpawnEffectScore({0, 0, 0}, 8);
        game().SpawnEffectCoin({1, -1, 0});
        game().SpawnEffectPiggyCoin({-1, -1, 0});
        game().SpawnEffectKey({0, 1, 0});
        game().SpawnEffectSmoke({0, 0, 0});
        game().SpawnEffectMultiCoins({0, -3, 0});
        game().ShowEffectCombo(Vexbrook::Combo::GREAT);
        ASSERT_TRUE(StepUntilQuiet()) << "round " << round;
        // The first round fills the pools, and the later ones must then get by with what is there.
        if (round == 0) warm = Instances();
        EXPECT_EQ(Instances(), warm) << "round " << round;
    }
    // Each round waits for quiet, and so for every instance to come back, before the next begins;
    // one per path is therefore enough.
    for (auto& [path, count] : warm) EXPECT_LE(count, 1u) << path;
}

TEST_F(EffectsSceneTest, APiggyCoinArrivingSplashesOnThePiggyBank) {
    Run("start classic\nclear-board\nidle");
    auto* splash = engine::FindChild<engine::ParticleEmitter>(engine::FindDescendant(root(), "btnPiggyBank"),
                                                              "EffectSplash");
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->isPlaying());
    game().SpawnEffectPiggyCoin({-1, -1, 0});
    bool splashed = false;
    // Stops at the first frame in which the splash plays, since a look after the flight might come
    // too late to see it.
    for (int frame = 0; frame < 200 && !splashed; ++frame) {
        StepFrames(1);
        splashed = splash->isPlaying();
    }
    EXPECT_TRUE(splashed);
}

TEST_F(EffectsSceneTest, TheComboBannerShowsItsComboAndHidesAgain) {
    // The banner is part of the scene and is switched on and off, so the same node is checked
    // before, during and after.
    engine::Node* banner = engine::FindDescendant(root(), "EffectCombo");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->activeSelf());
    game().ShowEffectCombo(Vexbrook::Combo::EXPERT);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(effects().AnyRunning());
    EXPECT_TRUE(StepUntilQuiet(200));
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
