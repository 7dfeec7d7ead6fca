// The ticket for three more tournament games.
#include <gtest/gtest.h>
#include <vector>
#include "game/tournament/TournamentFixture.h"

namespace {

using Vexbrook::PopupKey;

// Three games played in today's tournament, the lobby showing Play again.
class PopupGetTicketTest : public tournament_test::TournamentTest {
protected:
    // The games are recorded before the lobby loads, so it comes up with a full entry and btnPlay
    // leads to the ticket popup instead of another game.
    PopupGetTicketTest() {
        StartServer();
        StartStore();
        for (int score : {300, 200, 100}) RecordGame(score);
        LoadLobby();
        Run("press btnPlay\nidle");
    }
    // Three slots, where -1 stands for a game not yet played; three of them mean a cleared entry.
    const std::vector<int>& Scores() { return data().TournamentScores(); }
};

TEST_F(PopupGetTicketTest, PlayAgainOffersATicketAtTheStoresPrice) {
    EXPECT_EQ(Dump()["popupShown"], "GET_TICKET");
    // The amount is up to the store, so only the presence of a price is checked. The second line
    // rules out the "<missing>" placeholder, which would pass as a non-empty text.
    EXPECT_FALSE(TextOf(PopupNode(PopupKey::GET_TICKET), "txtPrice").empty());
    EXPECT_NE(TextOf(PopupNode(PopupKey::GET_TICKET), "txtPrice"), "<missing>");
}

TEST_F(PopupGetTicketTest, AVideoWatchedToTheEndClearsTheEntryAndOneCutShortDoesNot) {
    // The press only starts the video; the entry stays until the reward is earned below.
    Run("press btnWatchAds\nidle");
    EXPECT_EQ(Dump()["popupShown"], "GET_TICKET") << "no reward yet";
    EXPECT_EQ(Scores(), (std::vector<int>{300, 200, 100}));

    EarnTheVideo();
    EXPECT_EQ(Scores(), (std::vector<int>{-1, -1, -1}));
    auto shown = Lobby();
    EXPECT_EQ(shown["play"], "join");
    // Unplayed slots show as dashes and add nothing, so the total is 0 and not -3.
    EXPECT_EQ(shown["scores"], nlohmann::json({"--", "--", "--"}));
    EXPECT_EQ(shown["total"], "0");
    EXPECT_EQ(Dump()["popups"], nlohmann::json::array());

    RecordGame(50);
    EXPECT_EQ(Scores(), (std::vector<int>{50, -1, -1})) << "a game counts again";
}

TEST_F(PopupGetTicketTest, ABoughtTicketClearsTheEntry) {
    // The store's answer is a step of its own: after btnBuy the purchase stays pending until
    // "purchase buy" settles it.
    Run("press btnBuy\nidle\npurchase buy\nidle");
    EXPECT_EQ(Scores(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Lobby()["play"], "join");
    EXPECT_EQ(Dump()["popups"], nlohmann::json::array());
}

TEST_F(PopupGetTicketTest, ACancelledPurchaseLeavesTheEntry) {
    Run("press btnBuy\nidle\npurchase cancel\nidle");
    EXPECT_EQ(Scores(), (std::vector<int>{300, 200, 100}));
    EXPECT_EQ(Lobby()["play"], "playAgain");
}

TEST_F(PopupGetTicketTest, ATicketPaidAfterTheLobbyHasGoneStillClearsTheEntry) {
    Run("press btnBuy\nidle");
    // The scene changes while the purchase is still pending, so the payment arrives with the lobby
    // and its popup gone and has to clear the stored scores without them.
    engine().scenes().LoadScene("PlayingScene");
    Run("frames 2\nidle\npurchase buy\nidle");
    EXPECT_EQ(Dump()["scene"], "PlayingScene");
    EXPECT_EQ(Scores(), (std::vector<int>{-1, -1, -1}));
}

}  // namespace
