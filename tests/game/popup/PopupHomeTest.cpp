/*
 * Checks the home popup as the hub between runs: the treasure bar, the play buttons, the side
 * screens, the coin video and the removal of ads. A test prepares the stored data or a run, opens
 * home and reads its nodes back; where data changes underneath, home is closed and opened again to
 * pick it up. Relaunch restarts the game from its store, which shows what survives a restart.
 * Buttons that lead to another popup are judged by the queue of opening keys, where the next key
 * has taken home's place.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"
#include "game/data/KeyData.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/popup/HomeFixture.h"
#include "game/popup/PopupHome.h"

namespace home_test {
namespace {
using nlohmann::json;
using Vexbrook::GameMode;
using Vexbrook::GameState;
using Vexbrook::PopupKey;
constexpr PopupKey HOME = PopupKey::HOME;

class PopupHomeTest : public HomeSceneTest {
protected:
    Vexbrook::PopupHome& home() { return Popup<Vexbrook::PopupHome>(HOME); }
    engine::Node* Home() { return home().Popup(); }
    // The treasure's keys as the store holds them when the game starts.
    void StartWithKeys(int keys, int needed) {
        // Saved before the relaunch, because the game reads the keys from the store as it starts.
        Vexbrook::GameDataModel::SaveKeyData(Vexbrook::KeyData{keys, needed});
        Relaunch();
    }
    float BarShare() {
        // The fill is the bar's width as a share of its frame's width, so 3 keys of 5 give 0.6.
        return Find(Home(), "Bar")->rect()->sizeDelta.x / Find(Home(), "KeyBar")->rect()->sizeDelta.x;
    }
    std::string TreasureState() {
        return Find(Home(), "btnTreasure")->GetComponent<engine::Animator>()->currentState();
    }
};

TEST_F(PopupHomeTest, KeyBarShowsTheKeysAndTheTreasureOpensOnlyWhenFull) {
    struct Case {
        int keys, needed;
        float share;
        const char* text;
        bool opens;
        const char* animation;
    };
    // Covers a partly filled, a full and an empty bar; only 5 of 5 enables the button and starts
    // the shake.
    for (const Case& c : {Case{3, 5, 0.6f, "3/5", false, "Idle"}, Case{5, 5, 1.f, "5/5", true, "Shake"},
                          Case{0, 8, 0.f, "0/8", false, "Idle"}}) {
        SCOPED_TRACE(c.text);
        StartWithKeys(c.keys, c.needed);
        Open(HOME);
        EXPECT_NEAR(BarShare(), c.share, 1e-4);
        EXPECT_EQ(TextOf(Home(), "txtKey"), c.text);
        EXPECT_EQ(Interactable(HOME, "btnTreasure"), c.opens);
        EXPECT_EQ(TreasureState(), c.animation);
    }
}

TEST_F(PopupHomeTest, OpeningTheTreasureEmptiesTheBarForANewCycle) {
    StartWithKeys(5, 5);
    Open(HOME);
    // Throws away earlier events so that the list below can be compared as a whole.
    Events();
    Press("btnTreasure");
    // Read after the press, since opening the treasure sets the goal of the next cycle, which need
    // not be the 5 of this one. The text and the event must both carry this new number.
    const int needed = data().TotalKey();
    EXPECT_EQ(data().Key(), 0);
    EXPECT_GT(needed, 0);
    EXPECT_EQ(BarShare(), 0.f);
    EXPECT_EQ(TextOf(Home(), "txtKey"), "0/" + std::to_string(needed));
    EXPECT_FALSE(Interactable(HOME, "btnTreasure"));
    EXPECT_EQ(TreasureState(), "Idle") << "the shake stops";
    const json events = Events();
    ASSERT_EQ(Names(events), std::vector<std::string>{"open_treasure"});
    // The event reports the goal of the new cycle, not the keys just spent, and sends it as a
    // string.
    EXPECT_EQ(events[0]["params"], json::array({json::array({"key", std::to_string(needed)})}));
}

TEST_F(PopupHomeTest, PlayContinuesASavedRunOfItsModeThroughTheNoticeAndElseSetsUpANewRun) {
    struct Case {
        const char* saved;  // the mode of the stored run, or nullptr
        const char* button;
        GameMode mode;
        PopupKey next;
    };
    // A stored run counts only for the button of its own mode: a speed run leads btnSpeed to the
    // notice, while btnClassic sets up a new run as if nothing were stored.
    const Case cases[] = {{nullptr, "btnClassic", GameMode::CLASSIC, PopupKey::BOOST_ITEMS},
                          {"classic", "btnClassic", GameMode::CLASSIC, PopupKey::NOTICE},
                          {"speed", "btnClassic", GameMode::CLASSIC, PopupKey::BOOST_ITEMS},
                          {"speed", "btnSpeed", GameMode::SPEED, PopupKey::NOTICE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved ? c.saved : "no run") + " / " + c.button);
        // Both modes are wiped for each case. A classic run left over from the second case would
        // send the third one to the notice instead of the boosts.
        Vexbrook::GameDataModel::DeleteClassicGameData();
        Vexbrook::GameDataModel::DeleteSpeedGameData();
        if (c.saved) LeaveARun(c.saved);
        Open(HOME);
        Press(c.button);
        EXPECT_EQ(data().GameMode(), c.mode);
        EXPECT_EQ(popups().OpeningKeys(), std::vector<PopupKey>{c.next});
        // Without a run to continue there is no notice and no board to restore, so only the full
        // life of a new run is checked.
        if (c.next != PopupKey::NOTICE) {
            EXPECT_EQ(game().Life(), Vexbrook::GameConfig::Life()) << "a fresh run";
            continue;
        }
        // The notice leads straight back into play, with no other popup after it.
        Press("btnContinue");
        EXPECT_EQ(Shown(), PopupKey::NONE);
        EXPECT_EQ(CellId(Dump(), 0, 6), 4) << "the stored board is back";
        EXPECT_EQ(board().BlockListener()->Id(), 2);
    }
}

TEST_F(PopupHomeTest, BeforeTheTutorialBothPlayButtonsStartTheTutorialBoard) {
    for (const char* button : {"btnClassic", "btnSpeed"}) {
        SCOPED_TRACE(button);
        // Each button needs its own start, as the first pass leaves the tutorial running. The flag
        // is cleared after the relaunch so that the restarted game's data is what changes.
        Relaunch();
        data().SetIsTutorialDone(false);
        Open(HOME);
        Press(button);
        EXPECT_EQ(Shown(), PopupKey::NONE) << "no run set-up before the tutorial";
        EXPECT_EQ(game().GameStatus(), GameState::IS_PLAYING) << "home has closed; the tutorial plays";
        EXPECT_TRUE(Dump()["tutorial"]["shown"]);
    }
}

TEST_F(PopupHomeTest, TheTournamentButtonLoadsTheTournamentSceneEvenBeforeTheTutorial) {
    // An empty scene under the tournament's name is enough here: the test asks only which scene
    // becomes active, not what it builds.
    engine().scenes().Register(Vexbrook::PopupHome::TOURNAMENT_SCENE, [](engine::Scene&) {});
    data().SetIsTutorialDone(false);
    Open(HOME);
    ButtonOf(Home(), "btnTournament").Press();
    // The scene change is looked for after one frame, not straight after the press.
    StepFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), Vexbrook::PopupHome::TOURNAMENT_SCENE);
}

TEST_F(PopupHomeTest, OverARunHomeOffersToGoBackAndMarksTheModeInProgress) {
    struct Case {
        const char* run;  // the mode being played, or nullptr
        bool classicMarked, speedMarked;
    };
    for (const Case& c :
         {Case{nullptr, false, false}, Case{"classic", true, false}, Case{"speed", false, true}}) {
        SCOPED_TRACE(c.run ? c.run : "no run");
        // The run of the previous case would still count as in progress, so popups and status are
        // reset before the next one is set up.
        game().CloseAllPopups();
        game().SetGameStatus(GameState::IS_NOT_PLAYING);
        if (c.run) Run(std::string("start ") + c.run + "\nidle");
        Open(HOME);
        // The close button leads back to the run underneath, so it is hidden when there is none.
        EXPECT_EQ(Active(HOME, "btnClose"), c.run != nullptr);
        EXPECT_EQ(Active(HOME, "txtReplay", "btnClassic"), c.classicMarked);
        EXPECT_EQ(Active(HOME, "txtReplay", "btnSpeed"), c.speedMarked);
        // With no run the close button is not shown, so there is nothing to go back to.
        if (!c.run) continue;
        Press("btnClose");
        EXPECT_EQ(Shown(), PopupKey::NONE);
        EXPECT_EQ(game().GameStatus(), GameState::IS_PLAYING) << "the run goes on";
    }
}

TEST_F(PopupHomeTest, SideScreensTakeOverFromHomeAndTheMissingOnesLeaveHomeUp) {
    const std::pair<const char*, PopupKey> screens[] = {{"btnDailyQuest", PopupKey::DAILY_QUEST},
                                                        {"btnDailyReward", PopupKey::DAILY_REWARD},
                                                        {"btnRanking", PopupKey::RANKING},
                                                        {"btnSetting", PopupKey::SETTING},
                                                        {"btnShop", PopupKey::SHOP},
                                                        {"btnAchievement", PopupKey::ACHIEVEMENT},
                                                        {"btnBackground", PopupKey::BACKGROUND},
                                                        {"btnChangeBlock", PopupKey::BLOCKS_COLLECTION}};
    for (const auto& [button, key] : screens) {
        SCOPED_TRACE(button);
        game().CloseAllPopups();
        Open(HOME);
        Press(button);
        // The expectation follows the manager: a screen it has no popup for is refused and home
        // stays, any other replaces home. A screen added later is therefore tested for real
        // without a change here.
        EXPECT_EQ(popups().OpeningKeys(), std::vector<PopupKey>{popups().HasPopup(key) ? key : HOME});
    }
}

TEST_F(PopupHomeTest, ABurstOfTapsWhileHomeClosesStartsOneRun) {
    Open(HOME);
    // Two presses with no frame between them, so the second lands while home is already on its way
    // out. If it counted, the queue would hold BOOST_ITEMS twice, because the manager accepts the
    // same key again.
    ButtonOf(Home(), "btnClassic").Press();
    ButtonOf(Home(), "btnClassic").Press();
    Run("idle");
    EXPECT_EQ(popups().OpeningKeys(), std::vector<PopupKey>{PopupKey::BOOST_ITEMS});
}

TEST_F(PopupHomeTest, NotificationsMarkADoneQuestAndTodaysReward) {
    Open(HOME);
    EXPECT_FALSE(Active(HOME, "Notification", "btnDailyQuest"));
    EXPECT_TRUE(Active(HOME, "Notification", "btnDailyReward")) << "a first day's reward waits";
    auto& quest = data().ListDailyQuests().front();
    // Reaching the total marks the quest as done, and moving the reward date on makes today's
    // reward count as taken. The two marks therefore swap.
    quest.CompleteTimes = quest.TotalTimes;
    data().AddNextRewardDate();
    // Home is opened afresh so that its marks are worked out from the changed data.
    game().CloseAllPopups();
    Open(HOME);
    EXPECT_TRUE(Active(HOME, "Notification", "btnDailyQuest"));
    EXPECT_FALSE(Active(HOME, "Notification", "btnDailyReward")) << "the next one is tomorrow's";
}

TEST_F(PopupHomeTest, AWatchedVideoPaysTheFreeCoinsOfHome) {
    Open(HOME);
    // Taken before the video so that the expected balance does not depend on the starting coins.
    const int coin = data().Coin();
    const int freeCoin = Vexbrook::GameConfig::FreeCoin();
    Press("btnWatch");
    EarnTheVideo();
    EXPECT_EQ(data().Coin(), coin + freeCoin);
    const json events = Events();
    EXPECT_EQ(Names(events), (std::vector<std::string>{"IAA", "watch_ads_free_coin", "g_coin_get"}));
    EXPECT_EQ(events[0]["params"], json::parse(R"([["sdk_ad_scene","Free Coin In Home"]])"));
    // Both amounts are logged as numbers; the total is the balance after the payout, coin +
    // freeCoin.
    EXPECT_EQ(events[2]["params"],
              json::parse(R"([["g_get_scene","Home"],["g_get_source","Incentive video"],)"
                          R"(["g_get_count",)" +
                          std::to_string(freeCoin) + R"(],["g_get_count_total",)" +
                          std::to_string(coin + freeCoin) + "]]"));
}

TEST_F(PopupHomeTest, AVideoThatPaysAfterItsSceneHasGonePaysNothing) {
    Open(HOME);
    const int coin = data().Coin();
    Press("btnWatch");
    // The scene that asked for the video is replaced before the reward arrives, and the late
    // reward is dropped. A ticket bought in the tournament behaves differently and still counts
    // after its lobby has gone.
    LoadPlayingScene();
    EarnTheVideo();
    EXPECT_EQ(data().Coin(), coin);
}

TEST_F(PopupHomeTest, TheFreeCoinCountdownHoldsTheVideoAndShowsTheTimeLeft) {
    Open(HOME);
    // Passing true starts the hold: the button goes dead and the countdown text appears. Passing
    // false ends it, so the argument reads the other way round from the button's own state.
    home().SetWatchAdsEnable(true);
    home().UpdateCooldown("09:59");
    EXPECT_FALSE(Interactable(HOME, "btnWatch"));
    EXPECT_TRUE(Active(HOME, "tmpCooldown"));
    EXPECT_EQ(TextOf(Home(), "tmpCooldown"), "09:59");
    home().SetWatchAdsEnable(false);
    EXPECT_TRUE(Interactable(HOME, "btnWatch"));
    EXPECT_FALSE(Active(HOME, "tmpCooldown"));
}

TEST_F(PopupHomeTest, RemovingAdsHoldsTheButtonForGoodAndACancelChangesNothing) {
    Open(HOME);
    // The cancelled purchase has to come first, while ads are still there; after a completed one
    // the button is held for good.
    Buy(ButtonOf(Home(), "btnRemoveAds"), "cancel");
    EXPECT_FALSE(data().IsRemovedAds());
    EXPECT_TRUE(Interactable(HOME, "btnRemoveAds"));
    Buy(ButtonOf(Home(), "btnRemoveAds"));
    EXPECT_TRUE(data().IsRemovedAds());
    EXPECT_FALSE(Interactable(HOME, "btnRemoveAds"));
    // The restart shows that the choice comes from the store and not just from the running game.
    Relaunch();
    Open(HOME);
    EXPECT_FALSE(Interactable(HOME, "btnRemoveAds")) << "the stored choice, after a restart";
}

}  // namespace
}  // namespace home_test
