#include <fmt/format.h>
#include <gtest/gtest.h>
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "support/game/PlayingSceneFixture.h"

namespace {
using testing_support::PlayingSceneTest;

// A full board in which no two neighbours are equal (ids 6 to 10), with one free cell at (2, 0).
std::string FullBoardButOne() {
    std::string lines = "clear-board\n";
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 7; ++y)
            if (x != 2 || y != 0) lines += fmt::format("place {} {} {}\n", x, y, 6 + (x + 2 * y) % 5);
    return lines;
}

class GameOverTest : public PlayingSceneTest {
protected:
    nlohmann::json FillTheLastCell(int handId) {
        Run(FullBoardButOne() + fmt::format("hand {}\nidle", handId));
        return Run("shoot 2\nidle\ndump").back();
    }
};

TEST_F(GameOverTest, AShotThatMergedNothingIntoTheLastCellOffersTheReviveOnce) {
    Run("start classic");
    // Blocks in hand are drawn from 0 to 5, so none that follows can merge into an 8 (id 8).
    auto d = FillTheLastCell(8);
    EXPECT_EQ(d["state"], "IS_GAME_OVER");
    EXPECT_EQ(d["popupsAsked"], nlohmann::json::array({"REVIVE"}));
    EXPECT_EQ(d["life"], 0);

    board().Revive();
    d = Run("idle\ndump").back();
    EXPECT_EQ(d["state"], "IS_PLAYING");
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 3; ++y) EXPECT_EQ(CellId(d, x, y), -1) << x << "," << y;
        for (int y = 3; y < 7; ++y) EXPECT_EQ(CellId(d, x, y), 6 + (x + 2 * y) % 5) << x << "," << y;
    }

    // No life left: the second time the game-over popup opens at once.
    game().CloseAllPopups();
    d = FillTheLastCell(8);
    EXPECT_EQ(d["popupsAsked"], nlohmann::json::array({"GAME_OVER"}));
}

TEST_F(GameOverTest, AShotThatMergesIsNotFollowedByTheTest) {
    Run("start classic");
    auto d = FillTheLastCell(7);  // equal to its left neighbour (1, 0)
    EXPECT_EQ(d["state"], "IS_PAUSING") << "held by the block-mark popup of the 512 it made, not ended";
    for (const auto& key : d["popupsAsked"]) EXPECT_NE(key, "REVIVE");
}

TEST_F(GameOverTest, AnEqualLowestBlockInHandKeepsTheRunGoing) {
    Run("start classic");
    Run(FullBoardButOne() + "hand 0\nidle");
    board().Aiming().RemoveDragging();
    // The block spawned after the last shot equals the lowest block of column 3.
    Run("next 9\nshoot 2\nidle");
    auto d = Dump();
    EXPECT_EQ(d["hand"]["id"], 9);
    EXPECT_EQ(d["state"], "IS_PLAYING");
}

TEST_F(GameOverTest, ANewRecordIsStoredAndAnEqualScoreIsNot) {
    Run("start classic");
    game().SetGameStatus(Vexbrook::GameState::IS_GAME_OVER);
    game().HeaderManager()->AddScore(500);
    game().OpenPopupGameOver();
    EXPECT_EQ(game().ClassicBestScore(), 500);
    EXPECT_EQ(Dump()["popupsAsked"].back(), "NEW_RECORD");

    Run("start classic");
    game().HeaderManager()->AddScore(500);
    game().OpenPopupGameOver();
    EXPECT_EQ(Dump()["popupsAsked"].back(), "GAME_OVER");
}

}  // namespace
