/*
 * Checks the speed mode, where the board sinks a little each frame and pushes owed by shots lift
 * it again. Offsets are read from dumps and compared over counted frames, down to the loss at the
 * line.
 */
#include <gtest/gtest.h>
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "support/game/PlayingSceneFixture.h"

namespace {
using SpeedModeTest = testing_support::PlayingSceneTest;

float Offset(const nlohmann::json& d) {
    return d["blocksAreaOffset"].get<float>();
}

TEST_F(SpeedModeTest, SinksSevenHundredthsInAHundredFramesAndPushesBackUp) {
    Run("start speed\nclear-board\nplace 2 6 3");
    float start = Offset(Dump());
    Run("frames 100");
    EXPECT_NEAR(Offset(Dump()) - start, -0.07f, 1e-4f);
    // Three frames use up the three pushes and lift the board by 0.027, or 0.009 a frame.
    board().moveUpCount = 3;  // what a shot that merges nothing owes
    Run("frames 3");
    EXPECT_NEAR(Offset(Dump()) - start, -0.07f + 0.027f, 1e-4f);
    EXPECT_EQ(board().MoveUpCount(), 0);
}

TEST_F(SpeedModeTest, PushesNeverLiftTheBoardAboveItsRest) {
    // Five frames sink the board by only about 0.0035, so the pushes of two merges would carry it
    // past its rest without a limit.
    Run("start speed\nclear-board\nplace 2 6 2\nplace 2 5 1\nhand 1\nframes 5\nshoot 2");
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        ASSERT_LE(Offset(Dump()), 1e-6f) << "frame " << i;
    }
}

TEST_F(SpeedModeTest, WarnsLightThenStrongThenIsLostAtTheLine) {
    Run("start speed\nclear-board\nplace 2 6 3\nplace 2 5 4\nplace 2 4 5\nplace 2 3 6\nplace 2 2 7\nidle");
    std::vector<std::string> seen;
    // Only changes of the warning are recorded. The frame limit makes a game that is never lost
    // fail instead of hanging.
    for (int i = 0; i < 5000 && Dump()["state"] == "IS_PLAYING"; ++i) {
        StepFrames(1);
        std::string w = Dump()["warning"];
        if (seen.empty() || seen.back() != w) seen.push_back(w);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "light", "strong", "lose"}));
    Run("frames 61");
    EXPECT_EQ(Dump()["popupsAsked"], nlohmann::json::array({"REVIVE"}));
}

TEST_F(SpeedModeTest, AnEmptyBoardIsLostOnceItsTopRowPassesTheLine) {
    Run("start speed\nclear-board\nidle");
    int frames = 0;
    for (; frames < 20000 && Dump()["state"] == "IS_PLAYING"; ++frames) StepFrames(1);
    EXPECT_EQ(Dump()["state"], "IS_GAME_OVER");
    EXPECT_LE(board().BottomEdgeY(7), board().InsideBotEdge());
}

}  // namespace
