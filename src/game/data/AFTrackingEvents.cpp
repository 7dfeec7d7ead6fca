/*
 * Turns each game action into one analytics event by pairing the keys of AFConst::ParamsLog with
 * values and handing the list to AFTracking::Sent. The list's order is the order of the
 * properties, so moving an entry changes the event sent. Methods that share an event go through
 * the helpers ItemGet, BackgroundGet and CoinUseWith, which keep their keys and order equal.
 * Nothing is stored here: totals and balances come from the caller.
 */
#include "game/data/AFTrackingEvents.h"

#include <fmt/format.h>
#include "game/data/AFConst.h"
#include "game/data/AFTracking.h"

namespace Vexbrook {
namespace {

using E = AFConst::Event;
using P = AFConst::ParamsLog;
using KV = AFTracking::KeyValue;

constexpr const char* kTutorialType = "click";
constexpr const char* kTutorialScene = "In Level";
constexpr const char* kInGame = "In Game";
constexpr const char* kPurchase = "Purchase";

// itemType is text because callers differ: daily rewards pass a name such as "SWAP", purchases
// pass the skill's number.
void ItemGet(std::string itemType, const char* scene, const char* source, int amount, int charges) {
    AFTracking::Sent(E::ITEM_GET,
                     {KV{P::ITEM_TYPE, std::move(itemType)}, KV{P::GET_SCENE, scene},
                      KV{P::GET_SOURCE, source}, KV{P::GET_COUNT, amount}, KV{P::GET_COUNT_TOTAL, charges}});
}

// The index travels as text, so background 3 is sent as "3"; the unlocked count stays a number.
void BackgroundGet(int index, const char* scene, const char* source, int unlocked) {
    AFTracking::Sent(E::BACKGROUND_GET, {KV{P::BACKGROUND_ID, std::to_string(index)}, KV{P::GET_SCENE, scene},
                                         KV{P::GET_SOURCE, source}, KV{P::GET_COUNT_TOTAL, unlocked}});
}

// AnalyticsValue lets one helper carry both a plain number and a price text under the same key.
void CoinUseWith(const char* useType, services::AnalyticsValue count, int balance) {
    AFTracking::Sent(E::COIN_USE, {KV{P::COIN_TYPE, "Coin"}, KV{P::USE_TYPE, useType},
                                   KV{P::GET_COUNT, std::move(count)}, KV{P::GET_COUNT_TOTAL, balance}});
}

}  // namespace

void AFTrackingEvents::Logo() {
    AFTracking::Sent(E::LOGO_APPEAR);
}

void AFTrackingEvents::LoadingStart(const char* openGame) {
    AFTracking::Sent(E::LOADING_START, {KV{P::OPEN_GAME, openGame}});
}

void AFTrackingEvents::LoadingComplete(float milliseconds) {
    AFTracking::Sent(E::LOADING_COMPLETE, {KV{P::LOADING_DURATION, milliseconds}});
}

// Sends the id twice, as a number and as a label: highestId 9 gives 9 and "1024".
void AFTrackingEvents::LevelStart(GameMode mode, int highestId, const std::string& way, int count) {
    AFTracking::Sent(E::LEVEL_START, {KV{P::LEVEL_TYPE, AFConst::NameOf(mode)}, KV{P::LEVEL_ID, highestId},
                                      KV{P::LEVEL_STRING, LevelLabel(highestId)}, KV{P::LEVEL_WAY, way},
                                      KV{P::LEVEL_COUNT, count}});
}

// Each run end is reported with the result "Failed"; mode, block mark, way and time tell runs
// apart.
void AFTrackingEvents::LevelEnd(GameMode mode, int blockMarkId, const std::string& way, int seconds) {
    AFTracking::Sent(E::LEVEL_END, {KV{P::LEVEL_TYPE, AFConst::NameOf(mode)}, KV{P::LEVEL_ID, blockMarkId},
                                    KV{P::LEVEL_STRING, LevelLabel(blockMarkId)}, KV{P::LEVEL_WAY, way},
                                    KV{P::LEVEL_RESULT, "Failed"}, KV{P::LEVEL_TIME, seconds}});
}

// Id 0 is 2 and each further id doubles it. Ids outside 0 to 30 come back as plain numbers, so -1
// gives "-1" and 31 gives "31".
std::string AFTrackingEvents::LevelLabel(int blockId) {
    if (blockId < 0 || blockId > 30) return std::to_string(blockId);
    // Shifted as long long because id 30 gives 2^31, which a 32-bit int cannot hold. Id 12 gives
    // 8192 and stays in digits; id 13 gives 16384, which reaches the limit and becomes "16K".
    const long long value = 1LL << (blockId + 1);
    return value >= 16384 ? fmt::format("{}K", value / 1024) : std::to_string(value);
}

void AFTrackingEvents::TutorialStart(int step) {
    AFTracking::Sent(E::TUTORIAL_START, {KV{P::TUTORIAL_TYPE, kTutorialType},
                                         KV{P::TUTORIAL_SCENE, kTutorialScene}, KV{P::TUTORIAL_STEP, step}});
}

// The step sent is 1 whatever step TutorialStart last reported.
void AFTrackingEvents::TutorialEnd(int seconds) {
    AFTracking::Sent(E::TUTORIAL_END,
                     {KV{P::TUTORIAL_TYPE, kTutorialType}, KV{P::TUTORIAL_SCENE, kTutorialScene},
                      KV{P::TUTORIAL_STEP, 1}, KV{P::TUTORIAL_TIME, seconds}});
}

void AFTrackingEvents::CoinGet(CoinSource from, int count, int balance) {
    AFTracking::Sent(E::COIN_GET, {KV{P::GET_SCENE, from.scene}, KV{P::GET_SOURCE, from.source},
                                   KV{P::GET_COUNT, count}, KV{P::GET_COUNT_TOTAL, balance}});
}

void AFTrackingEvents::CoinUse(const char* useType, int price, int balance) {
    CoinUseWith(useType, price, balance);
}

// Sends the price as text with its currency, unlike the overload above: 500 coins go out as "500
// Coin", not as the number 500.
void AFTrackingEvents::CoinUse(const char* useType, ConsumePrice price, int balance) {
    CoinUseWith(useType, PriceText(price), balance);
}

std::string AFTrackingEvents::PriceText(ConsumePrice price) {
    return fmt::format("{} {}", price.value, AFConst::NameOf(price.type));
}

void AFTrackingEvents::ItemGetDailyReward(RewardKey key, int amount, int charges) {
    ItemGet(AFConst::NameOf(key), "Daily Reward", "Free", amount, charges);
}

// The skill goes out as its number in text form, whereas ItemGetDailyReward and ItemUse send
// names.
void AFTrackingEvents::ItemGetPurchase(Skill skill, int amount, int charges) {
    ItemGet(std::to_string(static_cast<int32_t>(skill)), "Store", kPurchase, amount, charges);
}

void AFTrackingEvents::ItemUse(Skill skill, bool paidWithCoins, int total) {
    AFTracking::Sent(E::ITEM_USE, {KV{P::GET_SCENE, kInGame}, KV{P::ITEM_TYPE, AFConst::NameOf(skill)},
                                   KV{P::USE_TYPE, paidWithCoins ? "Deduct coin" : "Deduct from balance"},
                                   KV{P::GET_COUNT_TOTAL, total}});
}

// The currency paid with becomes the source, "Coin" or "Trophy", while the scene is fixed.
void AFTrackingEvents::BackgroundGetPurchase(int index, ConsumeType paidWith, int unlocked) {
    BackgroundGet(index, kPurchase, AFConst::NameOf(paidWith), unlocked);
}

void AFTrackingEvents::BackgroundGetMilestone(int index, int unlocked) {
    BackgroundGet(index, "Redeem", "Top-up", unlocked);
}

void AFTrackingEvents::BackgroundUse(int index) {
    AFTracking::Sent(E::BACKGROUND_USE, {KV{P::BACKGROUND_ID, std::to_string(index)}});
}

// Skins bought with trophies are reported as coin purchases too, as the dashboards expect.
void AFTrackingEvents::BlockGet(int index, int unlocked) {
    AFTracking::Sent(E::BLOCK_GET, {KV{P::BLOCK_ID, std::to_string(index)}, KV{P::GET_SCENE, kPurchase},
                                    KV{P::GET_SOURCE, "Coin"}, KV{P::GET_COUNT_TOTAL, unlocked}});
}

void AFTrackingEvents::BlockUse(int index) {
    AFTracking::Sent(E::BLOCK_USE, {KV{P::BLOCK_ID, std::to_string(index)}});
}

void AFTrackingEvents::Iaa(const char* adScene) {
    AFTracking::Sent(E::IAA, {KV{P::ADS_SCENE, adScene}});
}

void AFTrackingEvents::Iap(const std::string& pack) {
    AFTracking::Sent(E::IAP, {KV{P::PURCHASE_SCENE, pack}});
}

}  // namespace Vexbrook
