/*
 * Checks the popup for a run that beats the best score: when it replaces the game over popup, how
 * its number counts up, and what its exits leave behind. The fixture ends a run with a given score
 * and best, and the tests then read the popup on show, the stored best and the confetti. The
 * confetti goes away later than the run itself, so it is checked after the popup has closed.
 */
#include "RunPopupFixture.h"
#include "game/data/GameDataModel.h"
#include "game/popup/ScoreTexts.h"

namespace run_popup_test {
namespace {

class PopupNewRecordTest : public RunPopupTest {
protected:
    engine::Node* Confetti() {
        // Searched from the active scene's root on each call, so no node is kept from one check to
        // the next.
        return engine::FindDescendant(engine().scenes().active()->root(), "EffectConfetti");
    }
};

TEST_F(PopupNewRecordTest, OnlyAScoreAboveTheBestIsARecord) {
    const struct {
        int score, best;
        PopupKey shown;
        int storedBest;
    } cases[] = {
        {501, 500, PopupKey::NEW_RECORD, 501},
        {500, 500, PopupKey::GAME_OVER, 0},   // equal is no record: nothing stored
        {120, 0, PopupKey::NEW_RECORD, 120},  // the first run beats no best at all
    };
    for (const auto& c : cases) {
        // Zeroed for each case: the 501 stored by the first one would otherwise hide whether the
        // equal score of the second wrote anything.
        Vexbrook::GameDataModel::SaveClassicBestScore(0);
        EndTheRun(c.score, c.best);
        EXPECT_EQ(Shown(), c.shown) << c.score << " vs " << c.best;
        EXPECT_EQ(Vexbrook::GameDataModel::LoadClassicBestScore(), c.storedBest)
            << c.score << " vs " << c.best;
        EXPECT_EQ(Confetti()->activeSelf(), c.shown == PopupKey::NEW_RECORD) << c.score << " vs " << c.best;
        game().CloseAllPopups();
    }
}

TEST_F(PopupNewRecordTest, TheRecordCountsUpToTheNewBest) {
    EndTheRun(2048, 1000);
    // Read before any counting frames are stepped, so the number is still on its way up.
    EXPECT_LT(std::stoi(TextOf(PopupKey::NEW_RECORD, "txtBestScore")), 2048);
    StepFrames(int(Vexbrook::ScoreTexts::COUNT_UP_SECONDS * 60) + 30);
    EXPECT_EQ(TextOf(PopupKey::NEW_RECORD, "txtBestScore"), "2048");
}

TEST_F(PopupNewRecordTest, EveryWayOutEndsTheRunAndPutsTheConfettiAway) {
    const struct {
        const char* button;
        // Closing leads to no other popup, so its queue is empty.
        Keys next;
    } cases[] = {{"btnReplay", {PopupKey::BOOST_ITEMS}}, {"btnHome", {PopupKey::HOME}}, {"btnClose", {}}};
    for (const auto& c : cases) {
        EndTheRun(900, 100);
        ASSERT_EQ(Shown(), PopupKey::NEW_RECORD) << c.button;
        Run(std::string("press ") + c.button);
        // Queue, status and board are read before "idle", since the run must end with the press
        // itself.
        EXPECT_EQ(Queue(), c.next) << c.button;
        EXPECT_EQ(State(), GameState::IS_NOT_PLAYING) << c.button;
        EXPECT_EQ(BlockCount(), 0) << c.button;
        Run("idle");
        EXPECT_FALSE(Confetti()->activeSelf()) << c.button << ": put away once the popup has gone";
        EXPECT_EQ(State(), GameState::IS_NOT_PLAYING) << c.button << ": no run in progress";
        // Unlike replay from the game over popup, which sets "Restart", btnReplay leaves this
        // field empty here.
        EXPECT_EQ(game().LevelWay, "") << c.button << ": the next run counts as a new one";
        game().CloseAllPopups();
    }
}

}  // namespace
}  // namespace run_popup_test
