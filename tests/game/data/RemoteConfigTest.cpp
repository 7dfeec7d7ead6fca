/*
 * Follows the game's tunable values from the built-in table, through the remote settings service,
 * to the typed getters of GameConfig. Tests either put an active value straight into the service
 * or write a server file and run the cloud start-up with a chosen outcome. Settings and the server
 * file are prepared before the start-up begins, and the answers are then awaited by stepping
 * frames. The log is drained by each count, so the order of the log checks matters.
 */
#include <algorithm>
#include <fstream>
#include <set>
#include "DataFixture.h"
#include "game/data/CloudServicesController.h"
#include "game/data/GameConfig.h"
#include "game/data/RemoteConfigHelper.h"
#include "services/cloud/RemoteSettings.h"

using Vexbrook::CloudServicesController;
using Vexbrook::GameConfig;
using Vexbrook::RemoteConfigHelper;

namespace {

class RemoteConfigTest : public data_test::DataTest {
protected:
    // Bypasses the fetch and makes the text active at once, so getters can be tested without
    // starting the cloud services.
    void SetRemote(const std::string& key, const std::string& text) {
        services::RemoteSettings::Instance().SetActiveValue(key, text);
    }
    void WriteServerValues(const std::string& json) {
        std::ofstream(engine().config().dataDir / "remote-settings.json") << json;
    }
    // Starts the cloud services with an answer at once and waits for the first fetch to end.
    void BeginCloud(const std::string& outcome) {
        settings().Set("remote_settings_delay", 0);
        settings().Set("remote_settings_outcome", outcome);
        CloudServicesController::Instance().OnInitialization();
    }
    // Gives false if the controller is not initialised within StepUntil's five seconds. True means
    // that the fetch has ended, not that it succeeded: the "failure" outcome initialises as well.
    bool StartCloud(const std::string& outcome) {
        BeginCloud(outcome);
        return StepUntil([] { return CloudServicesController::Instance().isCloudInitialized; });
    }
    // Waits for the dependency check's answer, then lets some frames pass.
    void CheckDependencies(services::DependencyStatus expected) {
        // A fatal assertion leaves only this helper, not the test that called it, so the caller's
        // later checks still run.
        ASSERT_TRUE(
            StepUntil([&] { return CloudServicesController::Instance().dependencyStatus == expected; }));
        // The extra frames give a fetch time to begin, and give a wrongly set initialised flag
        // time to show.
        StepFrames(30);
    }
};

TEST_F(RemoteConfigTest, TheTableHasEveryKeyOnceWithADefaultOfItsType) {
    const auto& table = RemoteConfigHelper::Table();
    EXPECT_EQ(table.size(), 36u);
    std::set<std::string> keys;
    for (const auto& s : table) {
        // insert reports false for a key already in the set, which is how a duplicate entry is
        // caught.
        EXPECT_TRUE(keys.insert(s.key).second) << s.key;
        // Every default is fed back as if it were a remote value, and the log must stay free of
        // warnings about remote settings.
        SetRemote(s.key, s.def);
    }
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "remote setting"), 0);
}

TEST_F(RemoteConfigTest, GameConfigReadsTheDefaultsBeforeAnyFetch) {
    EXPECT_EQ(GameConfig::CoinPerQuest(), 30);
    EXPECT_EQ(GameConfig::Life(), 1);
    EXPECT_EQ(GameConfig::ComboScores(), (std::vector<int>{0, 0, 20, 50, 100, 300, 500}));
    EXPECT_EQ(GameConfig::ComboCoins(), (std::vector<int>{0, 0, 0, 1, 2, 3}));
    EXPECT_EQ(GameConfig::ItemRatios(), (std::vector<int>{50, 25, 50}));
    EXPECT_EQ(GameConfig::SkillPrices(), (std::vector<int>{300, 200}));
    EXPECT_EQ(GameConfig::PiggyTimeInSeconds(), 172800);
    EXPECT_EQ(GameConfig::FreeCoinTimeInSeconds(), 600);
    EXPECT_FALSE(GameConfig::IsShowingBanner());
    EXPECT_EQ(GameConfig::RevivePrice(), 200);
    EXPECT_STREQ(GameConfig::GAME_NAME, "Brickmoor");
    const auto& blocks = GameConfig::ListStartBlockInfo();
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0].BlockId, 7);
    EXPECT_EQ(blocks[0].Price, 50);
    EXPECT_EQ(blocks[4].BlockId, 11);
    EXPECT_EQ(blocks[4].Price, 400);
}

TEST_F(RemoteConfigTest, AnActivatedValueTakesEffectAtOnce) {
    SetRemote(RemoteConfigHelper::SKILL_PRICES, "250,150");
    // The spaces around the number are deliberate: surrounding blanks do not make a value
    // unreadable.
    SetRemote(RemoteConfigHelper::COIN_PER_QUEST, " 50 ");
    SetRemote(RemoteConfigHelper::IS_SHOWING_BANNER, "true");
    EXPECT_EQ(GameConfig::SkillPrices(), (std::vector<int>{250, 150}));
    EXPECT_EQ(GameConfig::CoinPerQuest(), 50);
    EXPECT_TRUE(GameConfig::IsShowingBanner());
}

TEST_F(RemoteConfigTest, AListReadOnceFollowsEveryLaterChangeOfTheValues) {
    // Held as a reference, not a copy. The later checks show the same list object being refilled,
    // from 300, 200 to 250, 150, so code keeping such a reference sees new values without asking
    // again.
    const std::vector<int>& held = GameConfig::SkillPrices();
    EXPECT_EQ(held, (std::vector<int>{300, 200}));
    SetRemote(RemoteConfigHelper::SKILL_PRICES, "250, 150");
    EXPECT_EQ(GameConfig::SkillPrices(), (std::vector<int>{250, 150}));
    EXPECT_EQ(held, (std::vector<int>{250, 150}));

    WriteServerValues(R"({"vexbrook_skill_prices": "120, 80"})");
    ASSERT_TRUE(StartCloud("success"));
    EXPECT_EQ(GameConfig::SkillPrices(), (std::vector<int>{120, 80}));

    // The activated values are kept on the device: the next launch starts with them.
    Restart();
    EXPECT_EQ(GameConfig::SkillPrices(), (std::vector<int>{120, 80}));
}

// The getters return their fixed speeds even with a readable 0.5 active for both keys, so changing
// these values remotely has no effect.
TEST_F(RemoteConfigTest, TheStoneSpeedsIgnoreTheirRemoteValues) {
    SetRemote(RemoteConfigHelper::STONE_MOVE_DOWN_SPEED, "0.5");
    SetRemote(RemoteConfigHelper::STONE_MOVE_UP_SPEED, "0.5");
    EXPECT_FLOAT_EQ(GameConfig::StoneMoveDownSpeed(), 0.0007f);
    EXPECT_FLOAT_EQ(GameConfig::StoneMoveUpSpeed(), 0.009f);
}

// A bad value falls back as a whole: "250, abc" gives 300, 200 and not a mix of 250 and the
// default 200. The two long integers for LIFE lie one step outside the 32-bit range. The text with
// brackets would close a surrounding JSON array early if it were pasted in unchecked, so it must
// be refused like the others.
TEST_F(RemoteConfigTest, AValueThatDoesNotReadAsItsTypeGivesTheDefaultWithAWarning) {
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {RemoteConfigHelper::LIFE, "2147483648"},
        {RemoteConfigHelper::LIFE, "-2147483649"},
        {RemoteConfigHelper::LIFE, "two"},
        {RemoteConfigHelper::LIFE, "1.5"},
        {RemoteConfigHelper::LIFE, ""},
        {RemoteConfigHelper::SKILL_PRICES, "250, abc"},
        {RemoteConfigHelper::SKILL_PRICES, "250"},  // one price for two skills
        {RemoteConfigHelper::SKILL_PRICES, "250, 9999999999"},
        {RemoteConfigHelper::SKILL_PRICES, "1]}, \"x\": [2"},
        {RemoteConfigHelper::COMBO_SCORES, ""},
        {RemoteConfigHelper::IS_SHOWING_BANNER, "maybe"},
    };
    for (const auto& c : cases) {
        SetRemote(c.key, c.text);
        // All the getters are read for every case, which also shows that one bad value leaves the
        // other settings at their defaults.
        EXPECT_EQ(GameConfig::Life(), 1) << c.text;
        EXPECT_EQ(GameConfig::SkillPrices(), (std::vector<int>{300, 200})) << c.text;
        EXPECT_EQ(GameConfig::ComboScores().size(), 7u) << c.text;
        EXPECT_FALSE(GameConfig::IsShowingBanner()) << c.text;
        // One warning is expected per bad value, naming its key. Counting also empties the log, so
        // the next case starts from nothing.
        EXPECT_EQ(CountLog(engine::LogLevel::Warning, std::string("\"") + c.key + "\""), 1) << c.text;
        // Restores the default so that the next case has just one bad value in play.
        SetRemote(c.key, RemoteConfigHelper::Find(c.key)->def);
    }
}

TEST_F(RemoteConfigTest, ShortListsThatTheGameCanUseAreKept) {
    // One ratio is accepted although the default has three, whereas a single skill price is
    // refused: the required length belongs to each setting.
    SetRemote(RemoteConfigHelper::ITEM_RATIOS, "1000");
    EXPECT_EQ(GameConfig::ItemRatios(), (std::vector<int>{1000}));
}

TEST_F(RemoteConfigTest, StartBlockPricesStayAsTheyWereAtTheFirstUseUntilTheNextStart) {
    // This read has to come before the values change, because the first use fixes the start block
    // prices. X_COIN is read afresh, so it becomes 3 while the block price stays 50.
    EXPECT_EQ(GameConfig::XCoin(), 2);  // the first use of GameConfig
    SetRemote(RemoteConfigHelper::START_BLOCK_256_PRICE, "75");
    SetRemote(RemoteConfigHelper::X_COIN, "3");
    EXPECT_EQ(GameConfig::ListStartBlockInfo()[0].Price, 50);
    EXPECT_EQ(GameConfig::XCoin(), 3);

    Restart();
    // In the new context the value is set before GameConfig is first used, so this time 75 is
    // picked up.
    SetRemote(RemoteConfigHelper::START_BLOCK_256_PRICE, "75");
    EXPECT_EQ(GameConfig::ListStartBlockInfo()[0].Price, 75);
}

TEST_F(RemoteConfigTest, ASuccessfulFetchIsActivatedAndLogged) {
    // One value is JSON text and the other a plain number; both arrive through the getters as
    // integers.
    WriteServerValues(R"({"vexbrook_skill_prices": "250, 150", "vexbrook_free_coin": 150})");
    ASSERT_TRUE(StartCloud("success"));
    EXPECT_EQ(GameConfig::SkillPrices(), (std::vector<int>{250, 150}));
    EXPECT_EQ(GameConfig::FreeCoin(), 150);
    EXPECT_EQ(GameConfig::Life(), 1);  // not fetched: the registered default
    // Taking the lines empties the log, so they are kept in one list and searched three times.
    const auto lines = engine::Log::TakeLines();
    std::vector<std::string> texts;
    for (const auto& l : lines) texts.push_back(l.text);
    auto has = [&](const std::string& part) {
        // Position 0 means that the line must start with the text, not merely contain it.
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) == 0; });
    };
    EXPECT_TRUE(has("Fetching data..."));
    EXPECT_TRUE(has("Fetch completed successfully!"));
    // The time is the fixture's local 15:30, not 13:30 UTC, with the month first. The seconds are
    // left out because the clock may move on while frames are stepped.
    EXPECT_TRUE(has("Remote data loaded and ready (last fetch time 03/10/2024 15:30:"));
    EXPECT_NE(AnalyticsLines().find("\"on_screen_loading\""), std::string::npos);
}

TEST_F(RemoteConfigTest, AFailedFetchStillInitialisesAndKeepsTheDefaults) {
    // The server file offers 150, so a result of 100 shows that a failed fetch applies nothing,
    // even when values were there to be had.
    WriteServerValues(R"({"vexbrook_free_coin": 150})");
    ASSERT_TRUE(StartCloud("failure"));
    EXPECT_EQ(GameConfig::FreeCoin(), 100);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Fetch encountered an error."), 1);
}

TEST_F(RemoteConfigTest, ThrottledAndFailedFetchesSayWhy) {
    ASSERT_TRUE(StartCloud("throttled"));
    // The limit lies one hour after the fixture's clock, 15:30 becoming 16:30.
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Fetch throttled until 03/10/2024 16:30:"), 1);
    // A fresh context is needed to run the start-up a second time; the fixture carries the clock
    // over.
    Restart();
    ASSERT_TRUE(StartCloud("failure"));
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Fetch failed for unknown reason"), 1);
}

TEST_F(RemoteConfigTest, AServerThatNeverAnswersLeavesTheCloudUninitialised) {
    // StartCloud would spend its full five seconds here and then report false, so the test waits
    // for the dependency check instead. The logged fetch proves that the start-up got past that
    // check and is held by the missing answer alone.
    BeginCloud("never");
    CheckDependencies(services::DependencyStatus::Available);
    EXPECT_FALSE(CloudServicesController::Instance().isCloudInitialized);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Fetching data..."), 1);
    EXPECT_EQ(GameConfig::FreeCoin(), 100);
}

TEST_F(RemoteConfigTest, UnavailableDependenciesStopTheStartWithAnError) {
    // Must be set before the start-up, which runs the dependency check.
    settings().Set("cloud_dependency_status", "UnavailableMissing");
    BeginCloud("success");
    CheckDependencies(services::DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(CloudServicesController::Instance().isCloudInitialized);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "UnavailableMissing"), 1);
    EXPECT_EQ(GameConfig::Life(), 1);  // nothing registered: the game's own table
}

}  // namespace
