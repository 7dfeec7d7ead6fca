// The tournament lobby against a real score server whose clock the test sets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include "engine/math/ColorHex.h"
#include "engine/ui/InfiniteList.h"
#include "game/tournament/TournamentFixture.h"

namespace tournament_test {
namespace {

using testing::AnyOf;
using Vexbrook::PopupKey;
using Vexbrook::TournamentManager;

using TournamentLobbyTest = TournamentTest;

// A visit with nothing stored beforehand. The server's clock starts eleven hours before the
// window's end, and a second is allowed for the countdown running while the lobby loads.
TEST_F(TournamentLobbyTest, AFirstVisitShowsTheWindowAnEmptyRankingAndAFreshEntry) {
    StartServer();
    LoadLobby();
    const auto shown = Lobby();
    EXPECT_THAT(shown["time"], AnyOf("11 : 00 : 00", "10 : 59 : 59")) << "the window ends at midnight";
    EXPECT_EQ(shown["play"], "join");
    EXPECT_TRUE(shown["playInteractable"]);
    EXPECT_EQ(shown["scores"], nlohmann::json({"--", "--", "--"}));
    EXPECT_EQ(shown["total"], "0");
    EXPECT_EQ(shown["position"], "--");
    EXPECT_EQ(shown["topScore"], "--");
    EXPECT_EQ(shown["name"], "Player");
    EXPECT_TRUE(shown["invite"]);
    EXPECT_FALSE(shown["loading"]);
    EXPECT_GE(data().Uid(), 0) << "the visit registered the player";
    // The end time is stored on this first visit, and it is what a later visit compares against to
    // find a finished window to settle.
    EXPECT_EQ(data().TournamentEndTime(), kWednesday) << "nothing earlier is ever settled";
    EXPECT_EQ(data().TournamentScoresLastEndTime(), kWednesday);
    // TournamentTime is a whole day here although the label shows about eleven hours, so it must
    // not be read as the time left.
    EXPECT_EQ(std::chrono::seconds(kDay), lobby().TournamentTime());
}

// Follows one entry from its first game to its place in the ranking. The total is 1200 + 300 + 500
// = 2000, and it reaches the server with the third game.
TEST_F(TournamentLobbyTest, ThreeGamesPostTheirTotalAndTheRankingShowsIt) {
    StartServer();
    LoadLobby();
    RecordGame(1200);
    // Loading the scene again makes the lobby build its labels from stored scores and a new
    // answer, not from what it was already showing.
    auto lobbyAfter = [this] {
        LoadLobby();
        return Lobby();
    };
    auto one = lobbyAfter();
    EXPECT_EQ(one["scores"], nlohmann::json({"1200", "--", "--"}));
    EXPECT_EQ(one["total"], "1200");
    EXPECT_EQ(one["play"], "join");
    EXPECT_EQ(one["rows"], 0) << "no total is posted before the third game";

    RecordGame(300);
    // The third game ends while the lobby is open: the posted total refreshes its ranking.
    RecordGame(500);
    // Read without a reload, so the row can come only from the refresh that the posted total sets
    // off.
    auto open = Lobby();
    EXPECT_EQ(open["rows"], 1);
    EXPECT_EQ(open["position"], "1st");
    EXPECT_EQ(open["topScore"], "2000");
    EXPECT_FALSE(open["invite"]);

    auto three = lobbyAfter();
    EXPECT_EQ(three["scores"], nlohmann::json({"1200", "300", "500"}));
    EXPECT_EQ(three["total"], "2000");
    EXPECT_EQ(three["play"], "playAgain");
    // Rows count from 0 while positions count from 1, so row 0 carries the text 1st. A row can be
    // null, hence the assertion before its texts are read.
    engine::Node* row = Find<engine::InfiniteList>(SceneRoot(), "ScrollView")->RowAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextOf(row, "txtPosition"), "1st");
    EXPECT_EQ(TextOf(row, "txtName"), "Player");
    EXPECT_EQ(TextOf(row, "txtScore"), "2000");
    EXPECT_EQ(TextOf(row, "txtCoin"), "3000");
    EXPECT_EQ(TextOf(row, "txtTrophy"), "100");

    // All three places are filled by now, so 999 must be dropped and not replace or follow an
    // earlier score.
    RecordGame(999);
    EXPECT_EQ(data().TournamentScores(), (std::vector<int>{1200, 300, 500}))
        << "a fourth game needs a ticket";
}

// One game is recorded before the lobby opens, which gives both looks at once: game 1 is played,
// games 2 and 3 are not.
TEST_F(TournamentLobbyTest, PlayedAndUnplayedGamesShowInTheirColours) {
    StartServer();
    RecordGame(1200);
    LoadLobby();
    const engine::Color teal = engine::ColorHexOr(TournamentManager::HEXA_COLOR_ROUND, {});
    const engine::Color black = engine::ColorHexOr(TournamentManager::HEXA_COLOR_NOT_PLAY, {});
    // A played game has a teal label and a white score. An unplayed one is black in both and shows
    // dashes in place of a number.
    const struct {
        int game;
        engine::Color label, score;
        const char* text;
    } games[] = {{1, teal, engine::Color::White(), "1200"}, {2, black, black, "--"}, {3, black, black, "--"}};
    for (const auto& g : games) {
        auto* label = Find<engine::Text>(SceneRoot(), "txtRound" + std::to_string(g.game));
        auto* score = Find<engine::Text>(SceneRoot(), "txtScore" + std::to_string(g.game));
        EXPECT_EQ(label->color(), g.label) << g.game;
        EXPECT_EQ(score->color(), g.score) << g.game;
        EXPECT_EQ(score->text, g.text) << g.game;
    }
    EXPECT_EQ(Lobby()["total"], "1200");
}

TEST_F(TournamentLobbyTest, TheCountdownShowsHoursMinutesSecondsAndReloadsAtZero) {
    StartServer();
    // 3725 seconds are 3600 + 120 + 5, which must read as one hour, two minutes and five seconds,
    // each with two digits.
    SetServerTime(kWednesday - 3725);
    // The scene is loaded directly and stepped frame by frame, because the exact first value would
    // be lost if the lobby ran on until idle.
    engine().scenes().LoadScene(TournamentManager::SCENE_NAME);
    // The first frame with the window, before the countdown has taken a frame off.
    ASSERT_TRUE(StepUntil([] {
        // The instance can still be null while the scene loads, so it is tested before its time is
        // read.
        auto* lobby = TournamentManager::Instance();
        return lobby && lobby->TournamentTime().count() > 0;
    }));
    EXPECT_EQ(Lobby()["time"], "01 : 02 : 05");
    // Thirty frames are half a second. That leaves 3724.5 seconds, and the dropped fraction
    // already turns 05 into 04.
    Run("frames 30");
    EXPECT_EQ(Lobby()["time"], "01 : 02 : 04");

    // At zero the lobby asks again, and by then the server has the next window.
    SetServerTime(kWednesday - 2);
    LoadLobby();
    // The clock moves past midnight while the lobby still counts down its last two seconds. Moving
    // it before the load would hand out the new window at once and test no reload.
    SetServerTime(kWednesday + 10);
    // 130 frames are a little over two seconds, enough to reach zero. The new window then has
    // 86400 - 10 seconds left, which is 23 : 59 : 50.
    Run("frames 130\nidle");
    EXPECT_THAT(Lobby()["time"], AnyOf("23 : 59 : 50", "23 : 59 : 49"));
    EXPECT_TRUE(Lobby()["playInteractable"]);
}

TEST_F(TournamentLobbyTest, AClosedWindowShowsZerosAndIsAskedAgainUntilTheNextOneOpens) {
    // The length is set before the server starts. With the clock at 13:00, a window of twelve
    // hours has been closed for an hour.
    tournamentHours_ = 12;  // Tuesday's window closed at noon
    StartServer();
    LoadLobby();
    EXPECT_EQ(Lobby()["time"], "00 : 00 : 00");
    EXPECT_FALSE(Lobby()["playInteractable"]);

    SetServerTime(kWednesday + 10);
    // Waits one poll interval, turned from seconds into frames at 60 a second, with two frames to
    // spare. The scene is not reloaded, so the lobby has to ask by itself. Ten seconds into a
    // window of twelve hours leaves 11 : 59 : 50.
    Run("frames " + std::to_string(int(TournamentManager::CLOSED_WINDOW_POLL * 60) + 2) + "\nidle");
    EXPECT_THAT(Lobby()["time"], AnyOf("11 : 59 : 50", "11 : 59 : 49"));
    EXPECT_TRUE(Lobby()["playInteractable"]);
}

// Fractions are cut, not rounded, so 59.9 stays at 59. Hours do not wrap into days, so 86400 gives
// 24, and a negative span counts as zero.
TEST(TournamentTimeFormat, WholeHoursMinutesAndSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "00 : 00 : 00"},     {59.9, "00 : 00 : 59"},  {3725, "01 : 02 : 05"},
                 {86399, "23 : 59 : 59"}, {86400, "24 : 00 : 00"}, {-4, "00 : 00 : 00"}};
    for (const auto& c : cases) EXPECT_EQ(TournamentManager::FormatTimeSpan(c.seconds), c.text) << c.seconds;
}

// ---------------------------------------------------------------- the previous window's prize

struct Bracket {
    // The number of rivals ranked above the player, who therefore finishes one place lower: 9
    // ahead gives 10th.
    int rivalsAhead;
    const char* position;
    int coin, trophy;
};

// Joins the tournament fixture with a bracket as parameter, so one rollover test runs for several
// ranks.
class TournamentPrizeTest : public TournamentTest, public testing::WithParamInterface<Bracket> {};

// The prize passes through two stages. The rollover visit adds it to the stored data and opens the
// popup, and the claim then brings the lobby's counters up to date.
TEST_P(TournamentPrizeTest, ARolloverPaysThePrizeOfTheRankOnceAndShowsIt) {
    const Bracket& b = GetParam();
    StartServer(Rivals(b.rivalsAhead));
    // A balance above zero shows that the prize is added to the coins and does not replace them.
    data().SetCoin(100);
    // This visit must come before the rollover. It stores the window's end time, and without that
    // the next visit has no earlier result to ask for.
    LoadLobby();
    for (int score : {100, 100, 100}) RecordGame(score);

    // One hour into the next window, so the stored end time has passed and the old window can be
    // settled.
    SetServerTime(kWednesday + 3600);
    LoadLobby();
    EXPECT_EQ(Dump()["popupShown"], "TOURNAMENT_REWARD");
    EXPECT_EQ(data().Coin(), 100 + b.coin);
    EXPECT_EQ(data().Trophy(), b.trophy);
    EXPECT_EQ(data().TournamentEndTime(), kWednesday + kDay);
    engine::Node* reward = PopupNode(PopupKey::TOURNAMENT_REWARD);
    EXPECT_EQ(TextOf(reward, "txtPosition"), b.position);
    EXPECT_EQ(TextOf(reward, "txtCoin"), std::to_string(b.coin));
    EXPECT_EQ(TextOf(reward, "txtTrophy"), std::to_string(b.trophy));
    // The popup also names the three best players, whatever rank the player reached.
    for (auto [place, name] :
         {std::pair{"1stRank", "Rival 1"}, {"2ndRank", "Rival 2"}, {"3rdRank", "Rival 3"}})
        EXPECT_EQ(TextOf(KeshCore::TransformUtils::GetTransformRecursive(reward, place), "txtName"), name);
    EXPECT_EQ(Lobby()["coins"], "100") << "the counters wait for the claim";
    // -1 stands for a game not yet played, which the lobby shows as dashes.
    EXPECT_EQ(data().TournamentScores(), (std::vector<int>{-1, -1, -1})) << "a new window, a new entry";

    Run("press btnClaim\nidle");
    EXPECT_EQ(Lobby()["coins"], std::to_string(100 + b.coin));
    EXPECT_EQ(Lobby()["trophies"], std::to_string(b.trophy));

    // The stored end time now lies ahead, so another visit finds nothing to settle and the coins
    // stay as they are.
    LoadLobby();
    EXPECT_EQ(Dump()["popups"], nlohmann::json::array()) << "paid once";
    EXPECT_EQ(data().Coin(), 100 + b.coin);
}

// The first two ranks lie on either side of a prize boundary, where an error of one would show:
// 10th gets 500 coins, 11th gets 400. The last one covers a rank in the thousands.
INSTANTIATE_TEST_SUITE_P(Brackets, TournamentPrizeTest,
                         testing::Values(Bracket{9, "10th", 500, 50}, Bracket{10, "11th", 400, 40},
                                         Bracket{4999, "5000th", 30, 3}));

// No game means no rank and no prize, but the stored end time must still move on, or later visits
// would keep asking about the old window.
TEST_F(TournamentLobbyTest, APlayerWhoDidNotPlayGetsNothingButTheWindowIsSettled) {
    StartServer(Rivals(3));
    LoadLobby();
    SetServerTime(kWednesday + 3600);
    LoadLobby();
    EXPECT_EQ(Dump()["popups"], nlohmann::json::array());
    EXPECT_EQ(data().Coin(), 0);
    EXPECT_EQ(data().Trophy(), 0);
    EXPECT_EQ(data().TournamentEndTime(), kWednesday + kDay);
}

// Three games alone do not earn a popup. The earlier window is looked up from the end time a lobby
// visit stores, and here there was no such visit.
TEST_F(TournamentLobbyTest, TheFirstVisitEverDoesNotAskForTheEarlierResult) {
    StartServer();
    // Tuesday's games were played without ever opening the lobby.
    for (int score : {100, 200, 300}) RecordGame(score);
    SetServerTime(kWednesday + 3600);
    LoadLobby();
    EXPECT_EQ(Dump()["popups"], nlohmann::json::array());
    EXPECT_EQ(data().Trophy(), 0);
    EXPECT_EQ(data().TournamentEndTime(), kWednesday + kDay);
}

// ---------------------------------------------------------------- the player's name

TEST_F(TournamentLobbyTest, TheNameFieldKeepsToItsRules) {
    StartServer();
    LoadLobby();
    engine::InputField& field = NameField();
    // The rows build on each other, since an edit is compared with the name the row before left
    // behind. The last name has twelve letters: the field shows ten and dots, while the stored
    // name stays whole.
    const struct {
        const char* typed;
        bool sent;
        const char* shown;
        const char* stored;
    } edits[] = {
        {"   ", false, "Player", "Player"},                       // blank: the shown name comes back
        {"Player", false, "Player", "Player"},                    // unchanged
        {"Al!ce_9 B", true, "Alce9 B", "Alce9 B"},                // only letters, digits and spaces pass
        {"Abcdefghijkl", true, "Abcdefghij...", "Abcdefghijkl"},  // long names are cut in the field
    };
    for (const auto& e : edits) {
        EditName(field, e.typed);
        // Checked before the run goes idle, while a request that was sent is still waiting for its
        // answer.
        EXPECT_EQ(Sending(), e.sent) << e.typed;
        EXPECT_EQ(Lobby()["loading"], e.sent) << e.typed;
        Run("idle");
        EXPECT_EQ(field.text(), e.shown) << e.typed;
        EXPECT_EQ(data().Uname(), e.stored) << e.typed;
        EXPECT_FALSE(Lobby()["loading"]) << e.typed;
    }
    Run("press btnRename");
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(field.text(), "Abcdefghijkl") << "renaming starts from the whole name";
}

TEST_F(TournamentLobbyTest, RenamingWaitsForThePlayersOwnRecord) {
    // Without a server the visit cannot register the player, so there is no record to rename.
    StartNoServer();
    LoadLobby();
    // Called directly and not through the button, so the refusal has to come from the method
    // itself.
    lobby().OnRename();
    EXPECT_FALSE(NameField().isFocused());
    EditName(NameField(), "Someone");
    EXPECT_FALSE(Sending());
}

// ---------------------------------------------------------------- a server that is down

TEST_F(TournamentLobbyTest, AServerThatIsDownIsAskedLessAndLessOftenUntilItAnswers) {
    // The load makes the first request. It fails, so one second is already being waited out and
    // the delay after that stands at two.
    StartNoServer();
    LoadLobby();
    auto lobby = Lobby();
    EXPECT_TRUE(lobby["loading"]);
    EXPECT_EQ(lobby["time"], TournamentManager::DEFAULT_TIME);
    EXPECT_FALSE(lobby["playInteractable"]);
    // Each unanswered request doubles the wait before the next one, up to half a minute.
    double wait = 1;
    // Upcoming is the delay after the one now running, so wait trails next by one step: 1 then 2,
    // 2 then 4, up to 16 then 30. The repeated 30 checks that the cap holds.
    for (double next : {2, 4, 8, 16, 30, 30}) {
        EXPECT_EQ(this->lobby().RankingRetry().Upcoming(), next);
        // Stops ten frames short of the wait. The twelve frames below then cross its end, and the
        // request they cause raises the delay again.
        Run("frames " + std::to_string(int(wait * 60) - 10));
        EXPECT_EQ(this->lobby().RankingRetry().Upcoming(), next) << "no request before the wait is over";
        Run("frames 12\nidle");
        wait = next;
    }
    EXPECT_TRUE(Lobby()["loading"]);

    StartServer();
    // The longest wait is 30 seconds, or 1800 frames. One more is enough for the lobby to find the
    // server wherever in the wait it was.
    Run("frames 1801\nidle");
    EXPECT_FALSE(Lobby()["loading"]);
    EXPECT_EQ(this->lobby().RankingRetry().Upcoming(), 1) << "an answer starts the delay afresh";
}

TEST_F(TournamentLobbyTest, LosingFocusReloadsTheLobby) {
    StartServer();
    LoadLobby();
    SetServerTime(kWednesday + 60);
    // The clock moved to a minute past midnight after the load, so the new time can appear only if
    // losing focus really asks the server again.
    lobby().OnApplicationFocus(false);
    EXPECT_TRUE(Lobby()["loading"]);
    Run("idle");
    EXPECT_THAT(Lobby()["time"], AnyOf("23 : 59 : 00", "23 : 58 : 59"));
    EXPECT_FALSE(Lobby()["loading"]);
}

TEST_F(TournamentLobbyTest, TheDriverScrollsARankingRowIntoView) {
    // The player has not played and so takes no row, which leaves exactly the sixty rivals.
    StartServer(Rivals(60));
    LoadLobby();
    auto* list = Find<engine::InfiniteList>(SceneRoot(), "ScrollView");
    ASSERT_EQ(list->count(), 60);
    // The list has no node for a row that is out of view, so a caller must scroll first and check
    // for null. Row 45 is the 46th entry.
    EXPECT_EQ(list->RowAt(45), nullptr);
    Run("scroll ScrollView 45");
    ASSERT_NE(list->RowAt(45), nullptr);
    EXPECT_EQ(TextOf(list->RowAt(45), "txtName"), "Rival 46");
    EXPECT_EQ(TextOf(list->RowAt(45), "txtPosition"), "46th");
}

}  // namespace
}  // namespace tournament_test
