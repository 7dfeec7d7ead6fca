/*
 * Runs the tournament part of DataManager against a fake score server: registering the player,
 * collecting three round scores and posting their total. A submitted score first makes sure that
 * the player is registered, then is stored under the end time of the current tournament window.
 * The third score leads to a post and, if a lobby is set, to a request for the rankings. Answers
 * arrive over later frames, so the tests step until a flag or a count changes.
 */
#include "DataFixture.h"
#include "FakeScoreServer.h"
#include "engine/core/Node.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataModel.h"

using Vexbrook::DataManager;

namespace {

// Acts as its own host component. It counts the answers and notes whether the last one carried
// data, since an empty optional also counts as an answer.
class Lobby : public engine::Component, public Vexbrook::ITournamentLobby {
public:
    engine::Component* LobbyHost() override { return this; }
    void FillAllData(std::optional<Vexbrook::AllRankData> allData) override {
        ++filled;
        answered = allData.has_value();
    }
    int filled = 0;
    bool answered = false;
};

class TournamentScoresTest : public data_test::DataTest {
protected:
    TournamentScoresTest() {
        settings().Set("score_server", server.base());
        host = root()->CreateChild("host")->AddComponent<engine::Component>();
    }
    ~TournamentScoresTest() override {
        // The client first: its kept-alive connections would hold the server's threads.
        engine_.reset();
    }
    DataManager& data() { return DataManager::Instance(); }
    // The posting flag must be up as soon as the score is added; the helper then steps until it
    // drops. The total of a third round is still on its way at that point, so tests wait for it
    // separately.
    void Submit(int score) {
        data().AddTournamentScore(score);
        EXPECT_TRUE(data().IsPostingScore());
        ASSERT_TRUE(StepUntil([&] { return !data().IsPostingScore(); }));
    }

    // As a member of the derived class it is destroyed before the members of the base class, so
    // the destructor body has to end the engine first.
    data_test::FakeScoreServer server;
    engine::Component* host = nullptr;
};

TEST_F(TournamentScoresTest, AnUnregisteredPlayerIsRegisteredBeforeTheActionRuns) {
    int ran = 0;
    data().CheckLoggedIn(host, [&] { ++ran; });
    ASSERT_TRUE(StepUntil([&] { return ran == 1; }));
    EXPECT_EQ(data().Uid(), 77);
    EXPECT_EQ(data().Uname(), "Player");
    ASSERT_EQ(server.posts().size(), 1u);
    // A uid of -1 stands for a player who is not registered yet; the server answers with 77.
    EXPECT_EQ(server.posts()[0]["uid"], -1);
    EXPECT_EQ(server.posts()[0]["uname"], "Player");
    EXPECT_EQ(prefs().GetString(Vexbrook::GameDataModel::KEY_USER_INFO), R"({"Id":77,"Name":"Player"})");

    data().CheckLoggedIn(host, [&] { ++ran; });  // registered: at once, no post
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(server.posts().size(), 1u);
}

TEST_F(TournamentScoresTest, AFailedRegistrationStillRunsTheAction) {
    settings().Set("score_server", "");
    bool ran = false;
    data().CheckLoggedIn(host, [&] { ran = true; });
    ASSERT_TRUE(StepUntil([&] { return ran; }));
    // The uid is still -1, so an action run by CheckLoggedIn cannot take a registered player for
    // granted.
    EXPECT_EQ(data().Uid(), -1);
}

TEST_F(TournamentScoresTest, ThreeRoundsFillUpAndTheTotalIsPosted) {
    Lobby* lobby = root()->CreateChild("lobby")->AddComponent<Lobby>();
    data().SetTournamentLobby(lobby);
    // Start and end of the window, 86400 seconds or one day apart. The end is what gets stored
    // with the scores.
    server.SetWindow(1'710'000'000, 1'710'086'400);
    Submit(120);
    // -1 marks a round that has not been played.
    EXPECT_EQ(data().TournamentScores(), (std::vector<int>{120, -1, -1}));
    EXPECT_EQ(data().TournamentScoresLastEndTime(), 1'710'086'400);
    Submit(80);
    EXPECT_EQ(server.posts().size(), 1u);  // the registration only
    Submit(300);
    EXPECT_EQ(data().TournamentScores(), (std::vector<int>{120, 80, 300}));
    ASSERT_TRUE(StepUntil([&] { return lobby->filled == 1; }));
    EXPECT_TRUE(lobby->answered);
    ASSERT_EQ(server.posts().size(), 2u);
    EXPECT_EQ(server.posts()[1]["uid"], 77);
    // The sum of the three rounds: 120 + 80 + 300 = 500.
    EXPECT_EQ(server.posts()[1]["tournament_score"], 500);
    EXPECT_EQ(server.rankings(), 1);

    Submit(999);  // a fourth game of the same tournament is dropped
    EXPECT_EQ(data().TournamentScores(), (std::vector<int>{120, 80, 300}));
    Restart();
    EXPECT_EQ(data().TournamentScores(), (std::vector<int>{120, 80, 300}));
    EXPECT_EQ(data().TournamentScoresLastEndTime(), 1'710'086'400);
}

TEST_F(TournamentScoresTest, ANewerTournamentStartsAgainAtRoundOne) {
    // Two rounds are stored under an end time of 1710000000, and the restart makes the game load
    // them. The window below ends later, so 45 goes into round one and not into the free third
    // place.
    Vexbrook::GameDataModel::SaveTournamentScoresData({1'710'000'000, {120, 80, -1}});
    Restart();
    // The address is given again for the new run, before the first request.
    settings().Set("score_server", server.base());
    server.SetWindow(1'710'050'000, 1'710'136'400);
    Submit(45);
    EXPECT_EQ(data().TournamentScores(), (std::vector<int>{45, -1, -1}));
    EXPECT_EQ(data().TournamentScoresLastEndTime(), 1'710'136'400);
}

TEST_F(TournamentScoresTest, WithoutATournamentWindowTheScoreIsNotKept) {
    // Two ways to have no window: the request fails, or it answers with -1 for both times. Neither
    // may leave a score in memory or in the prefs.
    server.FailWindow();
    Submit(45);
    server.SetWindow(-1, -1);  // no tournament scheduled
    Submit(45);
    EXPECT_EQ(data().TournamentScores(), (std::vector<int>{-1, -1, -1}));
    EXPECT_FALSE(prefs().HasKey(Vexbrook::GameDataModel::KEY_TOURNAMENT_SCORES));
}

TEST_F(TournamentScoresTest, TheTotalIsPostedEvenWithoutALobby) {
    server.SetWindow(1'710'000'000, 1'710'086'400);
    for (int score : {1, 2, 3}) Submit(score);
    ASSERT_TRUE(StepUntil([&] { return server.posts().size() == 2; }));
    EXPECT_EQ(server.posts()[1]["tournament_score"], 6);
    // Gives a request for the rankings ten frames to turn up; with no lobby to show them, none
    // may.
    StepFrames(10);
    EXPECT_EQ(server.rankings(), 0);
}

}  // namespace
