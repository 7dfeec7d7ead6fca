/*
 * Sends each of the cloud analytics events once and compares the journal's record with a table of
 * expected names and parameters. The specific events carry their numbers and enum names as text,
 * while the general integer and float forms keep real JSON numbers. The table keeps the two apart
 * by writing "11" with quotes and -3 without.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "game/data/AnalyticsEventHelper.h"
#include "services/analytics/AnalyticsJournal.h"
#include "support/EngineFixture.h"

using Vexbrook::AnalyticsEventHelper;
using Vexbrook::DailyQuestKey;
using Vexbrook::GameMode;
using Vexbrook::Skill;

class AnalyticsEventHelperTest : public testing_support::EngineTest {};

TEST_F(AnalyticsEventHelperTest, EveryCloudEventSendsItsParametersAsText) {
    using H = AnalyticsEventHelper;
    // Each row is compared as parsed JSON, where pairs in an array keep their order. 0.25 has an
    // exact binary form, so the float that was sent equals the parsed number without a tolerance.
    const struct {
        std::function<void()> send;
        const char* name;
        const char* params;
    } cases[] = {
        {[] { H::OnScreenLoading(); }, "on_screen_loading", "[]"},
        {[] { H::OnScreenPlaying(); }, "on_screen_playing", "[]"},
        {[] { H::StartPlaying(GameMode::TOURNAMENT); }, "start_playing", R"([["game_mode","TOURNAMENT"]])"},
        {[] { H::GameOver(GameMode::SPEED, 11); }, "game_over",
         R"([["game_mode","SPEED"],["highest_block_id","11"]])"},
        {[] { H::WatchAdsStartBlock(5); }, "watch_ads_start_block", R"([["block_id","5"]])"},
        {[] { H::BuyStartBlock(6); }, "buy_start_block", R"([["block_id","6"]])"},
        {[] { H::WatchAdsPreviewBlock(); }, "watch_ads_preview_block", "[]"},
        {[] { H::BuyPreviewBlock(); }, "buy_preview_block", "[]"},
        {[] { H::WatchAdsXCoin(150); }, "watch_ads_x_coin", R"([["block_coin_reward","150"]])"},
        {[] { H::WatchAdsDoubleBlock(9); }, "watch_ads_double_block", R"([["block_id","9"]])"},
        {[] { H::MergeBlock256k(3); }, "merge_block_256k", R"([["block_number","3"]])"},
        {[] { H::WatchAdsFreeCoin(); }, "watch_ads_free_coin", "[]"},
        {[] { H::UseSkill(Skill::HAMMER); }, "use_skill", R"([["skill_name","HAMMER"]])"},
        {[] { H::OpenTreasure(4); }, "open_treasure", R"([["key","4"]])"},
        {[] { H::GetRewardDailyQuest(DailyQuestKey::GET_COMBO_GREATE, 5); }, "get_reward_daily_quest",
         R"([["daily_quest_name","GET_COMBO_GREATE"],["daily_quest_number","5"]])"},
        {[] { H::GetDailyReward(7); }, "get_daily_reward", R"([["daily_reward_day","7"]])"},
        {[] { H::Share(); }, "share", "[]"},
        {[] { H::Rate(5); }, "rate", R"([["rate_star","5"]])"},
        // The general forms keep their value types.
        {[] { H::LogEventIntParameter("e", "n", -3); }, "e", R"([["n",-3]])"},
        {[] { H::LogEventFloatParameter("e", "f", 0.25f); }, "e", R"([["f",0.25]])"},
    };
    for (const auto& c : cases) {
        c.send();
        // Taking the events also removes them, so each row finds its own event and none left over
        // from the row before.
        nlohmann::json sent = engine().Single<services::AnalyticsJournal>().TakeSent();
        // Has to stop the test, since the lines below read element 0. On an empty array that is
        // not const, indexing would insert a null instead of failing.
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0]["service"], "cloud");
        EXPECT_EQ(sent[0]["name"], c.name);
        EXPECT_EQ(sent[0]["params"], nlohmann::json::parse(c.params)) << c.name;
    }
}
