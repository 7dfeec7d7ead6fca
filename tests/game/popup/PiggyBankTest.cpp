#include <gtest/gtest.h>
#include <string>
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/FooterManager.h"
#include "game/popup/PopupPiggyBank.h"
#include "game/popup/ShopFixture.h"

namespace shop_test {
namespace {
using Vexbrook::GameConfig;
using Vexbrook::PopupKey;
using Vexbrook::PopupPiggyBank;

class PiggyBankTest : public StoreSceneTest {
protected:
    PopupPiggyBank& piggy() { return Popup<PopupPiggyBank>(PopupKey::PIGGY_BANK); }
    engine::Node* Under() { return piggy().Popup(); }
    Vexbrook::FooterManager& footer() { return *game().FooterManager(); }
    engine::Button& BuyButton() { return ButtonOf(Under(), "btnBuy"); }
    float BarWidth() { return Find(Under(), "Bar")->rect()->sizeDelta.x; }
    float FullBar() { return Find(Under(), "PiggyCoinBar")->rect()->sizeDelta.x; }
    // One piggy item on the board lifts the bank to its lower limit: the offer opens. Then the
    // bank holds coins.
    void OpenOffer(int coins = 3000) {
        // One item short of the limit, 3000 - 50 = 2950, so that the item added next is the one
        // that reaches it.
        data().SetPiggyCoin(GameConfig::PiggyBankLowerLimit() - GameConfig::PiggyCoinPerBlock());
        game().AddPiggyCoin();
        ASSERT_TRUE(footer().CheckCountdownPiggyBank());
        // Adds only the difference, for example 4200 - 3000 = 1200, leaving the offer already
        // open.
        data().AddPiggyCoin(coins - data().PiggyCoin());  // stored
    }
};

TEST_F(PiggyBankTest, ThePopupExplainsTheLowerLimitAndMarksItOnTheBar) {
    // Read before the popup is opened, so these texts must be in place once the scene is up.
    EXPECT_EQ(TextOf(Under(), "txtGuide"), "Collect piggy bank coins to reach 3000 coins to purchase");
    EXPECT_EQ(TextOf(Under(), "txtPrice"), "$9.99");
    EXPECT_EQ(TextOf(Under(), "txtTime"), "00:00:00");
    // The lower limit over the capacity: 3000 / 5000 = 0.6 of the full bar.
    EXPECT_FLOAT_EQ(Find(Under(), "Wall")->rect()->anchoredPosition.x, FullBar() * 0.6f);
    Open(PopupKey::PIGGY_BANK);
    EXPECT_FALSE(BuyButton().interactable()) << "nothing to buy below the lower limit";
}

TEST_F(PiggyBankTest, TheBarShowsTheBankAgainstItsCapacityWithTheFootersBar) {
    struct Case {
        int coins;
        float fill;
    };
    // Fill is coins over 5000, so 1500 gives 0.3. The empty bank comes last because the item added
    // after the loop is measured from zero.
    for (const Case& c : {Case{1500, 0.3f}, Case{3000, 0.6f}, Case{5000, 1}, Case{0, 0}}) {
        data().SetPiggyCoin(c.coins);
        // SetPiggyCoin changes only the data here, so the bar is redrawn by hand; the board item
        // below redraws it without this call.
        footer().ChangePiggyCoinBar();
        EXPECT_NEAR(BarWidth(), FullBar() * c.fill, 0.01f) << c.coins;
    }
    game().AddPiggyCoin();  // a piggy item on the board
    EXPECT_NEAR(BarWidth(), FullBar() * float(GameConfig::PiggyCoinPerBlock()) / 5000, 0.01f);
}

TEST_F(PiggyBankTest, ReachingTheLowerLimitOpensA48HourOfferThatCountsDown) {
    data().SetPiggyCoin(2950);
    game().AddPiggyCoin();
    EXPECT_EQ(data().PiggyCoin(), 3000);
    ASSERT_TRUE(footer().CheckCountdownPiggyBank());
    const int64_t expiry = data().PiggyExpiredDate();
    Open(PopupKey::PIGGY_BANK);
    EXPECT_EQ(TextOf(Under(), "txtTime"), "48:00:00");
    EXPECT_TRUE(BuyButton().interactable());
    // 3661 seconds are 1:01:01, which leaves 46:58:59 of the 48 hours.
    engine().clock().Advance(3600 + 61);
    StepFrames(1);
    EXPECT_EQ(TextOf(Under(), "txtTime"), "46:58:59");

    // Filled up to capacity: further items are ignored and the offer keeps its end.
    data().SetPiggyCoin(GameConfig::PiggyBankUpperLimit());
    game().AddPiggyCoin();
    EXPECT_EQ(data().PiggyCoin(), 5000);
    // A later item must not restart the 48 hours, or a player could keep the offer open by playing
    // on.
    EXPECT_EQ(data().PiggyExpiredDate(), expiry);
}

TEST_F(PiggyBankTest, AnOfferRunningOutUnboughtEmptiesTheBank) {
    OpenOffer();
    Open(PopupKey::PIGGY_BANK);
    engine().clock().Advance(GameConfig::PiggyTimeInSeconds());
    // The expiry is noticed in a frame update, so moving the clock is not enough by itself.
    StepFrames(1);
    EXPECT_EQ(data().PiggyCoin(), 0);
    EXPECT_EQ(TextOf(Under(), "txtTime"), "00:00:00");
    EXPECT_FALSE(BuyButton().interactable());
    EXPECT_FLOAT_EQ(BarWidth(), 0);
}

TEST_F(PiggyBankTest, AtTheNextStartAnExpiredOrSetBackOfferEmptiesTheBankOnTheFirstFrame) {
    struct Case {
        const char* what;
        double later;  // seconds between the offer's start and the relaunch
    };
    // Set back a day, the clock would leave 72 hours to run, more than an offer can last, so it
    // counts as ended too.
    for (const Case& c : {Case{"expired", 48 * 3600.0}, Case{"clock set back a day", -24 * 3600.0}}) {
        // The bank is emptied in each round, so the offer has to be opened afresh.
        OpenOffer(4000);
        Relaunch(c.later);
        EXPECT_EQ(data().PiggyCoin(), 0) << c.what;
        EXPECT_FALSE(footer().CheckCountdownPiggyBank()) << c.what;
    }
    OpenOffer(4000);
    // One hour of the 48 is left, so neither the coins nor the countdown may be lost.
    Relaunch(47 * 3600.0);
    EXPECT_EQ(data().PiggyCoin(), 4000) << "an offer still running resumes";
    EXPECT_TRUE(footer().CheckCountdownPiggyBank());
}

TEST_F(PiggyBankTest, BuyingTheBankPaysOutItsCoinsAndEndsTheOffer) {
    OpenOffer(4200);
    const int coin = data().Coin();
    Open(PopupKey::PIGGY_BANK);
    Buy(BuyButton());
    EXPECT_EQ(data().Coin(), coin + 4200);
    EXPECT_EQ(data().PiggyCoin(), 0);
    EXPECT_FALSE(footer().CheckCountdownPiggyBank());
    // Checks the node's own flag, so a hidden parent cannot make this pass.
    EXPECT_FALSE(Find(game().node()->root(), "Notification")->activeSelf());
    EXPECT_EQ(popups().ShownKey(), PopupKey::NONE) << "the popup closed";
    EXPECT_FALSE(BuyButton().interactable());
    EXPECT_EQ(TextOf(Under(), "txtTime"), "00:00:00");
    EXPECT_FLOAT_EQ(BarWidth(), 0);
    // A new launch reads the stored data, which shows that both the payout and the emptied bank
    // were saved.
    Relaunch();
    EXPECT_EQ(data().Coin(), coin + 4200);
    EXPECT_EQ(data().PiggyCoin(), 0);
}

TEST_F(PiggyBankTest, AFailedOrCancelledPurchaseLeavesTheOfferAsItWas) {
    OpenOffer(4200);
    const int coin = data().Coin();
    const int64_t expiry = data().PiggyExpiredDate();
    Open(PopupKey::PIGGY_BANK);
    // Both answers go to the same open popup, so the buy button must still work after the cancel.
    for (const char* answer : {"cancel", "fail PaymentDeclined"}) {
        Buy(BuyButton(), answer);
        EXPECT_EQ(data().Coin(), coin) << answer;
        EXPECT_EQ(data().PiggyCoin(), 4200) << answer;
        EXPECT_EQ(data().PiggyExpiredDate(), expiry) << answer;
        EXPECT_TRUE(footer().CheckCountdownPiggyBank()) << answer;
        EXPECT_EQ(popups().ShownKey(), PopupKey::PIGGY_BANK) << answer;
    }
}

TEST_F(PiggyBankTest, APurchaseAnsweredAfterThePopupClosedPaysWithoutClosingAnother) {
    OpenOffer(4200);
    const int coin = data().Coin();
    Open(PopupKey::PIGGY_BANK);
    BuyButton().Press();
    // Closes the popup while the store's dialog is still unanswered, so the shop is the one on
    // screen when the purchase completes. The payout must close only its own popup.
    piggy().OnClose();
    popups().Open(PopupKey::SHOP);
    Run("idle\npurchase buy\nidle");
    EXPECT_EQ(data().Coin(), coin + 4200);
    EXPECT_EQ(popups().ShownKey(), PopupKey::SHOP);
}

TEST_F(PiggyBankTest, APurchaseAnsweredAfterItsSceneHasGoneStillPaysTheBank) {
    OpenOffer(4200);
    const int coin = data().Coin();
    Open(PopupKey::PIGGY_BANK);
    BuyButton().Press();
    Run("idle");
    // Replaces the scene with the purchase still open, so the popup that asked is gone. The payout
    // has to work from the stored bank, not from that popup.
    LoadPlayingScene();
    Run("purchase buy\nidle");
    EXPECT_EQ(data().Coin(), coin + 4200);
    EXPECT_EQ(data().PiggyCoin(), 0);
}

}  // namespace
}  // namespace shop_test
