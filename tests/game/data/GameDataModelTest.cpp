/*
 * Tests how GameDataModel loads and saves player records as text and integers in the preferences
 * store. Most tests put a raw value under a key or call a Save method, then check what the
 * matching Load method returns and sometimes what is left in the store. The expected dates and
 * times depend on the fixture's clock, whose local day is 03/10/2024. Together the tests fix the
 * rule that a stale, damaged or absent record gives a usable default or an empty result.
 */
#include "DataFixture.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameDate.h"
#include "game/data/JsonRecord.h"

using Vexbrook::BlockType;
using Vexbrook::DailyQuestKey;
using Vexbrook::GameData;
using Vexbrook::GameDataModel;
using Vexbrook::GameDate;

namespace {

class GameDataModelTest : public data_test::DataTest {
protected:
    // Builds a list of one quest, so a list that was kept (size 1) can't be mistaken for a fresh
    // one (size 14).
    static std::string Quests(const std::string& date, int completeTimes) {
        return R"({"CurrentQuestDate":")" + date + R"(","ListDailyQuests":[{"Key":0,"Description":"d",)" +
               R"("PrevCompleteTimes":0,"CompleteTimes":)" + std::to_string(completeTimes) +
               R"(,"TotalTimes":7,"Coin":210}]})";
    }
    static std::string Reward(const std::string& date, int day) {
        return R"({"NextRewardDate":")" + date + R"(","Day":)" + std::to_string(day) + "}";
    }
    // Only the blocks vary; the rest is a valid run, so a refusal can be traced to the blocks. In
    // the constructor the block id mark (8) comes before the next id (5), the reverse of their
    // order in the stored text.
    static GameData Run(std::vector<GameData::BlockData> blocks) {
        return GameData(1, 900, std::move(blocks), {0, 0, 4, BlockType::COIN}, {0, 0.5f, 0}, 8, 5, false,
                        true, 3);
    }
};

TEST_F(GameDataModelTest, AQuestListFromTodaySurvivesAndOneFromYesterdayIsReplaced) {
    prefs().SetString(GameDataModel::KEY_DAILY_QUEST, Quests("03/10/2024 00:00:00", 5));
    auto today = GameDataModel::LoadDailyQuestsData();
    ASSERT_EQ(today.ListDailyQuests.size(), 1u);
    EXPECT_EQ(today.ListDailyQuests[0].CompleteTimes, 5);

    prefs().SetString(GameDataModel::KEY_DAILY_QUEST, Quests("03/09/2024 00:00:00", 5));
    auto fresh = GameDataModel::LoadDailyQuestsData();
    EXPECT_EQ(fresh.CurrentQuestDate, "03/10/2024 00:00:00");
    ASSERT_EQ(fresh.ListDailyQuests.size(), 14u);
    // A fresh list holds keys 0 to 13 in order, with the old progress of 5 gone.
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(fresh.ListDailyQuests[i].Key, DailyQuestKey(i));
        EXPECT_EQ(fresh.ListDailyQuests[i].CompleteTimes, 0);
    }
    // Not written until the first progress.
    EXPECT_EQ(prefs().GetString(GameDataModel::KEY_DAILY_QUEST), Quests("03/09/2024 00:00:00", 5));
}

// Stored days run from 1 to 8, where 8 means that the whole week is taken. It is kept while its
// date is still ahead and becomes day 1 once that date arrives. A date before today loses the
// streak: 03/08 with day 5 loads as today with day 1.
TEST_F(GameDataModelTest, TheDailyRewardCalendarFollowsTheNextRewardDate) {
    const struct {
        const char* date;
        int day;
        const char* nextDate;
        int nextDay;
    } cases[] = {
        {"03/10/2024 00:00:00", 3, "03/10/2024 00:00:00", 3},  // today, claimable
        {"03/11/2024 00:00:00", 4, "03/11/2024 00:00:00", 4},  // taken today
        {"03/10/2024 00:00:00", 8, "03/10/2024 00:00:00", 1},  // all seven taken: start again
        {"03/11/2024 00:00:00", 8, "03/11/2024 00:00:00", 8},  // the seventh taken today
        {"03/08/2024 00:00:00", 5, "03/10/2024 00:00:00", 1},  // a day missed
        {"03/11/2024 00:00:00", 9, "03/10/2024 00:00:00", 1},  // no such day: unreadable
    };
    for (const auto& c : cases) {
        prefs().SetString(GameDataModel::KEY_DAILY_REWARD, Reward(c.date, c.day));
        auto r = GameDataModel::LoadRewardDateData();
        EXPECT_EQ(r.NextRewardDate, c.nextDate) << c.date << " day " << c.day;
        EXPECT_EQ(r.Day, c.nextDay) << c.date << " day " << c.day;
    }
}

TEST_F(GameDataModelTest, AFreeCoinTimeIsKeptOnlyWithinOneCooldownAhead) {
    // Both columns are seconds from now. The cooldown is 600 seconds: 600 ahead is kept, while 601
    // ahead, or a time already past, loads as the current time. The upper limit keeps a changed
    // device clock from causing a long wait.
    const struct {
        int64_t offset;
        int64_t loaded;
    } cases[] = {{300, 300}, {600, 600}, {0, 0}, {601, 0}, {7200, 0}, {-60, 0}};
    for (const auto& c : cases) {
        GameDataModel::SaveFreeCoinEndTime(now() + c.offset);
        EXPECT_EQ(GameDataModel::LoadFreeCoinEndTime(), now() + c.loaded) << c.offset;
    }
    prefs().DeleteKey(GameDataModel::KEY_FREE_COIN_END_TIME);
    EXPECT_EQ(GameDataModel::LoadFreeCoinEndTime(), now());
}

TEST_F(GameDataModelTest, AStoredRunComesBackAsItWasSaved) {
    EXPECT_FALSE(GameDataModel::CheckExistentClassicGameData());
    EXPECT_FALSE(GameDataModel::LoadClassicGameData());
    const GameData run =
        Run({{0, 6, 3, BlockType::NONE}, {0, 5, 2, BlockType::KEY}, {4, 6, 11, BlockType::PIGGY_COIN}});
    GameDataModel::SaveClassicGameData(run);
    EXPECT_TRUE(GameDataModel::CheckExistentClassicGameData());
    // The two modes are stored under separate keys, so saving one must not make the other look
    // present.
    EXPECT_FALSE(GameDataModel::CheckExistentSpeedGameData());
    auto back = GameDataModel::LoadClassicGameData();
    ASSERT_TRUE(back);
    // Comparing the texts covers all written fields at once; the checks after it read a few
    // members directly.
    EXPECT_EQ(KeshCore::JsonRecord::ToText(*back), KeshCore::JsonRecord::ToText(run));
    ASSERT_EQ(back->ListBlocksData.size(), 3u);
    EXPECT_EQ(back->ListBlocksData[2].Type, BlockType::PIGGY_COIN);
    EXPECT_EQ(back->BlockListener.Id, 4);
    EXPECT_EQ(back->BlockListener.Type, BlockType::COIN);

    GameDataModel::DeleteClassicGameData();
    EXPECT_FALSE(GameDataModel::CheckExistentClassicGameData());
}

TEST_F(GameDataModelTest, ARunWithABlockOffTheBoardIsNoRunToContinue) {
    // Each entry breaks one rule: column 5 or -1, row 7, id 18 or -1, and two blocks in the same
    // cell. Columns end at 4 and rows at 6, as the block at 4, 6 in the test above shows.
    const std::vector<GameData::BlockData> damaged[] = {
        {{5, 6, 1, BlockType::NONE}},  {{0, 7, 1, BlockType::NONE}},
        {{-1, 0, 1, BlockType::NONE}}, {{0, 6, 18, BlockType::NONE}},
        {{0, 6, -1, BlockType::NONE}}, {{2, 6, 1, BlockType::NONE}, {2, 6, 3, BlockType::NONE}},
    };
    for (const auto& blocks : damaged) {
        // Saving does not validate, so the damaged run does reach the store and is refused on
        // reading.
        GameDataModel::SaveSpeedGameData(Run(blocks));
        // The existence check reads the record too; a key that is present is not enough, or the
        // player would be offered a run that can't be loaded.
        EXPECT_FALSE(GameDataModel::CheckExistentSpeedGameData());
        EXPECT_FALSE(GameDataModel::LoadSpeedGameData());
        EXPECT_GE(CountLog(engine::LogLevel::Warning, "\"Speed Board Data\" is unreadable"), 1);
    }
    GameData badHand = Run({});
    // The block in hand has its id checked as well, even when the board is empty.
    badHand.BlockListener.Id = 40;
    GameDataModel::SaveSpeedGameData(badHand);
    EXPECT_FALSE(GameDataModel::LoadSpeedGameData());
}

TEST_F(GameDataModelTest, EveryUnreadableRecordFallsBackToItsDefaultWithAWarning) {
    // Not JSON, not an object, and an object whose members each record refuses.
    const char* wrongMembers = R"({"Key":"x","Coin":"x","Id":"x","SkillNumbers":[1],)"
                               R"("Achievements":{},"Scores":[1,2],"Life":true,"Day":0})";
    const char* garbage[] = {"{not json", "[]", wrongMembers};
    for (const char* text : garbage) {
        for (const char* key :
             {GameDataModel::KEY_KEY_DATA, GameDataModel::KEY_PIGGY_COIN, GameDataModel::KEY_DAILY_QUEST,
              GameDataModel::KEY_DAILY_REWARD, GameDataModel::KEY_USER_INFO,
              GameDataModel::KEY_CLASSIC_ACHIEVEMENTS, GameDataModel::KEY_SKILL_NUMBERS,
              GameDataModel::KEY_TOURNAMENT_SCORES, GameDataModel::KEY_CLASSIC_BOARD_DATA})
            prefs().SetString(key, text);
        // This value is plain text and not a JSON record, so it is set apart from the loop.
        prefs().SetString(GameDataModel::KEY_FREE_COIN_END_TIME, text);

        const auto keys = GameDataModel::LoadKeyData();
        EXPECT_EQ(keys.Key, 0);
        // The total is only bounded here; the loaded value is used below to build the expected
        // text.
        EXPECT_GE(keys.TotalKey, 4);
        EXPECT_EQ(GameDataModel::LoadPiggyData().Coin, 0);
        EXPECT_EQ(GameDataModel::LoadDailyQuestsData().ListDailyQuests.size(), 14u);
        EXPECT_EQ(GameDataModel::LoadRewardDateData().Day, 1);
        EXPECT_EQ(GameDataModel::LoadUserInfo().Id, -1);
        EXPECT_FALSE(GameDataModel::LoadClassicAchievementData());
        EXPECT_EQ(GameDataModel::LoadSkillData(), (std::vector<int>{1, 1}));
        EXPECT_EQ(GameDataModel::LoadTournamentScoresData().Scores, (std::vector<int>{-1, -1, -1}));
        EXPECT_FALSE(GameDataModel::LoadClassicGameData());
        EXPECT_EQ(GameDataModel::LoadFreeCoinEndTime(), now());
        // Nine JSON records were loaded, each giving one warning. The free coin time falls back
        // without this message.
        EXPECT_EQ(CountLog(engine::LogLevel::Warning, "unreadable"), 9) << text;

        // The unreadable quest and reward records are deleted; the key record is written anew.
        EXPECT_FALSE(prefs().HasKey(GameDataModel::KEY_DAILY_QUEST));
        EXPECT_FALSE(prefs().HasKey(GameDataModel::KEY_DAILY_REWARD));
        EXPECT_EQ(prefs().GetString(GameDataModel::KEY_KEY_DATA),
                  R"({"Key":0,"TotalKey":)" + std::to_string(keys.TotalKey) + "}");
    }
}

TEST_F(GameDataModelTest, IntegerKeysReadTheirFlagsAsTheTableSays) {
    // With nothing stored, sound and music are on and the tutorial counts as not done.
    EXPECT_TRUE(GameDataModel::LoadSoundData());
    EXPECT_TRUE(GameDataModel::LoadMusicData());
    EXPECT_FALSE(GameDataModel::LoadIsTutorialDone());
    // A value of -1 tells the two rules apart: it is not 0, yet it is not above 0.
    prefs().SetInt(GameDataModel::KEY_SOUND, -1);
    prefs().SetInt(GameDataModel::KEY_IS_TUTORIAL_DONE, -1);
    prefs().SetInt(GameDataModel::KEY_IS_REMOVED_ADS, 2);
    EXPECT_TRUE(GameDataModel::LoadSoundData());        // true when not 0
    EXPECT_FALSE(GameDataModel::LoadIsTutorialDone());  // true when above 0
    EXPECT_TRUE(GameDataModel::LoadIsRemovedAds());
    GameDataModel::SaveMusicData(false);
    // The fallback of 7 proves that a 0 was really written, since a missing key would give 7.
    EXPECT_EQ(prefs().GetInt(GameDataModel::KEY_MUSIC, 7), 0);
}

TEST_F(GameDataModelTest, RecordsAreWrittenInTheirMemberOrder) {
    GameDataModel::SavePiggyData({3040, GameDate::ToTickDate(1'704'067'200)});
    GameDataModel::SaveUserInfo({12, "Ada"});
    GameDataModel::SaveSkillData({2, 0});
    GameDataModel::SaveSpeedAchievementData({0, 3});
    GameDataModel::SaveTournamentScoresData({1'710'000'000, {120, -1, -1}});
    GameDataModel::SaveRewardDateData({"03/11/2024 00:00:00", 2});
    // The keys are spelled out here instead of taken from the constants, so changing a constant,
    // which would orphan existing saves, fails this test.
    EXPECT_EQ(prefs().GetString("Piggy Coin"), R"({"Coin":3040,"ExpiredDate":"-8584975396854775808"})");
    EXPECT_EQ(prefs().GetString("User Info"), R"({"Id":12,"Name":"Ada"})");
    EXPECT_EQ(prefs().GetString("Skill Numbers"), R"({"SkillNumbers":[2,0]})");
    EXPECT_EQ(prefs().GetString("Speed Achievements"), R"({"Achievements":[0,3]})");
    EXPECT_EQ(prefs().GetString("Tournament Scores"), R"({"LastEndTime":1710000000,"Scores":[120,-1,-1]})");
    EXPECT_EQ(prefs().GetString("Daily Reward"), R"({"NextRewardDate":"03/11/2024 00:00:00","Day":2})");
}

}  // namespace
