/*
 * Checks that achievement counts are kept in one table per game mode, and that the shown number
 * adds classic and speed but leaves the tournament out. The one test fills the tables through
 * DataManager, reads them back through AchievementCounts, records one more achievement and then
 * compares the automation dump with the result.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/automation/Automation.h"
#include "game/data/DataManager.h"
#include "game/meta/AchievementCounts.h"
#include "game/popup/DailyAutomation.h"
#include "support/EngineFixture.h"

namespace {
using Vexbrook::AchievementCounts;
using Vexbrook::DataManager;
using Vexbrook::GameMode;

class AchievementCountsTest : public testing_support::EngineTest {
protected:
    DataManager& data() { return DataManager::Instance(); }
};

TEST_F(AchievementCountsTest, CountsAreReadPerModeAndShownForClassicAndSpeedTogether) {
    auto rows = data().AchievementNumbers();
    // Index 0 belongs to block 9 and index 8 to block 17, so classic has 1 for 9 and 2 for 10.
    rows[int(GameMode::CLASSIC)] = {1, 2};  // a table not yet completed
    rows[int(GameMode::SPEED)] = {0, 3, 0, 0, 0, 0, 0, 0, 2147483647};
    rows[int(GameMode::TOURNAMENT)] = {5};
    data().SetAchievementNumbers(rows);
    EXPECT_EQ(AchievementCounts::Count(GameMode::CLASSIC, 10), 2);
    EXPECT_EQ(AchievementCounts::Count(GameMode::CLASSIC, 17), 0) << "beyond the stored table";
    EXPECT_EQ(AchievementCounts::Count(GameMode::CLASSIC, 8), 0) << "below 1024";
    EXPECT_EQ(AchievementCounts::Shown(10), 5);
    EXPECT_EQ(AchievementCounts::Shown(9), 1) << "the tournament's 5 is not shown";
    EXPECT_EQ(AchievementCounts::Shown(17), 2147483647);

    data().SetGameMode(GameMode::CLASSIC);
    // Classic now has 1 for block 17 beside speed's 2147483647, a sum that would overflow an int.
    data().UpdateAchievement(17);
    EXPECT_EQ(AchievementCounts::Shown(17), 2147483647) << "saturates";

    Vexbrook::RegisterDailyAutomation();
    const nlohmann::json dump = engine::Automation::DumpFields()["achievements"];
    // Short tables come out padded to nine entries, and the last 1 is the update made above.
    EXPECT_EQ(dump["CLASSIC"], (nlohmann::json{1, 2, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(dump["SPEED"][1], 3);
    EXPECT_EQ(dump["TOURNAMENT"], (nlohmann::json{5, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
