/*
 * Checks the header of the playing scene: the score that counts up, the best score that follows
 * it, and the tournament clock. Scripts passed to Run bring the game into a state, StepFrames
 * moves time on by exact frames, and the widget texts and header getters are then read back. Since
 * counting is tied to frames, the order of AddScore, StepFrames and the checks decides which
 * numbers are right.
 */
#include <gtest/gtest.h>
#include "game/data/DataManager.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/gameplay/HudFixture.h"

namespace {
using Vexbrook::GameState;
using Vexbrook::HeaderManager;

class HeaderManagerTest : public testing_support::HudTest {
protected:
    HeaderManager& header() { return *game().HeaderManager(); }
};

TEST_F(HeaderManagerTest, ScoreCountsUpOverThirtyFramesAndASecondAddRestartsFromTheShownValue) {
    Run("start classic\nclear-board\nidle");
    // A best score of zero is shown as two dashes rather than as a number.
    header().ChangeBestScore(0);
    EXPECT_EQ(TextOf("Normal/txtBestScore"), "--");
    header().AddScore(300);  // the first tenth shows at once
    // The add takes one step and the frames 14 more: 15 steps of 300 / 30 = 10 make 150.
    StepFrames(14);
    EXPECT_EQ(TextOf("Normal/txtScore"), "150");
    EXPECT_EQ(TextOf("Normal/txtBestScore"), "150") << "the best text follows a score that beats it";
    header().AddScore(300);
    // (600 - 150) / 30 a frame from 150 on: 30 more steps, not 15.
    StepFrames(14);
    EXPECT_EQ(TextOf("Normal/txtScore"), "375");
    // That is 29 steps since the second add: 150 + 29 * 15 = 585, one step short of the target.
    StepFrames(14);
    EXPECT_EQ(TextOf("Normal/txtScore"), "585");
    StepFrames(1);
    EXPECT_EQ(TextOf("Normal/txtScore"), "600");
    EXPECT_EQ(header().ShownScore(), 600.f);
}

TEST_F(HeaderManagerTest, StopAddScoreSettlesAtOnce) {
    Run("start classic\nclear-board\nidle");
    header().ChangeBestScore(100);
    header().AddScore(300);
    StepFrames(2);
    // Three steps would show only 30 by now. Stopping jumps to the full 300, and the best text
    // goes along because 300 beats 100.
    header().StopAddScore();
    EXPECT_EQ(TextOf("Normal/txtScore"), "300");
    EXPECT_EQ(TextOf("Normal/txtBestScore"), "300");
}

TEST_F(HeaderManagerTest, FormatsMinutesAndSecondsWithTwoDigits) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (Case c : {Case{180, "03 : 00"}, Case{59.9f, "00 : 59"}, Case{61, "01 : 01"}, Case{0, "00 : 00"},
                   Case{-3, "00 : 00"}})
        EXPECT_EQ(HeaderManager::FormatTimeSpan(c.seconds), c.text) << c.seconds;
}

TEST_F(HeaderManagerTest, TournamentPanelShowsTheFullTimeUntilTheFirstDrop) {
    Run("start tournament\nidle");
    EXPECT_FALSE(Shown("PanelHeader/Normal"));
    EXPECT_TRUE(Shown("PanelHeader/Tournament"));
    EXPECT_EQ(TextOf("Tournament/txtTime"), "03 : 00");
    StepFrames(120);
    EXPECT_FALSE(header().TourClockRunning());
    EXPECT_EQ(header().TourTime(), 180.f);
    Run("start classic\nidle");
    EXPECT_TRUE(Shown("PanelHeader/Normal"));
    EXPECT_FALSE(Shown("PanelHeader/Tournament"));
}

TEST_F(HeaderManagerTest, TournamentClockPausesWithThePopupAndRunsFromTheFirstDrop) {
    Run("start tournament\nidle\nshoot 2\nframes 1");
    EXPECT_TRUE(header().TourClockRunning());
    StepFrames(60);
    float afterASecond = header().TourTime();
    EXPECT_NEAR(afterASecond, 179.f, 0.05f);
    game().SetGameStatus(GameState::IS_PAUSING);
    StepFrames(120);
    EXPECT_EQ(header().TourTime(), afterASecond);
    game().SetGameStatus(GameState::IS_PLAYING);
    StepFrames(60);
    EXPECT_NEAR(header().TourTime(), 178.f, 0.05f);
    // The time left is a little under 178 seconds, so cutting the fraction leaves 177, which is 2
    // * 60 + 57.
    EXPECT_EQ(TextOf("Tournament/txtTime"), "02 : 57") << "seconds are truncated";
}

TEST_F(HeaderManagerTest, TimeUpDuringAChainEndsTheGameOnlyOnceTheBoardHasSettled) {
    Run("start tournament\nidle\nshoot 2\nidle");
    game().BoardManager()->SetIsDroppingBlocks(true);  // a chain still resolving
    // One second more than the 180 on the clock, so time runs out while the dropping flag still
    // holds the end back.
    StepFrames(181 * 60);
    EXPECT_EQ(TextOf("Tournament/txtTime"), "00 : 00");
    EXPECT_EQ(game().GameStatus(), GameState::IS_PLAYING);
    game().BoardManager()->SetIsDroppingBlocks(false);
    StepFrames(2);
    EXPECT_EQ(game().GameStatus(), GameState::IS_GAME_OVER);
    EXPECT_EQ(Dump()["popupsAsked"].back(), "TOURNAMENT_END");
}

}  // namespace
