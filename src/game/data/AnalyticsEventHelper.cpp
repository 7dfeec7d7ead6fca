/*
 * Turns game happenings into calls of CloudAnalytics::LogEvent. The methods named after a
 * happening choose event and parameter names from the class's private constants, turn their
 * arguments into text with std::to_string or AFConst::NameOf, and hand them to one of the Log...
 * helpers, which alone reach the service. No state is kept here and nothing comes back, so calls
 * need no order among themselves.
 */
#include "game/data/AnalyticsEventHelper.h"

#include "game/data/AFConst.h"
#include "services/analytics/CloudAnalytics.h"

namespace Vexbrook {

// An empty parameter list goes along, so events with and without parameters reach the service
// through the same call.
void AnalyticsEventHelper::LogEventNoParameter(const std::string& eventName) {
    services::CloudAnalytics::Instance().LogEvent(eventName, {});
}

void AnalyticsEventHelper::LogEventIntParameter(const std::string& eventName,
                                                const std::string& parameterName, int intValue) {
    // The cast states the width of the number that goes into the parameter value: 32 bits, signed.
    services::CloudAnalytics::Instance().LogEvent(eventName, {{parameterName, int32_t(intValue)}});
}

void AnalyticsEventHelper::LogEventFloatParameter(const std::string& eventName,
                                                  const std::string& parameterName, float floatValue) {
    services::CloudAnalytics::Instance().LogEvent(eventName, {{parameterName, floatValue}});
}

void AnalyticsEventHelper::LogEventStringParameter(const std::string& eventName,
                                                   const std::string& parameterName,
                                                   const std::string& stringValue) {
    services::CloudAnalytics::Instance().LogEvent(eventName, {{parameterName, stringValue}});
}

// Takes a ready parameter list, for events that carry more than one value; the list is passed on
// as it stands.
void AnalyticsEventHelper::LogEventParamParameter(const std::string& eventName,
                                                  const services::AnalyticsParams& parameters) {
    services::CloudAnalytics::Instance().LogEvent(eventName, parameters);
}

void AnalyticsEventHelper::OnScreenLoading() {
    LogEventNoParameter(EVENT_ON_SCREEN_LOADING);
}

void AnalyticsEventHelper::OnScreenPlaying() {
    LogEventNoParameter(EVENT_ON_SCREEN_PLAYING);
}

void AnalyticsEventHelper::StartPlaying(GameMode gameMode) {
    LogEventStringParameter(EVENT_START_PLAYING, PARAM_GAME_MODE, AFConst::NameOf(gameMode));
}

// Both values travel in one event, so mode and result stay paired. highestNumber goes out under
// highest_block_id as decimal text: 12 becomes "12".
void AnalyticsEventHelper::GameOver(GameMode gameMode, int highestNumber) {
    LogEventParamParameter(EVENT_GAME_OVER, {{PARAM_GAME_MODE, AFConst::NameOf(gameMode)},
                                             {PARAM_HIGHEST_BLOCK_ID, std::to_string(highestNumber)}});
}

void AnalyticsEventHelper::WatchAdsStartBlock(int blockId) {
    LogEventStringParameter(EVENT_WATCH_ADS_START_BLOCK, PARAM_BLOCK_ID, std::to_string(blockId));
}

void AnalyticsEventHelper::BuyStartBlock(int blockId) {
    LogEventStringParameter(EVENT_BUY_START_BLOCK, PARAM_BLOCK_ID, std::to_string(blockId));
}

void AnalyticsEventHelper::WatchAdsPreviewBlock() {
    LogEventNoParameter(EVENT_WATCH_ADS_PREVIEW_BLOCK);
}

void AnalyticsEventHelper::BuyPreviewBlock() {
    LogEventNoParameter(EVENT_BUY_PREVIEW_BLOCK);
}

void AnalyticsEventHelper::WatchAdsXCoin(int coin) {
    LogEventStringParameter(EVENT_WATCH_ADS_X_COIN, PARAM_BLOCK_COIN_REWARD, std::to_string(coin));
}

void AnalyticsEventHelper::WatchAdsDoubleBlock(int blockId) {
    LogEventStringParameter(EVENT_WATCH_ADS_DOUBLE_BLOCK, PARAM_BLOCK_ID, std::to_string(blockId));
}

// Reports under block_number rather than block_id. The value is not compared with anything here,
// so the caller decides when a merge counts.
void AnalyticsEventHelper::MergeBlock256k(int blockNumber) {
    LogEventStringParameter(EVENT_MERGE_BLOCK_256K, PARAM_BLOCK_NUMBER, std::to_string(blockNumber));
}

void AnalyticsEventHelper::WatchAdsFreeCoin() {
    LogEventNoParameter(EVENT_WATCH_ADS_FREE_COIN);
}

// The skill is a parameter value and not part of the event name, so all skills are counted under
// one event.
void AnalyticsEventHelper::UseSkill(Skill skill) {
    LogEventStringParameter(EVENT_USE_SKILL, PARAM_SKILL_NAME, AFConst::NameOf(skill));
}

void AnalyticsEventHelper::OpenTreasure(int key) {
    LogEventStringParameter(EVENT_OPEN_TREASURE, PARAM_KEY, std::to_string(key));
}

// Name and number are two parameters of one event, so quest kinds can be told apart without an
// event name for each.
void AnalyticsEventHelper::GetRewardDailyQuest(DailyQuestKey dailyQuestKey, int number) {
    LogEventParamParameter(EVENT_GET_REWARD_DAILY_QUEST,
                           {{PARAM_DAILY_QUEST_NAME, AFConst::NameOf(dailyQuestKey)},
                            {PARAM_DAILY_QUEST_NUMBER, std::to_string(number)}});
}

void AnalyticsEventHelper::GetDailyReward(int day) {
    LogEventStringParameter(EVENT_GET_DAILY_REWARD, PARAM_DAILY_REWARD_DAY, std::to_string(day));
}

void AnalyticsEventHelper::Share() {
    LogEventNoParameter(EVENT_SHARE);
}

void AnalyticsEventHelper::Rate(int star) {
    LogEventStringParameter(EVENT_RATE, PARAM_RATE_STAR, std::to_string(star));
}

}  // namespace Vexbrook
