/*
 * Plays runs in which a merge passes the best block so far and checks the popup that answers it:
 * icons of the new blocks, the coin reward, backgrounds earned, and the two ways to claim. The
 * reward gathers in the popup until a claim pays it into the data and sets it to 0, so it outlives
 * a close or a trip to the shop. Claiming also lets the game go on, either back to play or to an
 * elimination that was waiting. Ads, events and timing are driven by scripted commands and stepped
 * frames.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "MilestonePopupFixture.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/GameConfig.h"
#include "game/popup/PopupBlockMark.h"

namespace milestone_test {
namespace {
using nlohmann::json;
using Vexbrook::Cosmetics;
using Vexbrook::PopupBlockMark;
using Vexbrook::PopupKey;

class PopupBlockMarkTest : public MilestonePopupTest {
protected:
    PopupBlockMark& blockMark() { return Popup<PopupBlockMark>(PopupKey::BLOCK_MARK); }
    engine::Node* Root() { return blockMark().Popup(); }
    // The icons on show: x position and the block id whose sprite they carry.
    std::vector<std::pair<float, int>> ShownIcons() {
        std::vector<std::pair<float, int>> shown;
        for (engine::Image* icon : blockMark().Icons().Icons()) {
            if (!icon->node()->activeSelf()) continue;
            // An icon carries no id, so its sprite is looked up among the board's pictures. An id
            // of -1 means that the sprite belongs to no block, which fails the comparison with the
            // expected icons.
            int id = -1;
            for (int i = 0; i < board().GetBlockCount(); ++i)
                if (board().GetBlockSprite(i) == icon->sprite) id = i;
            shown.push_back({icon->node()->anchoredPosition().x, id});
        }
        return shown;
    }
    int RewardOf(std::vector<int> ids) {
        int coin = 0;
        for (int id : ids) coin += board().GetBlockInfo(id).Coin;
        return coin;
    }
};

TEST_F(PopupBlockMarkTest, EachLevelGainedShowsItsBlockPaysItsRewardAndFromTwelveOnEarnsItsBackground) {
    // The shot makes id from + neighbours, and each id above mark up to that one gets an icon.
    // With mark 11 and two neighbours the result is 13, so 12 and 13 are shown side by side at
    // -100 and 100. A single icon sits at 0.
    struct Case {
        int mark, from, neighbours;
        std::vector<std::pair<float, int>> icons;
        std::vector<int> earned;  // backgrounds owned afterwards, beyond 0
        int selected;
        bool offersDouble;
    };
    const Case cases[] = {
        {7, 7, 1, {{0, 8}}, {}, 0, true},                       // the first 512
        {10, 10, 1, {{0, 11}}, {}, 0, true},                    // 4096 earns nothing
        {11, 11, 2, {{-100, 12}, {100, 13}}, {1, 2}, 2, true},  // 4096 straight to 16K
        {16, 16, 1, {{0, 17}}, {6}, 6, false},                  // 256K is never offered again
    };
    for (const Case& c : cases) {
        // Each case starts with only background 0 owned and chosen, or the backgrounds of an
        // earlier case would count as earned in this one.
        engine().Single<engine::PrefStore>().DeleteKey("pref_backgrounds_unlocked");
        data().SetIndexBackground(0);
        // A reward closed without a claim waits for the next one.
        const int carried = blockMark().Coin();
        ShootInto(c.mark, c.from, c.neighbours);
        ASSERT_EQ(Shown(), PopupKey::BLOCK_MARK) << c.mark;
        EXPECT_EQ(ShownIcons(), c.icons) << c.mark;
        std::vector<int> newIds;
        for (auto [x, id] : c.icons) newIds.push_back(id);
        // Expected is what was left unclaimed plus the coins of each new block. Nothing is claimed
        // in this loop, so the sum grows from case to case.
        EXPECT_EQ(blockMark().Coin(), carried + RewardOf(newIds)) << c.mark;
        EXPECT_EQ(TextOf(Root(), "txtCoin"), "+" + std::to_string(carried + RewardOf(newIds))) << c.mark;
        for (int index = 1; index <= 6; ++index) {
            // Backgrounds follow block ids from 12 on, at id - 11: 12 earns 1, 13 earns 2 and 17
            // earns 6. Ids 8 and 11 earn none.
            const bool owned = std::find(c.earned.begin(), c.earned.end(), index) != c.earned.end();
            EXPECT_EQ(Cosmetics::BackgroundIsUnlocked(index), owned) << c.mark << " background " << index;
        }
        EXPECT_TRUE(Cosmetics::BackgroundIsUnlocked(0));
        EXPECT_EQ(data().IndexBackground(), c.selected) << c.mark;
        EXPECT_EQ(Find(Root(), "txtNotice")->activeSelf(), !c.earned.empty()) << c.mark;
        EXPECT_EQ(board().IsShowedPopupDouble(), c.offersDouble) << c.mark;
    }
    // Made again in another run, the 8192 earns nothing new, and says nothing of it.
    ShootInto(11, 11, 1);
    ShootInto(11, 11, 1);
    EXPECT_FALSE(Find(Root(), "txtNotice")->activeSelf());
    EXPECT_EQ(data().IndexBackground(), 1);
}

TEST_F(PopupBlockMarkTest, NoThanksAnswersAfterThreeSecondsWhileTheClaimButtonPulses) {
    game().OpenPopup("BLOCK_MARK", 1);
    engine::CanvasGroup* group = Find(Root(), "btnNoThanks")->GetComponent<engine::CanvasGroup>();
    engine::Node* claim = Find(Root(), "btnClaimX");
    // At 60 frames a second the steps add up to 90 frames (1.5 s), 174 (2.9 s), 184 (3.07 s) and
    // 314 (5.23 s). The two middle ones lie close on either side of the three-second limit.
    StepFrames(Fps * 3 / 2);
    EXPECT_NEAR(claim->localScale().x, 1.15f, 0.02f) << "half-way through the first pulse";
    EXPECT_FALSE(ButtonOf(Root(), "btnNoThanks").IsInteractable());
    StepFrames(Fps * 14 / 10);
    EXPECT_FALSE(ButtonOf(Root(), "btnNoThanks").IsInteractable()) << "2.9 s";
    EXPECT_GT(group->alpha, 0.8f);
    StepFrames(Fps / 6);
    EXPECT_TRUE(ButtonOf(Root(), "btnNoThanks").IsInteractable()) << "3.07 s";
    EXPECT_FLOAT_EQ(group->alpha, 1);
    StepFrames(Fps * 2 + Fps / 6);
    EXPECT_NEAR(claim->localScale().x, 1, 0.001f) << "the pulses are over";
}

TEST_F(PopupBlockMarkTest, NoThanksPaysThePlainRewardAndAWatchedVideoXCoinTimesIt) {
    StartAds();
    struct Case {
        const char* button;
        int times;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"btnNoThanks", 1, {"g_coin_get"}},
        {"btnClaimX", Vexbrook::GameConfig::XCoin(), {"IAA", "g_coin_get", "watch_ads_x_coin"}},
    };
    for (const Case& c : cases) {
        ShootInto(7, 7, 1);
        WaitForNoThanks();
        // Empties the log of what the shot and the opening wrote, so that the names checked below
        // come from the claim alone.
        Events();
        const int coin = data().Coin(), reward = blockMark().Coin();
        ButtonOf(Root(), c.button).Press();
        // Only the multiplied claim goes through a video, and it pays once the ad has finished.
        if (c.times > 1) Run("idle\nad finish");
        Run("idle");
        EXPECT_EQ(data().Coin(), coin + c.times * reward) << c.button;
        EXPECT_EQ(blockMark().Coin(), 0) << c.button;
        EXPECT_FALSE(ButtonOf(Root(), "btnClaimX").interactable()) << c.button;
        EXPECT_FALSE(ButtonOf(Root(), "btnNoThanks").interactable()) << c.button;
        EXPECT_EQ(Shown(), PopupKey::NONE) << c.button;
        EXPECT_EQ(game().GameStatus(), Vexbrook::GameState::IS_PLAYING) << c.button;
        const json events = Events();
        EXPECT_EQ(Names(events), c.events) << c.button;
        EXPECT_EQ(
            EventNamed(events, "g_coin_get")["params"],
            json::parse(fmt::format(R"([["g_get_scene","Block Mark"],["g_get_source","Complete new target"],)"
                                    R"(["g_get_count",{}],["g_get_count_total",{}]])",
                                    c.times * reward, coin + c.times * reward)))
            << c.button;
        if (c.times > 1) {
            EXPECT_EQ(EventNamed(events, "IAA")["params"],
                      json::parse(R"([["sdk_ad_scene","New Block In Game"]])"));
        }
    }
}

TEST_F(PopupBlockMarkTest, AShortcutKeepsTheRewardAndTheEliminationWaitsForTheLastClose) {
    ShootInto(11, 11, 1, "place 0 6 0\n");
    const int reward = blockMark().Coin();
    // Makes sure that an elimination is really pending. Without one, the rest would pass through
    // the shop and back without testing the wait.
    ASSERT_TRUE(blockMark().IsEliminateBlocks);
    Run("press btnShop\nidle");
    EXPECT_EQ(Shown(), PopupKey::SHOP);
    EXPECT_EQ(popups().OpeningKeys(), std::vector<PopupKey>{PopupKey::SHOP})
        << "nothing else waits meanwhile";
    Run("press btnClose\nidle");
    ASSERT_EQ(Shown(), PopupKey::BLOCK_MARK);
    EXPECT_EQ(blockMark().Coin(), reward);
    EXPECT_EQ(TextOf(Root(), "txtCoin"), "+" + std::to_string(reward));
    WaitForNoThanks();
    Run("press btnNoThanks\nidle");
    // The elimination did not open over the shop or on the way back. It comes only when the claim
    // closes the popup for good.
    EXPECT_EQ(Shown(), PopupKey::ELIMINATED_BLOCK);
}

TEST_F(PopupBlockMarkTest, RemoveAdsAnswersOnlyWhileAdsAreOn) {
    for (bool removed : {false, true}) {
        // Set before the shot, since the shot is what opens the popup and the button takes its
        // state from then.
        data().SetIsRemovedAds(removed);
        ShootInto(7, 7, 1);
        EXPECT_EQ(ButtonOf(Root(), "btnRemoveAds").interactable(), !removed);
    }
}

}  // namespace
}  // namespace milestone_test
