/*
 * Declares the reporting calls of the game on two levels: general loggers that take the event and
 * parameter names as text, and typed methods, one for each kind of occurrence, that ask callers
 * for game values alone. The class consists of static functions and constants and holds no state,
 * so no instance has to be created. Its event and parameter names are private: code outside either
 * uses a typed method or brings its own text to a general logger. Nothing is returned, so a caller
 * cannot tell from here whether an event was delivered.
 */
#pragma once
#include <string>
#include "game/core/GameEnums.h"
#include "services/analytics/AnalyticsParams.h"

namespace Vexbrook {

// The cloud analytics catalogue: named events with text parameters (numbers in decimal,
// enumerations by name). Fire and forget.
class AnalyticsEventHelper {
public:
    static void LogEventNoParameter(const std::string& eventName);
    static void LogEventIntParameter(const std::string& eventName, const std::string& parameterName,
                                     int intValue);
    static void LogEventFloatParameter(const std::string& eventName, const std::string& parameterName,
                                       float floatValue);
    static void LogEventStringParameter(const std::string& eventName, const std::string& parameterName,
                                        const std::string& stringValue);
    // Suits an event with several values, since the loggers above carry a single parameter each.
    static void LogEventParamParameter(const std::string& eventName,
                                       const services::AnalyticsParams& parameters);

    static void OnScreenLoading();
    static void OnScreenPlaying();
    static void StartPlaying(GameMode gameMode);
    static void GameOver(GameMode gameMode, int highestNumber);
    static void WatchAdsStartBlock(int blockId);
    static void BuyStartBlock(int blockId);
    static void WatchAdsPreviewBlock();
    static void BuyPreviewBlock();
    static void WatchAdsXCoin(int coin);
    static void WatchAdsDoubleBlock(int blockId);
    static void MergeBlock256k(int blockNumber);
    static void WatchAdsFreeCoin();
    static void UseSkill(Skill skill);
    static void OpenTreasure(int key);
    // Has two values to report, the quest's kind and a number, so one single-parameter event
    // cannot hold both.
    static void GetRewardDailyQuest(DailyQuestKey dailyQuestKey, int number);
    // DataManager::AddNextRewardDate calls this before it advances its day, so the day reported is
    // the one being claimed: with 3 held, 3 is logged and 4 is stored.
    static void GetDailyReward(int day);
    static void Share();
    static void Rate(int star);

private:
    // Analytics records are grouped by these texts, so a changed text starts a new series apart
    // from the records already collected. As static constexpr members they are implicitly inline
    // and need no definition in a source file.
    static constexpr const char* EVENT_ON_SCREEN_LOADING = "on_screen_loading";
    static constexpr const char* EVENT_ON_SCREEN_PLAYING = "on_screen_playing";
    static constexpr const char* EVENT_START_PLAYING = "start_playing";
    static constexpr const char* EVENT_GAME_OVER = "game_over";
    static constexpr const char* EVENT_WATCH_ADS_START_BLOCK = "watch_ads_start_block";
    static constexpr const char* EVENT_BUY_START_BLOCK = "buy_start_block";
    static constexpr const char* EVENT_WATCH_ADS_PREVIEW_BLOCK = "watch_ads_preview_block";
    static constexpr const char* EVENT_BUY_PREVIEW_BLOCK = "buy_preview_block";
    static constexpr const char* EVENT_WATCH_ADS_X_COIN = "watch_ads_x_coin";
    static constexpr const char* EVENT_WATCH_ADS_DOUBLE_BLOCK = "watch_ads_double_block";
    static constexpr const char* EVENT_MERGE_BLOCK_256K = "merge_block_256k";
    static constexpr const char* EVENT_WATCH_ADS_FREE_COIN = "watch_ads_free_coin";
    static constexpr const char* EVENT_USE_SKILL = "use_skill";
    static constexpr const char* EVENT_OPEN_TREASURE = "open_treasure";
    static constexpr const char* EVENT_GET_REWARD_DAILY_QUEST = "get_reward_daily_quest";
    static constexpr const char* EVENT_GET_DAILY_REWARD = "get_daily_reward";
    static constexpr const char* EVENT_SHARE = "share";
    static constexpr const char* EVENT_RATE = "rate";

    // Kept apart from the event names because one parameter can suit several events: StartPlaying
    // and GameOver, for instance, both take a game mode.
    static constexpr const char* PARAM_GAME_MODE = "game_mode";
    static constexpr const char* PARAM_HIGHEST_BLOCK_ID = "highest_block_id";
    static constexpr const char* PARAM_BLOCK_ID = "block_id";
    static constexpr const char* PARAM_BLOCK_COIN_REWARD = "block_coin_reward";
    static constexpr const char* PARAM_BLOCK_NUMBER = "block_number";
    static constexpr const char* PARAM_SKILL_NAME = "skill_name";
    static constexpr const char* PARAM_KEY = "key";
    static constexpr const char* PARAM_DAILY_QUEST_NAME = "daily_quest_name";
    static constexpr const char* PARAM_DAILY_QUEST_NUMBER = "daily_quest_number";
    static constexpr const char* PARAM_DAILY_REWARD_DAY = "daily_reward_day";
    static constexpr const char* PARAM_RATE_STAR = "rate_star";
};

}  // namespace Vexbrook
