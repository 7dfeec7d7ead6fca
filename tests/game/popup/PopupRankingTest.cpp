// The leaderboard popup against a real score server.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/ui/InfiniteList.h"
#include "game/data/FakeScoreServer.h"
#include "game/data/GameDataModel.h"
#include "game/data/UserInfo.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/PopupRanking.h"
#include "game/tournament/TournamentFixture.h"

namespace {

using Vexbrook::GameMode;
using Vexbrook::PopupKey;

// The uid also fills the second field of both bests and the version, so players with different
// uids differ there too.
server::PlayerRecord Record(int uid, const std::string& name, int classic, int speed = 0) {
    server::PlayerRecord p;
    p.uid = uid;
    p.uname = name;
    p.classic = {classic, uid};
    p.speed = {speed, uid};
    p.version = uid;
    return p;
}

// Sets up the device and the server separately, so that a test can make them disagree about the
// player's best score and watch how the popup settles it.
class PopupRankingTest : public tournament_test::TournamentTest {
protected:
    // The player is uid 1 with these bests on this device; the server knows its own records.
    void Become(const std::string& name, int classicBest, int speedBest,
                const std::vector<server::PlayerRecord>& known) {
        StartServer(known);
        Vexbrook::GameDataModel::SaveUserInfo({1, name});
        Vexbrook::GameDataModel::SaveClassicBestScore(classicBest);
        Vexbrook::GameDataModel::SaveSpeedBestScore(speedBest);
        // Comes last so that the game starts up again with the user and the bests just saved.
        Relaunch();
    }
    void Open() {
        popups().Open(PopupKey::RANKING);
        Run("idle");
    }
    Vexbrook::PopupRanking& ranking() {
        return *popups().GetPopup<Vexbrook::PopupRanking>(PopupKey::RANKING);
    }
    engine::Node* popup() { return PopupNode(PopupKey::RANKING); }
    engine::InfiniteList& list() { return *Find<engine::InfiniteList>(popup(), "ScrollView"); }
    engine::Node* Mine() { return KeshCore::TransformUtils::GetTransformRecursive(popup(), "MyInfo"); }
    // A node that does not exist counts as not shown, so a false result does not prove that the
    // name is right.
    bool Shown(engine::Node* under, const char* name) {
        engine::Node* n = KeshCore::TransformUtils::GetTransformRecursive(under, name);
        return n && n->activeSelf();
    }
    engine::InputField& Field() { return *Find<engine::InputField>(popup(), "InputField"); }
};

TEST_F(PopupRankingTest, RowsShowTheServersBestsWithTheCupForTheFirstAndNamesInFull) {
    // Four players are known but three rows are expected: the player's own best is 0 and gets no
    // row.
    Become(
        "Me", 0, 0,
        {Record(1, "Me", 0), Record(2, "Ann", 9000), Record(3, "Bartholomewz", 8000), Record(4, "Cy", 7000)});
    Open();
    ASSERT_EQ(list().count(), 3);
    // The first row has the cup in place of a number, so its position text is empty. The twelve
    // letters of the third player's name must come through uncut.
    const struct {
        bool cup;
        const char* position;
        const char* name;
        const char* score;
    } rows[] = {{true, "", "Ann", "9000"}, {false, "2", "Bartholomewz", "8000"}, {false, "3", "Cy", "7000"}};
    for (int i = 0; i < 3; ++i) {
        engine::Node* row = list().RowAt(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row, "icCup"), rows[i].cup) << i;
        EXPECT_EQ(TextOf(row, "txtPosition"), rows[i].position) << i;
        EXPECT_EQ(TextOf(row, "txtName"), rows[i].name) << i;
        EXPECT_EQ(TextOf(row, "txtScore"), rows[i].score) << i;
    }
    EXPECT_FALSE(ranking().Loading());
}

TEST_F(PopupRankingTest, AServerBehindTheLocalBestIsToldBeforeThePlayersLineShows) {
    // By the server's own records the player is second, 4000 against 4500. Only after the local
    // 5000 has been posted does the player pass Ann, which is what the cup and the first row show.
    Become("Me", 5000, 0, {Record(1, "Me", 4000), Record(2, "Ann", 4500)});
    Open();
    EXPECT_FALSE(ranking().Loading());
    EXPECT_EQ(TextOf(Mine(), "txtScore"), "5000") << "the server has taken the local best";
    EXPECT_TRUE(Shown(Mine(), "icCup")) << "and it ranks first now";
    ASSERT_EQ(list().count(), 2);
    EXPECT_EQ(TextOf(list().RowAt(0), "txtName"), "Me");
    EXPECT_EQ(TextOf(list().RowAt(0), "txtScore"), "5000");
}

TEST_F(PopupRankingTest, AServerThatKeepsAnOlderBestIsToldAgainOnlyAfterAGrowingDelay) {
    // This server gives the same answer whatever is posted to it. The popup therefore keeps seeing
    // 4000 against the local 5000 and has a reason to post again each time.
    data_test::FakeScoreServer server;
    const nlohmann::json me = {{"uid", 1}, {"uname", "Me"}, {"best_score_classic", 4000}, {"position", 1}};
    server.SetBestRanking({{"list", {me}}, {"my_index", {me}}});
    PointAt(server.base());
    Vexbrook::GameDataModel::SaveUserInfo({1, "Me"});
    Vexbrook::GameDataModel::SaveClassicBestScore(5000);
    Relaunch();
    // Taken before the popup opens, so the frames counted below include the first post.
    const int opened = engine().time().frameCount;
    Open();
    // Told at once, then after 1 s and 2 s more: the third post comes 3 s after the first at the
    // earliest, where asking as fast as the server answers would have posted dozens of times.
    ASSERT_TRUE(StepUntil([&] { return server.posts().size() >= 3; }, std::chrono::seconds(10)));
    // The delays of 1 s and 2 s add up to 3 s, which at 60 frames a second is 180 frames. Counting
    // game frames keeps the check independent of how fast the test machine runs.
    EXPECT_GE(engine().time().frameCount - opened, 3 * 60);
    EXPECT_EQ(server.posts().back()["best_score_classic"], 5000);
    EXPECT_TRUE(ranking().Loading());
    Run("press btnClose\nidle");
    const size_t posted = server.posts().size();
    // 600 frames are 10 s at the same rate, far longer than the delays seen so far, so a retry
    // left running would have a chance to show.
    Run("frames 600");
    EXPECT_EQ(server.posts().size(), posted) << "closing ends the exchange";
}

TEST_F(PopupRankingTest, ABestOfZeroShowsDashesAndTheHeaderOnlyForTheModeBeingPlayed) {
    Become("Me", 3000, 0, {Record(1, "Me", 3000), Record(2, "Ann", 9000)});
    data().SetGameMode(GameMode::SPEED);
    // The 7 is only a marker: if it is still there after the classic tab has loaded, the header
    // was left alone.
    game().HeaderManager()->ChangeTextRank("7");
    Open();
    EXPECT_EQ(TextOf(Mine(), "txtPosition"), "2");
    EXPECT_EQ(game().HeaderManager()->RankText(), "7") << "classic is not the mode being played";

    Run("press btnSpeed\nidle");
    // Speed is the mode being played, so from here on the header follows the popup. The speed best
    // is 0, so both show dashes and not a position.
    EXPECT_EQ(ranking().Mode(), GameMode::SPEED);
    EXPECT_EQ(TextOf(Mine(), "txtPosition"), "--");
    EXPECT_FALSE(Shown(Mine(), "icCup"));
    EXPECT_EQ(game().HeaderManager()->RankText(), "--");
}

TEST_F(PopupRankingTest, ReopeningShowsTheTabChosenLastFromAnEmptyList) {
    // Ann's two bests differ, so the 800 at the end can only have come from the speed list.
    Become("Me", 0, 0, {Record(2, "Ann", 9000, 800)});
    Open();
    Run("press btnSpeed\nidle\npress btnClose\nidle");
    EXPECT_EQ(Dump()["popupShown"], "HOME");
    EXPECT_EQ(list().count(), 0) << "leaving clears the list";

    Run("press btnRanking\nidle");
    EXPECT_EQ(ranking().Mode(), GameMode::SPEED);
    // The chosen tab shows its icon and hides its button, while the other tab does the opposite.
    EXPECT_TRUE(Shown(popup(), "btnClassic"));
    EXPECT_TRUE(Shown(popup(), "icSpeed"));
    EXPECT_FALSE(Shown(popup(), "btnSpeed"));
    EXPECT_FALSE(Shown(popup(), "icClassic"));
    EXPECT_EQ(TextOf(list().RowAt(0), "txtScore"), "800");
}

TEST_F(PopupRankingTest, RenamingPostsTheNewNameAndCutsALongOneInTheField) {
    Become("Me", 100, 0, {Record(1, "Me", 100)});
    Open();
    Run("press btnRename");
    EXPECT_TRUE(Field().isFocused());
    EditName(Field(), "Abcdefghijkl");
    // Read before idle, while the post with the new name is still on its way.
    EXPECT_TRUE(ranking().Loading());
    Run("idle");
    EXPECT_FALSE(ranking().Loading());
    EXPECT_EQ(data().Uname(), "Abcdefghijkl");
    // The field keeps the first ten of the twelve letters and adds three dots. The stored name and
    // the row keep all twelve.
    EXPECT_EQ(Field().text(), "Abcdefghij...");
    EXPECT_EQ(TextOf(list().RowAt(0), "txtName"), "Abcdefghijkl");

    // A name of nothing but spaces is not sent, and the field goes back to the cut form of the
    // current name.
    EditName(Field(), "  ");
    EXPECT_FALSE(Sending());
    EXPECT_EQ(Field().text(), "Abcdefghij...");
}

TEST_F(PopupRankingTest, WithTheServerDownItStaysLoadingAndTheTabsStillWork) {
    StartNoServer();
    Open();
    EXPECT_TRUE(ranking().Loading());
    // Renaming needs an answer from the server, so its button stays off while the popup is
    // loading.
    EXPECT_FALSE(Find<engine::Button>(popup(), "btnRename")->interactable());
    Run("press btnSpeed\nidle");
    EXPECT_TRUE(ranking().Loading());
    Run("press btnClose\nidle");
    EXPECT_EQ(Dump()["popupShown"], "HOME");
}

}  // namespace
