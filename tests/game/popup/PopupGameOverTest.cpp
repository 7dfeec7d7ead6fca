/*
 * Checks the popup that ends a run which did not beat the best score: the texts it shows, the
 * state its exits leave, and the free coin video it has in common with the pause popup. The
 * fixture brings a run to its end, either with one real last shot or directly from a given score
 * and best. The score text is animated, so its final value can be read only after enough frames
 * have been stepped. Reading the events once before an action keeps older entries out of the next
 * read.
 */
#include "RunPopupFixture.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"
#include "game/popup/ScoreTexts.h"

namespace run_popup_test {
namespace {
using nlohmann::json;

class PopupGameOverTest : public RunPopupTest {
protected:
    // The score must not exceed the best, or the new record popup comes up and the assertion
    // fails.
    void EndARunBelowTheBest(int score, int best) {
        EndTheRun(score, best);
        ASSERT_EQ(Shown(), PopupKey::GAME_OVER);
    }
    // Long enough for the big number to count up and land.
    void LetTheScoreLand() { StepFrames(int(Vexbrook::ScoreTexts::COUNT_UP_SECONDS * 60) + 30); }
};

TEST_F(PopupGameOverTest, ShowsTheRunsScoreTheBestAndTheHeadersRank) {
    StartRunOneShotFromTheEnd(400);
    // Best and rank are put into the header before the last shot, because the popup shows the
    // header's values. A best of 1000 also keeps the 400 from being a record.
    header().ChangeBestScore(1000);
    header().ChangeTextRank("12");
    // The shot ends the run, and btnClose dismisses what comes up ahead of the game over popup.
    Run("shoot 2\nidle\npress btnClose\nidle");
    ASSERT_EQ(Shown(), PopupKey::GAME_OVER);
    EXPECT_EQ(TextOf(PopupKey::GAME_OVER, "txtBestScore"), "1000");
    EXPECT_EQ(TextOf(PopupKey::GAME_OVER, "txtRank"), "12");
    EXPECT_LT(std::stoi(TextOf(PopupKey::GAME_OVER, "txtScore")), 400) << "the score still counts up";
    LetTheScoreLand();
    EXPECT_EQ(TextOf(PopupKey::GAME_OVER, "txtScore"), "400");
}

TEST_F(PopupGameOverTest, BothWaysOutLeaveNoRunBehind) {
    const struct {
        const char* button;
        PopupKey next;
        const char* levelWay;
    } cases[] = {{"btnReplay", PopupKey::BOOST_ITEMS, "Restart"}, {"btnClose", PopupKey::HOME, ""}};
    for (const auto& c : cases) {
        EndARunBelowTheBest(400, 1000);
        Run(std::string("press ") + c.button);
        // These checks come before "idle" on purpose: the old run has to be gone as soon as the
        // button is pressed, not only when the next popup has finished opening.
        EXPECT_EQ(Queue(), (Keys{c.next})) << c.button;
        EXPECT_EQ(State(), GameState::IS_NOT_PLAYING) << c.button;
        EXPECT_EQ(game().LevelWay, c.levelWay) << c.button;
        EXPECT_EQ(BlockCount(), 0) << c.button;
        EXPECT_EQ(header().Score(), 0) << c.button;
        EXPECT_EQ(game().Life(), Vexbrook::GameConfig::Life()) << c.button;
        // A stored run left here would make home offer to continue a game that is already over.
        EXPECT_FALSE(Vexbrook::GameDataModel::CheckExistentClassicGameData()) << c.button;
        Run("idle");
        EXPECT_EQ(Shown(), c.next) << c.button;
        // Replay leaves "Restart" in this field; cleared, it cannot reach the next case, which
        // expects an empty one.
        game().LevelWay.clear();
    }
}

TEST_F(PopupGameOverTest, TheFreeCoinVideoOfPauseAndGameOverPaysOncePerCooldown) {
    Run("start classic");
    for (PopupKey key : {PopupKey::PAUSE, PopupKey::GAME_OVER}) {
        const std::string name(Vexbrook::PopupKeyName(key));
        game().CloseAllPopups();
        // Both popups start from 50 coins, which fixes the logged total at 150 after a payout of
        // 100.
        data().SetCoin(50);
        Open(key);
        EXPECT_EQ(TextOf(key, "txtPrice"), "+100") << name;
        ASSERT_TRUE(ButtonOf(key, "btnWatchAds").interactable()) << name;
        // Drops what opening the popup may have logged, so the exact comparisons below see only
        // the video.
        Events();
        Press("btnWatchAds");
        EXPECT_EQ(data().Coin(), 50) << name << ": nothing before the video has paid";
        EarnTheVideo();
        EXPECT_EQ(data().Coin(), 50 + Vexbrook::GameConfig::FreeCoin()) << name;
        json events = Events();
        EXPECT_EQ(ParamsOf(events, "IAA"), std::vector{Params({{"sdk_ad_scene", "Free Coin In Shop"}})})
            << name;
        EXPECT_EQ(ParamsOf(events, "watch_ads_free_coin").size(), 1u) << name;
        // The total is the balance after the payout, 50 + 100. The literals hold only while the
        // free coin amount is 100, as the "+100" price text does.
        const json coinGet = Params({{"g_get_scene", "Store"},
                                     {"g_get_source", "Incentive video"},
                                     {"g_get_count", 100},
                                     {"g_get_count_total", 150}});
        EXPECT_EQ(ParamsOf(events, "g_coin_get"), std::vector{coinGet}) << name;
        EXPECT_FALSE(ButtonOf(key, "btnWatchAds").interactable()) << name << ": the cooldown runs";

        // Shown again during the cooldown it waits; after it, it works again.
        game().CloseAllPopups();
        Open(key);
        EXPECT_FALSE(ButtonOf(key, "btnWatchAds").interactable()) << name;
        // One second past the cooldown, then two frames in which the game can notice that the time
        // is up.
        Run(fmt::format("clock +{}\nframes 2", Vexbrook::GameConfig::FreeCoinTimeInSeconds() + 1));
        game().CloseAllPopups();
        Open(key);
        EXPECT_TRUE(ButtonOf(key, "btnWatchAds").interactable()) << name;
    }
}

}  // namespace
}  // namespace run_popup_test
