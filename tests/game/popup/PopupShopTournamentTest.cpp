// The lobby's coin shop.
#include <gtest/gtest.h>
#include <string>
#include "game/data/GameConfig.h"
#include "game/gameplay/HeaderManager.h"
#include "game/tournament/TournamentFixture.h"

namespace {

using Vexbrook::PopupKey;

class PopupShopTournamentTest : public tournament_test::TournamentTest {
protected:
    // The score server and the store are up before the lobby loads, and every test begins with the
    // shop already open.
    PopupShopTournamentTest() {
        StartServer();
        StartStore();
        LoadLobby();
        Run("press btnShop\nidle");
    }
    engine::Node* shop() { return PopupNode(PopupKey::SHOP); }
    // The press only asks for the pack; the purchase step then plays the store's answer that
    // completes it.
    void BuyFirstPack() { Run("press btnBuy\nidle\npurchase buy\nidle"); }
};

TEST_F(PopupShopTournamentTest, APackIsStoredAtOnceAndCountedUpInTheLobbyWhenItsCoinsLand) {
    BuyFirstPack();
    EXPECT_EQ(data().Coin(), 1000);
    EXPECT_EQ(Lobby()["coins"], "0") << "the coins are still flying";
    // Gives the flying coins time to land, which is when the lobby's own counter catches up with
    // the stored amount.
    Run("frames 150\nidle");
    EXPECT_EQ(Lobby()["coins"], "1000");
    EXPECT_EQ(Dump()["popupShown"], "SHOP") << "the shop stays open";
}

TEST_F(PopupShopTournamentTest, LeavingBeforeTheCoinsLandKeepsThem) {
    BuyFirstPack();
    Run("press btnClose\nidle\npress btnHome\nframes 2\nidle");
    EXPECT_EQ(Dump()["scene"], "PlayingScene");
    EXPECT_EQ(data().Coin(), 1000);
    // The new scene's header shows the full amount at once, although the lobby never finished
    // counting up.
    EXPECT_EQ(game().HeaderManager()->ShownCoin(), 1000);
}

TEST_F(PopupShopTournamentTest, TheFreeCoinVideoPaysAndTheOfferWaitsForItsCooldown) {
    Run("press btnWatchAds\nidle");
    EarnTheVideo();
    EXPECT_EQ(data().Coin(), Vexbrook::GameConfig::FreeCoin());
    engine::Node* cover = KeshCore::TransformUtils::GetTransformRecursive(shop(), "BlackScreen");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeSelf());
    const std::string left = TextOf(cover, "txtCooldown");
    // The time left has two digits on each side of the colon, five characters in all.
    EXPECT_EQ(left.size(), 5u) << left;
    EXPECT_EQ(left[2], ':') << left;

    // Moves the clock on by the whole cooldown to avoid waiting for it; the two frames let the
    // shop notice.
    engine().clock().Advance(double(Vexbrook::GameConfig::FreeCoinTimeInSeconds()));
    Run("frames 2");
    EXPECT_FALSE(cover->activeSelf()) << "the offer is back once the cooldown is over";
}

}  // namespace
