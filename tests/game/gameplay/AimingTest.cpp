/*
 * Drives the playing scene through scripted touches and shots and checks the aim, the vibration
 * hook and the block pool. The touch cases build script lines from the board's own geometry, step
 * frames one by one and read the glow node directly; whether a block was sent is read from a dump
 * taken after "idle", once the board has settled. The remaining cases use plain "shoot" lines and
 * need no finger.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include "engine/assets/ObjectPool.h"
#include "engine/core/Node.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "support/game/PlayingSceneFixture.h"

namespace {
using AimingTest = testing_support::PlayingSceneTest;

class AimingTouchTest : public AimingTest {
protected:
    // Each line ends in a newline so that further script can be appended to it directly. The dy
    // offset counts from the middle of the board, so 0 stays inside it.
    std::string Touch(const char* phase, int column, float dy = 0) {
        const auto& g = board().Geometry();
        return fmt::format("touch {} {} {}\n", phase, g.ColumnCentre(column), g.MiddleY() + dy);
    }
    bool GlowShown() { return board().Aiming().collumnGlow->activeSelf(); }
};

TEST_F(AimingTouchTest, ATapShorterThanTenFramesSendsTheBlockWithoutTheGlow) {
    Run("start classic\nclear-board\nhand 3\nidle");
    // One frame after the press and seven after the move make eight; the release adds a ninth,
    // still short of ten.
    Run(Touch("down", 4) + "frames 1\n" + Touch("move", 4) + "frames 7");
    EXPECT_FALSE(GlowShown());
    Run(Touch("up", 4) + "frames 1");
    EXPECT_FALSE(GlowShown());
    auto d = Run("idle\ndump").back();
    EXPECT_EQ(CellId(d, 4, 6), 3);
}

TEST_F(AimingTouchTest, TheGlowFollowsADragFromItsTenthFrame) {
    Run("start classic\nclear-board\nhand 3\nidle");
    Run(Touch("down", 1) + "frames 1");
    // The press used up frame 1, so the loop covers frames 2 to 9 and the first move after it is
    // the tenth.
    for (int frame = 2; frame <= 9; ++frame) {
        Run(Touch("move", 1) + "frames 1");
        EXPECT_FALSE(GlowShown()) << frame;
    }
    Run(Touch("move", 1) + "frames 1\n" + Touch("move", 3) + "frames 1");
    ASSERT_TRUE(GlowShown());
    EXPECT_NEAR(board().Aiming().collumnGlow->position().x, board().listSpawnPoss[3].x, 1e-5f);
    EXPECT_NEAR(board().BlockListener()->node()->position().x, board().listSpawnPoss[3].x, 1e-5f);
}

TEST_F(AimingTouchTest, LiftingTheFingerOutsideTheBoardKeepsTheBlockInHand) {
    Run("start classic\nclear-board\nhand 3\nidle");
    Run(Touch("down", 1) + "frames 1");
    for (int i = 0; i < 12; ++i) Run(Touch("move", 1) + "frames 1");
    ASSERT_TRUE(GlowShown());
    Run(Touch("move", 1, 6) + "frames 1\n" + Touch("up", 1, 6) + "frames 1");
    EXPECT_FALSE(GlowShown());
    auto d = Run("idle\ndump").back();
    EXPECT_EQ(d["hand"]["id"], 3);
    // On a cleared board a sent block would come to rest in row 6 of its column, so five empty
    // cells there rule out a shot into any column.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(CellId(d, x, 6), -1);
}

TEST_F(AimingTouchTest, LosingFocusMidDragCancelsTheAimAndSendsNothing) {
    Run("start classic\nclear-board\nhand 3\nidle");
    Run(Touch("down", 1) + "frames 1");
    for (int i = 0; i < 12; ++i) Run(Touch("move", 1) + "frames 1");
    ASSERT_TRUE(GlowShown());
    engine().NotifyApplicationFocus(false);
    Run("frames 1");
    EXPECT_FALSE(GlowShown());
    EXPECT_FALSE(board().Aiming().isDragging);
    Run(Touch("up", 1) + "frames 1");  // the release arrives after focus came back
    auto d = Run("idle\ndump").back();
    EXPECT_EQ(d["hand"]["id"], 3);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(CellId(d, x, 6), -1);
}

TEST_F(AimingTest, OnlyALandingWithoutAnEqualNeighbourVibrates) {
    int vibrations = 0;
    game().onVibrate = [&](int ms) {
        EXPECT_EQ(ms, 4);
        ++vibrations;
    };
    Run("start classic\nclear-board\nhand 3\nshoot 0\nidle");
    EXPECT_EQ(vibrations, 1);
    vibrations = 0;
    // The worked example: a landing next to its equal, then two pulses.
    Run("clear-board\nplace 2 6 2\nplace 2 5 1\nhand 1\nshoot 2\nidle");
    // The 4 joins the 4 above into an 8, which joins the 8 above that: two merges, two pulses.
    EXPECT_EQ(vibrations, 2);
}

TEST_F(AimingTest, BlocksComeFromThePoolAndGoBackToIt) {
    auto& pool = engine().Single<engine::ObjectPool>();
    Run("start classic\nidle");
    for (int shot = 0; shot < 120; ++shot) {
        if (Dump()["state"] != "IS_PLAYING") Run("start classic\nidle");
        // The columns run 0, 3, 1, 4, 2 and repeat, so the shots are spread over the whole board.
        Run(fmt::format("shoot {}\nidle", shot * 3 % 5));
        // Active plus idle is the number of blocks in existence; blocks that were not given back
        // would push it past 5 * 7 + 2 = 37.
        size_t made = pool.activeCount(Vexbrook::BoardManager::PrefabBlock) +
                      pool.idleCount(Vexbrook::BoardManager::PrefabBlock);
        ASSERT_LE(made, 5u * 7u + 2u) << "shot " << shot;
    }
}

}  // namespace
