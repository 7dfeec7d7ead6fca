/*
 * Checks the daily quest popup against the player's quest list: how a new day's list is drawn and
 * priced, how rows are ordered, how progress bars run and how a reward is taken. Tests change
 * progress through the game data, open the popup and compare its rows with the quests behind them.
 * Relaunching on the same day shows what was stored, and relaunching on a later day shows what is
 * drawn anew. Completing a quest moves it and taking it removes it, so quests and rows are mostly
 * looked up by key.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>
#include "DailyFixture.h"
#include "game/data/RemoteConfigHelper.h"
#include "game/popup/DailyQuestItem.h"
#include "game/popup/PopupDailyQuest.h"
#include "game/ui/MyListScroll.h"
#include "game/ui/TransformUtils.h"
#include "services/cloud/RemoteSettings.h"

namespace daily_test {
namespace {
using Vexbrook::DailyQuest;
using Vexbrook::DailyQuestItem;
using Vexbrook::DailyQuestKey;
using Vexbrook::PopupDailyQuest;
using Vexbrook::PopupKey;

class PopupDailyQuestTest : public DailySceneTest {
protected:
    PopupDailyQuest& quests() { return Popup<PopupDailyQuest>(PopupKey::DAILY_QUEST); }
    // Reads the views afresh on each call, in the order shown. Taking a reward removes its view at
    // once, so an index means another row afterwards; keep the pointer if the row is still needed.
    std::vector<DailyQuestItem*> Rows() {
        std::vector<DailyQuestItem*> rows;
        for (engine::Node* view : quests().ScrollView()->views)
            rows.push_back(view->GetComponent<DailyQuestItem>());
        return rows;
    }
    // Gives nullptr once the quest has no row. The callers dereference the result at once, so they
    // ask only for quests still in the list.
    DailyQuestItem* Row(DailyQuestKey key) {
        for (DailyQuestItem* row : Rows())
            if (row->Key() == key) return row;
        return nullptr;
    }
    std::vector<DailyQuestKey> RowKeys() {
        std::vector<DailyQuestKey> keys;
        for (DailyQuestItem* row : Rows()) keys.push_back(row->Key());
        return keys;
    }
    // The reference points into the player's list, which is reordered when a quest completes and
    // shortened when one is taken. Look the quest up again after such a change instead of keeping
    // the reference. A taken quest throws.
    DailyQuest& Quest(DailyQuestKey key) {
        for (DailyQuest& q : data().ListDailyQuests())
            if (q.Key == key) return q;
        throw std::logic_error("no such quest");
    }
    // Looks the quest up again before each step and does nothing if it is already done, so it
    // works for whatever target the day has drawn.
    void Complete(DailyQuestKey key) {
        while (!Quest(key).CheckDailyQuestDone()) data().UpdateDailyQuest(key);
    }
    // Opens the list and lets its first frame run, without waiting for the bars.
    void OpenList() {
        popups().Open(PopupKey::DAILY_QUEST);
        StepFrames(1);
    }
};

// What one quest may look like on a new day. The target can be any member of targets, and the
// reward is the coin setting plus bonus, times the target: at a setting of 50, two 4096 blocks pay
// (50 + 90) * 2 = 280.
struct Kind {
    DailyQuestKey key;
    std::set<int> targets;
    int bonus;
};

TEST_F(PopupDailyQuestTest, ANewDayListsFourteenQuestsWhoseRewardsFollowTheCoinSetting) {
    const Kind kinds[] = {
        {DailyQuestKey::GET_BLOCK_512, {7, 8}, 0},
        {DailyQuestKey::GET_BLOCK_1024, {5, 6}, 10},
        {DailyQuestKey::GET_BLOCK_2048, {3, 4}, 30},
        {DailyQuestKey::GET_BLOCK_4096, {2}, 90},
        {DailyQuestKey::GET_BLOCK_8192, {2}, 190},
        {DailyQuestKey::GET_COMBO_NICE, {6, 7, 8}, 0},
        {DailyQuestKey::GET_COMBO_GREATE, {4, 5}, 20},
        {DailyQuestKey::GET_COMBO_FASCINATING, {2}, 90},
        {DailyQuestKey::USE_PREVIEW_NEXT_BLOCK, {1, 2}, 70},
        {DailyQuestKey::USE_SWAP_SKILL, {1, 2}, 70},
        {DailyQuestKey::USE_HAMMER_SKILL, {1, 2}, 70},
        {DailyQuestKey::WATCH_VIDEO, {1}, 120},
        {DailyQuestKey::PLAY_CLASSIC, {1}, 120},
        {DailyQuestKey::PLAY_SPEED, {1}, 120},
    };
    for (int coinPerQuest : {30, 50}) {
        // The two settings are launched on different days because a day's list is kept on a
        // relaunch, and with it the rewards already worked out.
        LaunchAt(Day(coinPerQuest == 30 ? 1 : 2), [&] {
            services::RemoteSettings::Instance().SetActiveValue(Vexbrook::RemoteConfigHelper::COIN_PER_QUEST,
                                                                std::to_string(coinPerQuest));
        });
        Open(PopupKey::DAILY_QUEST);
        const auto rows = Rows();
        ASSERT_EQ(rows.size(), 14u);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Rows, table and quests are walked with one index, which is why the size is asserted
            // before the loop.
            const Kind& kind = kinds[i];
            const DailyQuest& q = data().ListDailyQuests()[i];
            ASSERT_EQ(rows[i]->Key(), kind.key) << "table order";
            EXPECT_TRUE(kind.targets.count(q.TotalTimes)) << int(kind.key) << ": target " << q.TotalTimes;
            EXPECT_EQ(q.Coin, (coinPerQuest + kind.bonus) * q.TotalTimes) << int(kind.key);
            EXPECT_EQ(TextOf(rows[i]->node(), "txtCoin"), "x" + std::to_string(q.Coin));
            EXPECT_EQ(TextOf(rows[i]->node(), "txtProgress"), "0/" + std::to_string(q.TotalTimes));
            EXPECT_EQ(TextOf(rows[i]->node(), "txtDescription"), q.Description) << "tags kept";
            EXPECT_FALSE(rows[i]->BtnGet()->interactable());
            EXPECT_FLOAT_EQ(rows[i]->ShownBarWidth(), 0);
        }
    }
    // The last pass used a setting of 50. This row suits an exact text because its target can only
    // be 2.
    EXPECT_EQ(TextOf(Rows()[3]->node(), "txtDescription"),
              "Get <color=#000FFF>2</color> blocks <sprite name=\"block11\">");
    EXPECT_EQ(TextOf(Rows()[3]->node(), "txtCoin"), "x280");
}

TEST_F(PopupDailyQuestTest, CompleteQuestsComeFirstInTheOrderTheyWereDoneWithTheirButtonsOn) {
    // PLAY_SPEED stands last in the table but is completed first, so order of completion and table
    // order give different results.
    Complete(DailyQuestKey::PLAY_SPEED);
    Complete(DailyQuestKey::GET_BLOCK_4096);
    data().UpdateDailyQuest(DailyQuestKey::GET_BLOCK_512);  // progress, not done
    EXPECT_TRUE(PopupDailyQuest::IsQuestWaiting());
    Open(PopupKey::DAILY_QUEST);
    const std::vector<DailyQuestKey> keys = RowKeys();
    ASSERT_EQ(keys.size(), 14u);
    EXPECT_EQ(keys[0], DailyQuestKey::PLAY_SPEED);
    EXPECT_EQ(keys[1], DailyQuestKey::GET_BLOCK_4096);
    EXPECT_EQ(keys[2], DailyQuestKey::GET_BLOCK_512) << "then the rest in table order";
    EXPECT_EQ(keys[13], DailyQuestKey::PLAY_CLASSIC);
    std::vector<bool> on;
    for (DailyQuestItem* row : Rows()) on.push_back(row->BtnGet()->interactable());
    // Two buttons on in total, together with the first two being on, means that the other twelve
    // are off.
    EXPECT_EQ(std::count(on.begin(), on.end(), true), 2);
    EXPECT_TRUE(on[0] && on[1]);
}

TEST_F(PopupDailyQuestTest, ProgressMadeWhileClosedRunsTheBarFromWhereItWasSeenToTheEndOnce) {
    // Completing the quest moves it up the player's list: it is found by its key.
    const DailyQuestKey key = DailyQuestKey::GET_BLOCK_2048;
    // The day may draw 3 or 4 as the target; fixing it makes the bar positions exact thirds.
    Quest(key).TotalTimes = 3;
    data().UpdateDailyQuest(key);
    Open(PopupKey::DAILY_QUEST);  // 1 of 3 seen
    const float full = Row(key)->BarWidth();
    // The bar has two thirds of its width left to run at five units a frame. Above 30 that is more
    // than 20 units, so it is still moving after the single frame that OpenList allows.
    ASSERT_GT(full, 30);
    EXPECT_NEAR(Row(key)->ShownBarWidth(), full / 3, 0.02f);
    CloseShown();

    data().UpdateDailyQuest(key);
    data().UpdateDailyQuest(key);
    OpenList();
    DailyQuestItem* row = Row(key);
    EXPECT_TRUE(row->BarRunning());
    EXPECT_NEAR(row->ShownBarWidth(), full / 3 + 5, 0.02f) << "five units a frame";
    EXPECT_EQ(TextOf(row->node(), "txtProgress"), "3/3");
    EXPECT_TRUE(row->BtnGet()->interactable());
    Run("idle");  // the driver waits for the bar
    EXPECT_FALSE(row->BarRunning());
    EXPECT_FLOAT_EQ(row->ShownBarWidth(), full);
    CloseShown();

    OpenList();
    EXPECT_FALSE(Row(key)->BarRunning()) << "seen already";
    EXPECT_FLOAT_EQ(Row(key)->ShownBarWidth(), full);
    LaunchAt(Day(0));
    EXPECT_EQ(Quest(key).PrevCompleteTimes, 3) << "what was shown is stored";
}

TEST_F(PopupDailyQuestTest, TakingARewardPaysItAndTheRowShrinksAwayWhileTheOthersMoveUp) {
    Complete(DailyQuestKey::WATCH_VIDEO);
    Open(PopupKey::DAILY_QUEST);
    DailyQuestItem* row = Rows()[0];
    ASSERT_EQ(row->Key(), DailyQuestKey::WATCH_VIDEO);
    // The neighbour, its goal position and the reward are read before the press, because the quest
    // and its view are gone from their lists right after it.
    DailyQuestItem* next = Rows()[1];
    const float top = row->node()->anchoredPosition().y;
    const int coin = data().Coin();
    const int reward = Quest(DailyQuestKey::WATCH_VIDEO).Coin;
    Events();

    row->BtnGet()->Press();
    EXPECT_FALSE(row->BtnGet()->interactable());
    EXPECT_EQ(data().Coin(), coin + reward);
    EXPECT_EQ(data().ListDailyQuests().size(), 13u);
    EXPECT_EQ(quests().ScrollView()->views.size(), 13u);
    EXPECT_FALSE(PopupDailyQuest::IsQuestWaiting());
    EXPECT_EQ(Events(),
              (nlohmann::json{Event("cloud", "get_reward_daily_quest",
                                    {{"daily_quest_name", "WATCH_VIDEO"}, {"daily_quest_number", "1"}}),
                              Event("game", "g_coin_get",
                                    {{"g_get_scene", "Daily Quest"},
                                     {"g_get_source", "Complete Mission"},
                                     {"g_get_count", reward},
                                     {"g_get_count_total", coin + reward}})}));
    // Forty frames have to be enough for the row to shrink away and for the next one to reach its
    // old place.
    StepFrames(40);
    EXPECT_FALSE(row->node()->activeSelf());
    EXPECT_FLOAT_EQ(next->node()->anchoredPosition().y, top);

    LaunchAt(Day(0));
    EXPECT_EQ(data().Coin(), coin + reward);
    EXPECT_EQ(data().ListDailyQuests().size(), 13u) << "it stays taken today";
}

TEST_F(PopupDailyQuestTest, TakingTheLastQuestLeavesAnEmptyListUntilTheNextDay) {
    auto& list = data().ListDailyQuests();
    // Leaves one quest, so that taking it empties the list.
    list.erase(list.begin() + 1, list.end());
    Complete(list[0].Key);
    Open(PopupKey::DAILY_QUEST);
    engine::Node* note = KeshCore::TransformUtils::GetTransformRecursive(quests().Popup(), "txtEmpty");
    EXPECT_FALSE(note->activeSelf());
    Rows()[0]->BtnGet()->Press();
    Run("idle");
    EXPECT_TRUE(data().ListDailyQuests().empty());
    EXPECT_TRUE(quests().ScrollView()->views.empty());
    EXPECT_TRUE(note->activeSelf());

    // An empty list on the same day means that everything was taken. It must not be mistaken for a
    // day without a list and drawn again.
    LaunchAt(Day(0));
    Open(PopupKey::DAILY_QUEST);
    EXPECT_TRUE(Rows().empty());
    LaunchAt(Day(1));
    Open(PopupKey::DAILY_QUEST);
    EXPECT_EQ(Rows().size(), 14u);
    EXPECT_FALSE(KeshCore::TransformUtils::GetTransformRecursive(quests().Popup(), "txtEmpty")->activeSelf());
}

TEST_F(PopupDailyQuestTest, AMergeOnTheBoardCountsTheBlockItMade) {
    // Puts a block of id 7 in column 2, row 6, and shoots another id 7 into that column. The merge
    // makes id 8, the 512 that the quest counts.
    Run("start classic\nclear-board\nplace 2 6 7\nhand 7\nidle\nshoot 2\nidle");
    EXPECT_EQ(Quest(DailyQuestKey::GET_BLOCK_512).CompleteTimes, 1) << "two 256s made a 512";
}

}  // namespace
}  // namespace daily_test
