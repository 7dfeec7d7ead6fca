// The tournament's rules and prize table.
#include <gtest/gtest.h>
#include <string>
#include "game/popup/PopupTournamentPrize.h"
#include "game/popup/TournamentPrizeItem.h"
#include "game/tournament/TournamentFixture.h"

namespace {

using Vexbrook::PopupKey;
using Vexbrook::PopupTournamentPrize;

// Looks the popup up by key, so its contents can be read whether or not it is showing.
class PopupTournamentPrizeTest : public tournament_test::TournamentTest {
protected:
    engine::Node* popup() { return PopupNode(PopupKey::TOURNAMENT_PRIZE); }
};

TEST_F(PopupTournamentPrizeTest, TheTableHasARowATierHangingOneRowHeightApart) {
    StartServer();
    LoadLobby();
    // The popup has not been opened at this point, so the table has to be filled by the time the
    // lobby has loaded.
    engine::Node* container = KeshCore::TransformUtils::GetTransformRecursive(popup(), "Container");
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->childCount(), 10);
    // The three arrays run in parallel, one entry a tier. The last tier has no upper end, so its
    // text stops after the tilde and a space.
    const char* ranks[] = {"1st",          "2nd",           "3rd",           "4th ~ 10th",     "11th ~ 50th",
                           "51th ~ 100th", "101th ~ 300th", "301th ~ 700th", "701th ~ 1000th", "1001th ~ "};
    const char* coins[] = {"3000", "2000", "1000", "500", "400", "300", "200", "100", "50", "30"};
    const char* trophies[] = {"100", "80", "70", "50", "40", "30", "20", "10", "5", "3"};
    for (int i = 0; i < 10; ++i) {
        engine::Node* row = container->child(i);
        const float height = row->rectSize().y;
        // Positions go down from the top, hence the minus: row 0 hangs at the top margin, row 1
        // one row height below it, and so on without gaps.
        EXPECT_FLOAT_EQ(row->anchoredPosition().y,
                        -(Vexbrook::TournamentPrizeItem::TopMargin + height * float(i)))
            << i;
        EXPECT_EQ(TextOf(row, "txtPosition"), ranks[i]) << i;
        EXPECT_EQ(TextOf(row, "txtCoin"), coins[i]) << i;
        EXPECT_EQ(TextOf(row, "txtTrophy"), trophies[i]) << i;
    }
}

TEST_F(PopupTournamentPrizeTest, TheRulesTellTheLengthOfTheWindowOnceItIsKnown) {
    StartServer();
    LoadLobby();
    Run("press btnInfo\nidle");
    EXPECT_EQ(Dump()["popupShown"], "TOURNAMENT_PRIZE");
    // The 24h is the length of the window, written in the form the length test below covers.
    EXPECT_EQ(TextOf(popup(), "txtNotice"),
              "Tournament opens everyday for 24h\nThe score of 3 games will decide your rank");
    Run("press btnOK\nidle");
    EXPECT_EQ(Dump()["popups"], nlohmann::json::array());
}

TEST(PopupTournamentPrizeLength, TheNonZeroHoursMinutesAndSecondsJoined) {
    // Parts that are zero are left out: 3725 s is 3600 + 120 + 5 and gives 1h2m5s, while 7200 s
    // gives just 2h. Hours are the largest unit, so a whole day reads 24h, and a length of zero
    // gives an empty text.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{7200, "2h"}, {5400, "1h30m"}, {45, "45s"}, {3725, "1h2m5s"}, {86400, "24h"}, {0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PopupTournamentPrize::LengthText(std::chrono::seconds(c.seconds)), c.text) << c.seconds;
}

}  // namespace
