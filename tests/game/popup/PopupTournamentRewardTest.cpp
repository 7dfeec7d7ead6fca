// The previous tournament's results in the lobby.
#include <gtest/gtest.h>
#include <vector>
#include "game/data/GameConfig.h"
#include "game/popup/PopupTournamentReward.h"
#include "game/tournament/TournamentFixture.h"

namespace {

using Vexbrook::AllRankData;
using Vexbrook::PopupKey;

// Works on the lobby with the server started first, so the popup is reached through the lobby's
// own popup manager and its labels are looked up by node name.
class PopupTournamentRewardTest : public tournament_test::TournamentTest {
protected:
    PopupTournamentRewardTest() {
        StartServer();
        LoadLobby();
    }
    Vexbrook::PopupTournamentReward& reward() {
        return *popups().GetPopup<Vexbrook::PopupTournamentReward>(PopupKey::TOURNAMENT_REWARD);
    }
    engine::Node* Place(const char* name) {
        return KeshCore::TransformUtils::GetTransformRecursive(PopupNode(PopupKey::TOURNAMENT_REWARD), name);
    }
    // Positions come from the order of the names: the size is read before the entry is added, so
    // {"Ann", "Bo"} gives Ann 1 and Bo 2.
    static std::vector<AllRankData::RankData> Top(std::vector<const char*> names) {
        std::vector<AllRankData::RankData> list;
        for (const char* n : names) list.emplace_back(int(list.size()) + 1, n);
        return list;
    }
};

TEST_F(PopupTournamentRewardTest, OnlyThePlacesThePreviousRankingHadAreShown) {
    // Prizes are indexed from 0, so the entry for 2nd place is [1], and its 2000 coins and 80
    // trophies are what MyRank must show.
    const Vexbrook::TournamentPrize prize = Vexbrook::GameConfig::TournamentPrizes()[1];
    reward().OnOpen(Top({"Ann", "Bo"}), 2, prize);
    Run("idle");
    EXPECT_EQ(Dump()["popupShown"], "TOURNAMENT_REWARD");
    EXPECT_TRUE(Place("1stRank")->activeSelf());
    EXPECT_EQ(TextOf(Place("1stRank"), "txtName"), "Ann");
    EXPECT_TRUE(Place("2ndRank")->activeSelf());
    EXPECT_EQ(TextOf(Place("2ndRank"), "txtName"), "Bo");
    EXPECT_FALSE(Place("3rdRank")->activeSelf());
    engine::Node* mine = Place("MyRank");
    EXPECT_EQ(TextOf(mine, "txtPosition"), "2nd");
    EXPECT_EQ(TextOf(mine, "txtCoin"), "2000");
    EXPECT_EQ(TextOf(mine, "txtTrophy"), "80");
}

TEST_F(PopupTournamentRewardTest, ClaimingRunsTheCountersUpAndClosingLeavesThem) {
    // The lobby pays before it shows the popup.
    data().SetCoin(data().Coin() + 500);
    data().SetTrophy(data().Trophy() + 50);
    // Closed without a claim, the popup leaves the lobby labels at 0 although the data already
    // holds the extra 500 and 50.
    reward().OnOpen(Top({"Ann", "Bo", "Cy"}), 7, Vexbrook::GameConfig::TournamentPrizes()[3]);
    Run("idle\npress btnClose\nidle");
    EXPECT_EQ(Lobby()["coins"], "0");
    EXPECT_EQ(Lobby()["trophies"], "0");

    // Nothing is paid between the two openings, so the 500 and 50 seen after the claim are the
    // labels catching up with the data.
    reward().OnOpen(Top({"Ann", "Bo", "Cy"}), 7, Vexbrook::GameConfig::TournamentPrizes()[3]);
    // Ten frames rather than an idle, because idle would wait until the counters had finished and
    // Counting() could not be seen true.
    Run("idle\npress btnClaim\nframes 10");
    EXPECT_TRUE(lobby().Counting()) << "the counters run for a moment";
    Run("idle");
    EXPECT_EQ(Lobby()["coins"], "500");
    EXPECT_EQ(Lobby()["trophies"], "50");
    EXPECT_EQ(Dump()["popups"], nlohmann::json::array());
}

}  // namespace
