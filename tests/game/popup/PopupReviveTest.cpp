/*
 * Plays the revive offer that follows an overflow: paying with coins, paying with a video, having
 * too few coins, and declining. Overflow fills the board until the offer shows, and the tests then
 * follow the coins, the game state, the popup queue and the cells of the board. A revive resumes
 * the same run, while declining leads on to the result popup with the game still over.
 */
#include "RunPopupFixture.h"
#include "engine/render/Animator.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"

namespace run_popup_test {
namespace {

class PopupReviveTest : public RunPopupTest {
protected:
    // Rows 0 to 2 dissolved, rows 3 to 6 kept: the board a revive leaves.
    void ExpectRevivedBoard() {
        auto d = Dump();
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 3; ++y) EXPECT_EQ(CellId(d, x, y), -1) << x << "," << y;
            // The kept cells still hold the pattern of the filled board, with ids 6 to 10: cell
            // 0,3 gives 6 + 6 % 5 = 7 and cell 4,3 gives 6 + 10 % 5 = 6. A step sideways changes
            // the remainder by 1 and a step down by 2, so no two neighbours are equal and nothing
            // merges.
            for (int y = 3; y < 7; ++y) EXPECT_EQ(CellId(d, x, y), 6 + (x + 2 * y) % 5) << x << "," << y;
        }
    }
};

TEST_F(PopupReviveTest, TheDefaultLifeBuysOneReviveAndTheNextOverflowEndsTheRun) {
    ASSERT_EQ(Vexbrook::GameConfig::Life(), 1);
    data().SetCoin(500);
    Overflow(300);
    EXPECT_EQ(Shown(), PopupKey::REVIVE);
    EXPECT_EQ(State(), GameState::IS_GAME_OVER);
    EXPECT_EQ(game().Life(), 0) << "the offer itself uses the life up";
    EXPECT_EQ(TextOf(PopupKey::REVIVE, "txtScore"), "300");
    EXPECT_EQ(TextOf(PopupKey::REVIVE, "txtPrice"), "200");

    Press("btnBuy");
    EXPECT_EQ(data().Coin(), 300);
    EXPECT_EQ(State(), GameState::IS_PLAYING);
    EXPECT_EQ(Queue(), Keys{});
    ExpectRevivedBoard();
    auto saved = Vexbrook::GameDataModel::LoadClassicGameData();
    ASSERT_TRUE(saved) << "a revived run is stored again";
    EXPECT_EQ(saved->Life, 0);
    EXPECT_EQ(saved->Score, 300);

    // No life left: the same run's next overflow ends it at once (300 beats no best: a record).
    FillTheBoardButOne();
    Run("shoot 2\nidle");
    EXPECT_EQ(Queue(), Keys{PopupKey::NEW_RECORD});
}

TEST_F(PopupReviveTest, AVideoRevivesOnlyOnceItHasPaid) {
    data().SetCoin(500);
    Overflow();
    Events();
    Press("btnWatchAds");
    EXPECT_EQ(ParamsOf(Events(), "IAA"), std::vector{Params({{"sdk_ad_scene", "Revive"}})});
    // Closed before its end: nothing changes and the offer stays.
    EXPECT_EQ(Shown(), PopupKey::REVIVE);
    EXPECT_EQ(State(), GameState::IS_GAME_OVER);

    EarnTheVideo();
    EXPECT_EQ(State(), GameState::IS_PLAYING);
    EXPECT_EQ(Queue(), Keys{});
    EXPECT_EQ(data().Coin(), 500) << "a video revive is free";
    ExpectRevivedBoard();
}

TEST_F(PopupReviveTest, TooFewCoinsShowTheRedPriceAndShakeTheButton) {
    // One coin below the price of 200.
    data().SetCoin(199);
    Overflow();
    auto& price =
        *KeshCore::TransformUtils::GetRecursive<engine::Text>(PopupNode(PopupKey::REVIVE), "txtPrice");
    // White has equal parts of red and green, so the strict comparison cannot pass for the normal
    // colour.
    EXPECT_GT(price.color().r, price.color().g) << "red";
    sounds.clear();
    // Two frames are enough to enter the error state. Running to idle could let the animation
    // finish before it is read.
    Run("press btnBuy\nframes 2");
    EXPECT_EQ(ButtonOf(PopupKey::REVIVE, "btnBuy").node()->GetComponent<engine::Animator>()->currentState(),
              "Error");
    EXPECT_EQ(sounds, std::vector<std::string>{"not-enough-coin"});
    EXPECT_EQ(data().Coin(), 199);
    EXPECT_EQ(Shown(), PopupKey::REVIVE);
    EXPECT_EQ(State(), GameState::IS_GAME_OVER);

    // The next showing with enough coins is white again.
    data().SetCoin(200);
    game().CloseAllPopups();
    Open(PopupKey::REVIVE);
    // The reference was taken at the first showing, so this relies on the popup keeping the same
    // text node when it opens again.
    EXPECT_EQ(price.color(), engine::Color::White());
}

TEST_F(PopupReviveTest, ASecondTapWhileTheOfferClosesIsNotChargedAgain) {
    data().SetCoin(1000);
    Overflow();
    // Both presses come before idle, so the second one meets the closing offer. One charge leaves
    // 800 of the 1000 coins, two would leave 600.
    Run("press btnBuy\npress btnBuy\nidle");
    EXPECT_EQ(data().Coin(), 800);
    EXPECT_EQ(Queue(), Keys{});
}

TEST_F(PopupReviveTest, DecliningHandsOverToTheResultAndALateVideoRevivesNothing) {
    Overflow(300);  // above the best of 0: a record
    // The video is started first and left pending, so that its reward can arrive after the offer
    // has been declined.
    Press("btnWatchAds");
    ASSERT_TRUE(VideoPending());
    Run("press btnClose");
    EXPECT_EQ(Queue(), Keys{PopupKey::NEW_RECORD}) << "queued behind the closing offer";
    Run("idle");
    EXPECT_EQ(Shown(), PopupKey::NEW_RECORD);
    EXPECT_TRUE(popups().PopupHolder()->activeSelf());
    EXPECT_EQ(State(), GameState::IS_GAME_OVER) << "the chain never ended, so nothing resumed";

    EarnTheVideo();
    EXPECT_EQ(State(), GameState::IS_GAME_OVER);
    EXPECT_EQ(Shown(), PopupKey::NEW_RECORD);
    // All 5 columns of 7 rows are still filled, so the late reward dissolved nothing.
    EXPECT_EQ(BlockCount(), 35);
}

}  // namespace
}  // namespace run_popup_test
