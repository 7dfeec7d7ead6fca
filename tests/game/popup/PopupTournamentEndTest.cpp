// The end of a tournament game and the way back to the lobby, from the lobby's Join on.
#include <gtest/gtest.h>
#include <string>
#include "game/gameplay/HeaderManager.h"
#include "game/tournament/TournamentFixture.h"

namespace {

using Vexbrook::PopupKey;

class PopupTournamentEndTest : public tournament_test::TournamentTest {
protected:
    PopupTournamentEndTest() {
        StartServer();
        LoadLobby();
    }
    // Joins from the lobby, drops a block (which starts the clock), scores and lets time run out.
    void PlayAGame(int score) {
        Run("press btnPlay\nframes 2\nidle");
        ASSERT_EQ(Dump()["scene"], "PlayingScene");
        ASSERT_EQ(Dump()["mode"], "TOURNAMENT");
        Run("shoot 2\nidle");
        game().HeaderManager()->AddScore(score);
        Run("frames 10900\nidle");
    }
};

TEST_F(PopupTournamentEndTest, TheEndShowsTheGamesScoreAndTheLobbyShowsItRecorded) {
    PlayAGame(1500);
    EXPECT_EQ(Dump()["popupShown"], "TOURNAMENT_END");
    const int score = game().HeaderManager()->Score();
    EXPECT_GE(score, 1500);
    EXPECT_EQ(TextOf(PopupNode(PopupKey::TOURNAMENT_END), "txtScore"), std::to_string(score));

    Run("press btnOK\nframes 2\nidle");
    EXPECT_EQ(Dump()["scene"], "TournamentScene");
    EXPECT_EQ(data().TournamentScores()[0], score);
    EXPECT_EQ(Lobby()["scores"], nlohmann::json({std::to_string(score), "--", "--"}));
    EXPECT_EQ(Lobby()["play"], "join");
}

}  // namespace
