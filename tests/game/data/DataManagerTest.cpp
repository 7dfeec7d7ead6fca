/*
 * Exercises the player data object together with the store beneath it. The usual pattern is to
 * change something, call Restart and read it again, which separates values that were saved from
 * values that lived in memory. Where a test must show that nothing was saved, it deletes the
 * stored record first and checks that it stays away. The clock is fixed by the fixture and carried
 * over a plain Restart, so expiry times can be compared exactly, while RestartAt moves to another
 * day.
 */
#include <set>
#include "DataFixture.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameDate.h"
#include "game/data/RemoteConfigHelper.h"
#include "services/cloud/RemoteSettings.h"

using Vexbrook::DailyQuest;
using Vexbrook::DailyQuestKey;
using Vexbrook::DataManager;
using Vexbrook::GameDataModel;
using Vexbrook::GameDate;
using Vexbrook::GameMode;

namespace {

class DataManagerTest : public data_test::DataTest {
protected:
    // Looked up on each call, because Restart builds a new context. Don't keep a reference to the
    // object or its lists across a restart.
    DataManager& data() { return DataManager::Instance(); }

    // Four one-step quests A, B, C, D standing for the kinds given.
    void FourQuests() {
        // Changes the live list through its reference and saves nothing by itself; the list
        // reaches the store with the next update or removal that saves.
        auto& list = data().ListDailyQuests();
        list.clear();
        for (DailyQuestKey key : {DailyQuestKey::GET_BLOCK_512, DailyQuestKey::GET_BLOCK_1024,
                                  DailyQuestKey::GET_BLOCK_2048, DailyQuestKey::GET_BLOCK_4096}) {
            DailyQuest q(key);
            // Real targets can be higher, such as two for GET_BLOCK_4096. With one step, a single
            // update completes the quest.
            q.TotalTimes = 1;
            list.push_back(q);
        }
    }
    std::vector<DailyQuestKey> Order() {
        std::vector<DailyQuestKey> keys;
        for (const auto& q : data().ListDailyQuests()) keys.push_back(q.Key);
        return keys;
    }
};

constexpr DailyQuestKey A = DailyQuestKey::GET_BLOCK_512, B = DailyQuestKey::GET_BLOCK_1024,
                        C = DailyQuestKey::GET_BLOCK_2048, D = DailyQuestKey::GET_BLOCK_4096;

TEST_F(DataManagerTest, ANewInstallStartsFromTheDefaultsAndWritesOnlyTheKeyRecord) {
    DataManager& d = data();
    EXPECT_EQ(d.Coin(), 0);
    EXPECT_EQ(d.Key(), 0);
    EXPECT_GE(d.TotalKey(), 4);
    EXPECT_LE(d.TotalKey(), 9);
    EXPECT_EQ(d.PiggyCoin(), 0);
    EXPECT_EQ(d.PiggyExpiredDate(), now());
    EXPECT_TRUE(d.IsSoundOn());
    EXPECT_TRUE(d.IsMusicOn());
    EXPECT_EQ(d.SkillNumbers(), (std::vector<int>{1, 1}));
    EXPECT_EQ(d.Uid(), -1);
    EXPECT_EQ(d.Uname(), "");
    EXPECT_EQ(d.Day(), 1);
    EXPECT_EQ(GameDate::ToTextDate(d.NextRewardDate()), "03/10/2024 00:00:00");
    EXPECT_EQ(d.TournamentScores(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(d.ListDailyQuests().size(), 14u);
    EXPECT_EQ(d.FreeCoinEndTime(), now());
    EXPECT_EQ(d.GameMode(), GameMode::CLASSIC);
    EXPECT_TRUE(d.AchievementNumbers()[0].empty());
    // The fixture emptied the log before the first access, so the count of one shows that all the
    // calls above were served by a single initialization.
    EXPECT_EQ(CountLog(engine::LogLevel::Debug, "Initializing DataManager."), 1);

    const auto all = prefs().All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].key, "Key Data");
    // The expected text takes the target from the live object because it is random; this also
    // shows that the stored target is the one in use.
    EXPECT_EQ(std::get<std::string>(all[0].value),
              R"({"Key":0,"TotalKey":)" + std::to_string(d.TotalKey()) + "}");
}

TEST_F(DataManagerTest, KeyTargetsCoverFourToNine) {
    std::set<int> targets;
    // If the six targets are equally likely, the chance that 200 draws miss one of them is about 1
    // in 10^15.
    for (int i = 0; i < 200; ++i) {
        data().ResetKey();
        targets.insert(data().TotalKey());
    }
    EXPECT_EQ(targets, (std::set<int>{4, 5, 6, 7, 8, 9}));
}

TEST_F(DataManagerTest, SavingSettersSurviveARestart) {
    data().SetCoin(320);
    data().SetIsSoundOn(false);
    data().SetSkillNumbers({3, 0});
    data().SetUname("Ada");
    data().SetTrophy(45);
    data().SetIsTutorialDone(true);
    data().SetIndexBackground(2);
    data().SetKey(1);                           // in memory only
    data().SetTournamentScoresLastEndTime(99);  // in memory only
    Restart();
    EXPECT_EQ(data().Coin(), 320);
    EXPECT_FALSE(data().IsSoundOn());
    EXPECT_EQ(data().SkillNumbers(), (std::vector<int>{3, 0}));
    EXPECT_EQ(data().Uname(), "Ada");
    EXPECT_EQ(data().Uid(), -1);
    EXPECT_EQ(data().Trophy(), 45);
    EXPECT_TRUE(data().IsTutorialDone());
    EXPECT_EQ(data().IndexBackground(), 2);
    // The setters that save did not carry the unsaved key along, so the value from the first start
    // is back.
    EXPECT_EQ(data().Key(), 0);
    EXPECT_EQ(data().TournamentScoresLastEndTime(), 0);
}

TEST_F(DataManagerTest, KeysStopAtTheTreasuresNeed) {
    const int total = data().TotalKey();
    for (int i = 0; i < total; ++i) data().AddKey();
    EXPECT_EQ(data().Key(), total);
    // With the record gone, a save by the next AddKey would be visible as its return.
    prefs().DeleteKey(GameDataModel::KEY_KEY_DATA);
    data().AddKey();
    EXPECT_EQ(data().Key(), total);
    EXPECT_EQ(data().TotalKey(), total);
    EXPECT_FALSE(prefs().HasKey(GameDataModel::KEY_KEY_DATA));  // nothing saved
}

TEST_F(DataManagerTest, ThePiggyBankStartsItsOfferAtTheLowerLimitAndStopsAtTheUpper) {
    // 2990 + 50 = 3040 passes the lower limit, and that addition sets the expiry to 48 hours from
    // now.
    data().SetPiggyCoin(2990);
    EXPECT_TRUE(data().AddPiggyCoin(50));
    EXPECT_EQ(data().PiggyCoin(), 3040);
    const int64_t expiry = now() + 48 * 3600;
    EXPECT_EQ(data().PiggyExpiredDate(), expiry);
    // Moves the clock on by a minute so that an expiry set anew would differ from the first one.
    engine().clock().Advance(60);
    EXPECT_TRUE(data().AddPiggyCoin(50));
    EXPECT_EQ(data().PiggyExpiredDate(), expiry);
    // 4990 + 50 would be 5040, but the bank is cut off at 5000. The addition still returns true.
    data().SetPiggyCoin(4990);
    EXPECT_TRUE(data().AddPiggyCoin(50));
    EXPECT_EQ(data().PiggyCoin(), 5000);
    Restart();
    EXPECT_EQ(data().PiggyCoin(), 5000);
    EXPECT_EQ(data().PiggyExpiredDate(), expiry);
    data().ResetPiggyCoin();
    EXPECT_EQ(data().PiggyCoin(), 0);
    // The reset empties the bank but leaves the running expiry alone, and while that lies ahead
    // the next addition returns false.
    EXPECT_EQ(data().PiggyExpiredDate(), expiry);
    EXPECT_FALSE(data().AddPiggyCoin(50));
}

TEST_F(DataManagerTest, CompletedQuestsGatherAtTheTopInTheOrderOfCompletion) {
    FourQuests();
    // C comes from the third place to the top, and the others keep their order behind it.
    data().UpdateDailyQuest(C);
    EXPECT_EQ(Order(), (std::vector{C, A, B, D}));
    // A already stands right after the completed C, so finishing it moves nothing.
    data().UpdateDailyQuest(A);
    EXPECT_EQ(Order(), (std::vector{C, A, B, D}));
    // Two quests are done, so D goes to index 2, behind them and ahead of the open B.
    data().UpdateDailyQuest(D);
    EXPECT_EQ(Order(), (std::vector{C, A, D, B}));
    EXPECT_TRUE(data().CheckAnyDailyQuestDone());
    Restart();
    EXPECT_EQ(Order(), (std::vector{C, A, D, B}));
}

TEST_F(DataManagerTest, AQuestAtItsTargetCountsNoFurtherAndSavesNothing) {
    FourQuests();
    // Block id 8 is the 512 block, which is quest A at the top of the list.
    data().UpdateDailyQuestGetBlock(8);
    ASSERT_TRUE(data().ListDailyQuests()[0].CheckDailyQuestDone());
    // Removes the record that the completion wrote, so that a second save could not go unnoticed.
    prefs().DeleteKey(GameDataModel::KEY_DAILY_QUEST);
    data().UpdateDailyQuestGetBlock(8);
    EXPECT_EQ(data().ListDailyQuests()[0].CompleteTimes, 1);
    EXPECT_FALSE(prefs().HasKey(GameDataModel::KEY_DAILY_QUEST));
}

TEST_F(DataManagerTest, ProgressShortOfTheTargetIsSaved) {
    // This reference is valid only until the Restart below; after it the list is fetched again.
    auto& quest = data().ListDailyQuests()[0];
    ASSERT_EQ(quest.Key, DailyQuestKey::GET_BLOCK_512);
    data().UpdateDailyQuestGetBlock(8);
    Restart();
    EXPECT_EQ(data().ListDailyQuests()[0].CompleteTimes, 1);
    RestartAt({2024, 3, 11, 0, 0, 1});  // the next day brings a new list
    EXPECT_EQ(data().ListDailyQuests()[0].CompleteTimes, 0);
}

TEST_F(DataManagerTest, BlocksAndCombosReportTheirQuests) {
    const std::pair<int, DailyQuestKey> blocks[] = {{8, DailyQuestKey::GET_BLOCK_512},
                                                    {9, DailyQuestKey::GET_BLOCK_1024},
                                                    {12, DailyQuestKey::GET_BLOCK_8192}};
    for (auto [id, questKey] : blocks) {
        data().UpdateDailyQuestGetBlock(id);
        // Finding a quest by its key's number works while the list is in its first order. A
        // completed quest moves to the top and would shift the positions, so this holds as long as
        // none of these updates completes one.
        EXPECT_EQ(data().ListDailyQuests()[int(questKey)].CompleteTimes, 1) << id;
    }
    data().UpdateDailyQuestGetCombo(1);
    EXPECT_EQ(data().ListDailyQuests()[int(DailyQuestKey::GET_COMBO_GREATE)].CompleteTimes, 1);
    // Ids 7 and 13 lie just outside the blocks that have quests, and the combos in the next line
    // have none either. The sum must therefore stay at 4, from three blocks and one combo.
    for (int id : {7, 13}) data().UpdateDailyQuestGetBlock(id);
    for (int combo : {-1, 3, 4}) data().UpdateDailyQuestGetCombo(combo);
    int progress = 0;
    for (const auto& q : data().ListDailyQuests()) progress += q.CompleteTimes;
    EXPECT_EQ(progress, 4);
}

TEST_F(DataManagerTest, QuestRewardsFollowTheCoinSetting) {
    auto& remote = services::RemoteSettings::Instance();
    // Set before the quest is built, because the constructor works out the reward from the value
    // active at that moment.
    remote.SetActiveValue(Vexbrook::RemoteConfigHelper::COIN_PER_QUEST, "50");
    const DailyQuest quest(DailyQuestKey::GET_BLOCK_4096);
    EXPECT_EQ(quest.TotalTimes, 2);
    EXPECT_EQ(quest.Coin, 280);
    // The sprite name carries the block id and not its value: 4096 is 2^12, which is id 11.
    EXPECT_EQ(quest.Description, "Get <color=#000FFF>2</color> blocks <sprite name=\"block11\">");
    // Extreme settings saturate rather than overflow.
    remote.SetActiveValue(Vexbrook::RemoteConfigHelper::COIN_PER_QUEST, "2147483647");
    EXPECT_EQ(DailyQuest(DailyQuestKey::GET_BLOCK_512).Coin, 2147483647);
    // The target range includes its maximum, so an excluded upper end would have to be max + 1,
    // which does not fit an int here. With both limits equal, the maximum is the one possible
    // result.
    remote.SetActiveValue(Vexbrook::RemoteConfigHelper::MIN_KEY, "2147483647");
    remote.SetActiveValue(Vexbrook::RemoteConfigHelper::MAX_KEY, "2147483647");
    data().ResetKey();
    EXPECT_EQ(data().TotalKey(), 2147483647);
}

TEST_F(DataManagerTest, RemovingAQuestGivesItsFormerPlace) {
    FourQuests();
    // The return value is the index the quest had before removal, and -1 once it is no longer in
    // the list.
    EXPECT_EQ(data().RemoveDailyQuest(C), 2);
    EXPECT_EQ(data().RemoveDailyQuest(C), -1);
    EXPECT_EQ(Order(), (std::vector{A, B, D}));
    Restart();
    EXPECT_EQ(Order(), (std::vector{A, B, D}));
}

TEST_F(DataManagerTest, ClaimingTheDailyRewardMovesToTomorrow) {
    data().AddNextRewardDate();
    // The event names day 1, the day being claimed, although Day() already gives 2 afterwards.
    EXPECT_NE(AnalyticsLines().find(R"("get_daily_reward","params":[["daily_reward_day","1"]])"),
              std::string::npos)
        << AnalyticsLines();
    EXPECT_EQ(data().Day(), 2);
    EXPECT_EQ(GameDate::ToTextDate(data().NextRewardDate()), "03/11/2024 00:00:00");
    Restart();
    EXPECT_EQ(data().Day(), 2);
    // On the day the next reward falls due, the streak still stands.
    RestartAt({2024, 3, 11, 9, 0, 0});
    EXPECT_EQ(data().Day(), 2);
    RestartAt({2024, 3, 13, 9, 0, 0});  // the 12th was missed
    EXPECT_EQ(data().Day(), 1);
}

TEST_F(DataManagerTest, TheFreeCoinPaysAndStartsItsCooldown) {
    data().AddFreeCoin();
    EXPECT_EQ(data().Coin(), 100);
    EXPECT_EQ(data().FreeCoinEndTime(), now() + 600);
    EXPECT_EQ(data().ListDailyQuests()[0].Key, DailyQuestKey::WATCH_VIDEO);  // done at its single try
    EXPECT_EQ(data().ListDailyQuests()[0].CompleteTimes, 1);
    // Worked out before the restart and compared after it, which checks that the end is stored as
    // a fixed moment and not started again.
    const int64_t end = now() + 600;
    Restart();
    EXPECT_EQ(data().Coin(), 100);
    EXPECT_EQ(data().FreeCoinEndTime(), end);
}

TEST_F(DataManagerTest, AchievementsCountBlocksFrom1024InTheCurrentMode) {
    // Id 8 is the 512 block, one below the first that counts, so the list is not even created.
    data().UpdateAchievement(8);
    EXPECT_TRUE(data().AchievementNumbers()[0].empty());
    // Nine slots for ids 9 to 17, where a block's slot is its id minus 9: id 9 goes to slot 0 and
    // id 17 to slot 8.
    data().AchievementNumbers()[0].assign(9, 0);
    data().UpdateAchievement(9);
    data().UpdateAchievement(17);
    data().SetGameMode(GameMode::TOURNAMENT);
    // The tournament list is still empty. Id 10 belongs in slot 1, so the list grows to two
    // entries with a zero in front.
    data().UpdateAchievement(10);
    EXPECT_EQ(data().AchievementNumbers()[2], (std::vector<int>{0, 1}));
    Restart();
    EXPECT_EQ(data().AchievementNumbers()[0], (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(data().AchievementNumbers()[1].empty());
    EXPECT_TRUE(data().AchievementNumbers()[2].empty());  // tournament counts are not kept
}

TEST_F(DataManagerTest, ResettingTournamentScoresSavesThem) {
    // Writes the record straight to the store, so the restart is what brings it into the player
    // data.
    GameDataModel::SaveTournamentScoresData({1'710'000'000, {100, 200, -1}});
    Restart();
    EXPECT_EQ(data().TournamentScores(), (std::vector<int>{100, 200, -1}));
    data().ResetTournamentScores();
    Restart();
    EXPECT_EQ(data().TournamentScores(), (std::vector<int>{-1, -1, -1}));
    // The reset clears the scores but keeps the end time that was stored with them.
    EXPECT_EQ(data().TournamentScoresLastEndTime(), 1'710'000'000);
}

}  // namespace
