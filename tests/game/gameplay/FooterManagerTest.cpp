/*
 * Checks the footer of the playing scene: buying the preview, the colours of the prices, the
 * cooldown of the free coins and the countdown of the piggy bank. Each test starts a classic game,
 * sets coins through DataManager, calls the footer directly and reads the widgets. The countdowns
 * are tested by moving the engine clock, and a frame has to be stepped after each move before the
 * widgets show it.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/HudFixture.h"

namespace {
using Vexbrook::DataManager;
using Vexbrook::FooterManager;

class FooterManagerTest : public testing_support::HudTest {
protected:
    FooterManager& footer() { return *game().FooterManager(); }
    DataManager& data() { return DataManager::Instance(); }
    // Counts over the whole list of popups asked for so far, so a test compares totals and not
    // single steps.
    int ShopsOpened() {
        int n = 0;
        for (const auto& key : game().PopupsAsked()) n += key == "SHOP";
        return n;
    }
    // The path must lead to a widget that has a Text, because both results are used unchecked.
    engine::Color PriceColour(const std::string& path) {
        return Widget(path)->GetComponent<engine::Text>()->color();
    }
};

TEST_F(FooterManagerTest, PreviewWithoutCoinsShakesThenOpensTheShopThenShakesAgain) {
    Run("start classic\nidle");
    data().SetCoin(100);
    footer().OnBuyPreviewBlock();
    EXPECT_EQ(ShopsOpened(), 0);
    footer().OnBuyPreviewBlock();
    EXPECT_EQ(ShopsOpened(), 1);
    // The third try only shakes, so the total stays at 1: the shop opens on every second try and
    // not on each one after the first.
    footer().OnBuyPreviewBlock();
    EXPECT_EQ(ShopsOpened(), 1);
    EXPECT_FALSE(board().IsPreviewed());
    EXPECT_EQ(data().Coin(), 100);
}

TEST_F(FooterManagerTest, PreviewBoughtWithExactlyThePriceShowsTheNextBlockAndReddensEveryPrice) {
    Run("start classic\nidle");
    data().SetCoin(Vexbrook::GameConfig::PreviewBlockPrice());
    // White marks a price the player can pay, so the colours are worked out here while the coins
    // are still there.
    footer().CheckSkillPrice();
    EXPECT_EQ(PriceColour("btnHammer/txtPrice"), engine::Color::White()) << "250 pays a hammer";
    footer().OnBuyPreviewBlock();
    EXPECT_EQ(data().Coin(), 0);
    EXPECT_TRUE(board().IsPreviewed());
    EXPECT_EQ(footer().ShownBlockNumber(), board().ListBlockInfo()[size_t(board().NextId())].Value);
    EXPECT_FALSE(Shown("btnPreviewBlock/icQuestion"));
    EXPECT_FALSE(Shown("btnPreviewBlock/img"));
    // CheckSkillPrice is not called again by the test: the purchase has to recolour all three
    // prices itself.
    for (const char* price : {"btnPreviewBlock/txtPrice", "btnSwap/txtPrice", "btnHammer/txtPrice"})
        EXPECT_NE(PriceColour(price), engine::Color::White()) << price;
}

TEST_F(FooterManagerTest, FreeCoinCooldownCountsDownTruncatedAndUncoversTheButtonWhenDone) {
    Run("start classic\nidle");
    data().AddFreeCoin();  // ten minutes by default
    game().StartRoutine(footer().CooldownFreeCoin());
    // One frame takes a little off the 600 seconds, and the cut fraction turns 09:59 and some into
    // 09:59.
    StepFrames(1);
    EXPECT_TRUE(Shown("PanelFooter/BlackScreen"));
    EXPECT_EQ(TextOf("BlackScreen/txtTime"), "09:59");
    // 598 seconds on, slightly less than 2 are left, which is cut to 00:01. The 2 seconds added
    // next go past the end.
    engine().clock().Advance(9 * 60 + 58);
    StepFrames(1);
    EXPECT_EQ(TextOf("BlackScreen/txtTime"), "00:01");
    engine().clock().Advance(2);
    StepFrames(1);
    EXPECT_FALSE(Shown("PanelFooter/BlackScreen"));
}

TEST_F(FooterManagerTest, PiggyCountdownEmptiesTheBankWhenItsTimeIsUp) {
    Run("start classic\nidle");
    // One below the limit, so that a single AddPiggyCoin crosses it.
    data().SetPiggyCoin(Vexbrook::GameConfig::PiggyBankLowerLimit() - 1);
    game().AddPiggyCoin();  // crosses the lower limit: the offer's clock starts
    ASSERT_TRUE(footer().CheckCountdownPiggyBank());
    EXPECT_TRUE(Shown("btnPiggyBank/Notification"));
    // Stops a second short of the end, where the offer must still run; the 2 seconds added later
    // pass it.
    engine().clock().Advance(Vexbrook::GameConfig::PiggyTimeInSeconds() - 1);
    StepFrames(2);
    EXPECT_TRUE(footer().CheckCountdownPiggyBank());
    engine().clock().Advance(2);
    StepFrames(2);
    EXPECT_FALSE(footer().CheckCountdownPiggyBank());
    EXPECT_EQ(data().PiggyCoin(), 0);
    EXPECT_FALSE(Shown("btnPiggyBank/Notification"));
}

TEST_F(FooterManagerTest, PiggyExpiryBeyondAWholeOfferMeansTheClockWentBackAndEmptiesAtOnce) {
    Run("start classic\nidle");
    data().SetPiggyCoin(Vexbrook::GameConfig::PiggyBankLowerLimit() - 1);
    game().AddPiggyCoin();
    StepFrames(2);
    // The running countdown is ended before the clock moves, so the new call below is what meets
    // the odd time.
    footer().StopCountDown();
    // An hour back leaves about an hour more than a whole offer: with the default of 172800
    // seconds, nearly 176400. No real offer can have that much left, so the bank is emptied.
    engine().clock().Advance(-3600);
    footer().CountdownPiggyBank();
    EXPECT_FALSE(footer().CheckCountdownPiggyBank());
    EXPECT_EQ(data().PiggyCoin(), 0);
}

}  // namespace
