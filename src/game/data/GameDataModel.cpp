/*
 * Turns stored preference keys into typed values and back. Numbers and flags go straight through
 * Prefs, while structured data passes through SaveRecord and LoadRecord, which convert to and from
 * JSON. A missing or rejected record becomes a default or nullopt, and the daily loaders also
 * replace a record whose date no longer fits. Only LoadKeyData writes its default back; the other
 * defaults last until the caller saves them. The saved values live in the store alone, so calls
 * need a current engine but no other set-up.
 */
#include "game/data/GameDataModel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "game/core/ClampToInt.h"
#include "game/data/AchievementData.h"
#include "game/data/CommonUtils.h"
#include "game/data/Const.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDate.h"
#include "game/data/JsonRecord.h"
#include "game/data/SkillData.h"

namespace Vexbrook {

engine::PrefStore& GameDataModel::Prefs() {
    // Looked up on each call, not cached, so the store follows whichever engine is current.
    return engine::Engine::Current().Single<engine::PrefStore>();
}

template <class R>
void GameDataModel::SaveRecord(const char* key, const R& record) {
    // The run is stored after every shot: its text is written into a buffer kept for that.
    thread_local std::string text;
    KeshCore::JsonRecord::ToText(record, text);
    Prefs().SetString(key, text);
}

template <class R>
std::optional<R> GameDataModel::LoadRecord(const char* key, OnDamage onDamage) {
    const std::string text = Prefs().GetString(key);
    if (text.empty()) return std::nullopt;
    std::string why;
    std::optional<R> record = KeshCore::JsonRecord::FromText<R>(text, &why);
    // Types with a FindFault method get a second check after parsing; for others this block is not
    // compiled. FindFault's text replaces why, and a non-empty answer discards a record that
    // parsed, so a board with two blocks in one cell is rejected just like broken JSON.
    if constexpr (requires(const R& r) { r.FindFault(); }) {
        if (record) why = record->FindFault();
        if (!why.empty()) record.reset();
    }
    if (record) return record;
    const bool remove = onDamage == OnDamage::Delete;
    engine::Log::Warningf("stored \"{}\" is unreadable ({}); {}using its default", key, why,
                          remove ? "deleting it and " : "");
    // With Keep the damaged text stays under its key, so later loads warn again until a save or a
    // delete replaces it.
    if (remove) Prefs().DeleteKey(key);
    return std::nullopt;
}

void GameDataModel::SaveBool(const char* key, bool value) {
    Prefs().SetInt(key, value ? 1 : 0);
}

void GameDataModel::SaveIsTutorialDone(bool value) {
    SaveBool(KEY_IS_TUTORIAL_DONE, value);
}
bool GameDataModel::LoadIsTutorialDone() {
    return Prefs().GetInt(KEY_IS_TUTORIAL_DONE, 0) > 0;
}
void GameDataModel::SaveIsTutorialBoostDone(bool value) {
    SaveBool(KEY_IS_TUTORIAL_BOOST_DONE, value);
}
bool GameDataModel::LoadIsTutorialBoostDone() {
    return Prefs().GetInt(KEY_IS_TUTORIAL_BOOST_DONE, 0) > 0;
}
void GameDataModel::SaveCoin(int value) {
    Prefs().SetInt(KEY_COIN, value);
}
int GameDataModel::LoadCoin() {
    return Prefs().GetInt(KEY_COIN, 0);
}

void GameDataModel::SaveKeyData(const KeyData& data) {
    SaveRecord(KEY_KEY_DATA, data);
}
// The new cycle holds a random number, so it is saved before it is returned; otherwise each load
// would draw again until something else saved it.
KeyData GameDataModel::LoadKeyData() {
    if (auto stored = LoadRecord<KeyData>(KEY_KEY_DATA)) return *stored;
    KeyData fresh = NewKeyData();
    SaveKeyData(fresh);
    return fresh;
}

void GameDataModel::SavePiggyData(const PiggyData& data) {
    SaveRecord(KEY_PIGGY_COIN, data);
}
// value_or builds the new record even when a stored one exists. With nothing stored, each load
// carries the current time until the caller saves.
PiggyData GameDataModel::LoadPiggyData() {
    return LoadRecord<PiggyData>(KEY_PIGGY_COIN).value_or(NewPiggyData());
}

void GameDataModel::SaveDailyQuestsData(const DailyQuestsData& data) {
    SaveRecord(KEY_DAILY_QUEST, data);
}
DailyQuestsData GameDataModel::LoadDailyQuestsData() {
    auto stored = LoadRecord<DailyQuestsData>(KEY_DAILY_QUEST, OnDamage::Delete);
    // Today has its time set to zero, so equality also needs the stored date to be at midnight. A
    // list dated tomorrow, as after the clock is moved back, is replaced just like yesterday's,
    // and the old text stays stored until the next save.
    if (stored &&
        GameDate::Compare(*GameDate::FromTextDate(stored->CurrentQuestDate), GameDate::Today()) == 0)
        return *stored;
    return NewDailyQuestsData();
}

void GameDataModel::SaveRewardDateData(const RewardDateData& data) {
    SaveRecord(KEY_DAILY_REWARD, data);
}
RewardDateData GameDataModel::LoadRewardDateData() {
    auto stored = LoadRecord<RewardDateData>(KEY_DAILY_REWARD, OnDamage::Delete);
    if (!stored) return NewRewardDateData();
    // order is 1, 0 or -1 for a next reward date after, on or before today. If the reward list had
    // 7 entries, Day 8 dated today would start over at day 1, while Day 8 dated tomorrow would
    // still be returned, so callers can see a Day past the list.
    const int order = GameDate::Compare(*GameDate::FromTextDate(stored->NextRewardDate), GameDate::Today());
    // Later: today's reward is taken. Today: claimable while days remain. Earlier: a day was missed.
    if (order > 0 || (order == 0 && stored->Day <= int(Const::ListDailyRewards.size()))) return *stored;
    return NewRewardDateData();
}

void GameDataModel::SaveUserInfo(const UserInfo& data) {
    SaveRecord(KEY_USER_INFO, data);
}
UserInfo GameDataModel::LoadUserInfo() {
    return LoadRecord<UserInfo>(KEY_USER_INFO).value_or(UserInfo{});
}

void GameDataModel::SaveAchievementData(const char* key, const std::vector<int>& achievements) {
    SaveRecord(key, AchievementData{achievements});
}
std::optional<std::vector<int>> GameDataModel::LoadAchievementData(const char* key) {
    auto stored = LoadRecord<AchievementData>(key);
    return stored ? std::optional(std::move(stored->Achievements)) : std::nullopt;
}
void GameDataModel::SaveClassicAchievementData(const std::vector<int>& a) {
    SaveAchievementData(KEY_CLASSIC_ACHIEVEMENTS, a);
}
std::optional<std::vector<int>> GameDataModel::LoadClassicAchievementData() {
    return LoadAchievementData(KEY_CLASSIC_ACHIEVEMENTS);
}
void GameDataModel::SaveSpeedAchievementData(const std::vector<int>& a) {
    SaveAchievementData(KEY_SPEED_ACHIEVEMENTS, a);
}
std::optional<std::vector<int>> GameDataModel::LoadSpeedAchievementData() {
    return LoadAchievementData(KEY_SPEED_ACHIEVEMENTS);
}

void GameDataModel::SaveSoundData(bool on) {
    SaveBool(KEY_SOUND, on);
}
bool GameDataModel::LoadSoundData() {
    // The default of 1 keeps sound on until a choice is saved; music works alike, while the
    // tutorial and ads flags default to 0.
    return Prefs().GetInt(KEY_SOUND, 1) != 0;
}
void GameDataModel::SaveMusicData(bool on) {
    SaveBool(KEY_MUSIC, on);
}
bool GameDataModel::LoadMusicData() {
    return Prefs().GetInt(KEY_MUSIC, 1) != 0;
}
void GameDataModel::SaveRateStar(int stars) {
    Prefs().SetInt(KEY_RATE_STAR, stars);
}
int GameDataModel::LoadRateStar() {
    return Prefs().GetInt(KEY_RATE_STAR, 0);
}
void GameDataModel::SaveIndexBlockSkin(int index) {
    Prefs().SetInt(PREF_SKIN_BLOCK_INDEX, index);
}
int GameDataModel::LoadIndexBlockSkin() {
    return Prefs().GetInt(PREF_SKIN_BLOCK_INDEX, 0);
}
void GameDataModel::SaveIsRemovedAds(bool value) {
    SaveBool(KEY_IS_REMOVED_ADS, value);
}
bool GameDataModel::LoadIsRemovedAds() {
    return Prefs().GetInt(KEY_IS_REMOVED_ADS, 0) > 0;
}
void GameDataModel::SaveClassicBestScore(int score) {
    Prefs().SetInt(KEY_CLASSIC_BEST_SCORE, score);
}
int GameDataModel::LoadClassicBestScore() {
    return Prefs().GetInt(KEY_CLASSIC_BEST_SCORE, 0);
}
void GameDataModel::SaveSpeedBestScore(int score) {
    Prefs().SetInt(KEY_SPEED_BEST_SCORE, score);
}
int GameDataModel::LoadSpeedBestScore() {
    return Prefs().GetInt(KEY_SPEED_BEST_SCORE, 0);
}

void GameDataModel::SaveFreeCoinEndTime(int64_t utcSeconds) {
    Prefs().SetString(KEY_FREE_COIN_END_TIME, GameDate::ToTickDate(utcSeconds));
}
// With now at 1000 and a cooldown of 600, a stored 1500 or 1600 is returned, while 1601 or 900
// gives 1000, which makes the coin available. The cooldown is read at load time, so a shortened
// setting can also end a wait saved under a longer one.
int64_t GameDataModel::LoadFreeCoinEndTime() {
    const int64_t now = GameDate::Now();
    const std::string text = Prefs().GetString(KEY_FREE_COIN_END_TIME);
    if (text.empty()) return now;
    const std::optional<int64_t> end = GameDate::FromTickDate(text);
    if (!end) {
        engine::Log::Warningf("stored \"{}\" is not a tick date (\"{}\"); the free coin is available now",
                              KEY_FREE_COIN_END_TIME, text);
        return now;
    }
    // Further ahead than one cooldown: the clock was moved back.
    return *end >= now && *end <= now + GameConfig::FreeCoinTimeInSeconds() ? *end : now;
}

void GameDataModel::SaveSkillData(const std::vector<int>& skillNumbers) {
    SaveRecord(KEY_SKILL_NUMBERS, SkillData{skillNumbers});
}
std::vector<int> GameDataModel::LoadSkillData() {
    auto stored = LoadRecord<SkillData>(KEY_SKILL_NUMBERS);
    return stored ? stored->SkillNumbers : NewSkillData();
}

void GameDataModel::SaveGameData(const char* key, const GameData& data) {
    SaveRecord(key, data);
}
std::optional<GameData> GameDataModel::LoadGameData(const char* key) {
    return LoadRecord<GameData>(key);
}
void GameDataModel::DeleteGameData(const char* key) {
    Prefs().DeleteKey(key);
}
// Parses and checks the whole run just to answer yes or no, so a caller that needs the run next
// can load it and test the optional instead. A damaged run logs its warning on each check.
bool GameDataModel::CheckExistentGameData(const char* key) {
    return LoadGameData(key).has_value();
}

bool GameDataModel::CheckExistentClassicGameData() {
    return CheckExistentGameData(KEY_CLASSIC_BOARD_DATA);
}
void GameDataModel::SaveClassicGameData(const GameData& data) {
    SaveGameData(KEY_CLASSIC_BOARD_DATA, data);
}
std::optional<GameData> GameDataModel::LoadClassicGameData() {
    return LoadGameData(KEY_CLASSIC_BOARD_DATA);
}
void GameDataModel::DeleteClassicGameData() {
    DeleteGameData(KEY_CLASSIC_BOARD_DATA);
}
bool GameDataModel::CheckExistentSpeedGameData() {
    return CheckExistentGameData(KEY_SPEED_BOARD_DATA);
}
void GameDataModel::SaveSpeedGameData(const GameData& data) {
    SaveGameData(KEY_SPEED_BOARD_DATA, data);
}
std::optional<GameData> GameDataModel::LoadSpeedGameData() {
    return LoadGameData(KEY_SPEED_BOARD_DATA);
}
void GameDataModel::DeleteSpeedGameData() {
    DeleteGameData(KEY_SPEED_BOARD_DATA);
}
std::optional<GameData> GameDataModel::LoadTournamentGameData() {
    return LoadGameData(KEY_TOURNAMENT_BOARD_DATA);
}
void GameDataModel::DeleteTournamentGameData() {
    DeleteGameData(KEY_TOURNAMENT_BOARD_DATA);
}

void GameDataModel::SaveTournamentScoresData(const TournamentScoresData& data) {
    SaveRecord(KEY_TOURNAMENT_SCORES, data);
}
TournamentScoresData GameDataModel::LoadTournamentScoresData() {
    return LoadRecord<TournamentScoresData>(KEY_TOURNAMENT_SCORES).value_or(TournamentScoresData{});
}
void GameDataModel::SaveTrophy(int trophy) {
    Prefs().SetInt(KEY_TROPHY, trophy);
}
int GameDataModel::LoadTrophy() {
    return Prefs().GetInt(KEY_TROPHY, 0);
}
void GameDataModel::SaveTournamentEndTime(int epochSeconds) {
    Prefs().SetInt(KEY_TOURNAMENT_END_TIME, epochSeconds);
}
int GameDataModel::LoadTournamentEndTime() {
    return Prefs().GetInt(KEY_TOURNAMENT_END_TIME, 0);
}

// The sum is made in 64 bits and then clamped, because adding 1 to a MaxKey of INT_MAX would
// overflow an int. With MinKey 3 and MaxKey 5, Random receives 3 and 6.
KeyData GameDataModel::NewKeyData() {
    // Both ends included.
    return {0, CommonUtils::Random(GameConfig::MinKey(), ClampToInt(int64_t(GameConfig::MaxKey()) + 1))};
}

PiggyData GameDataModel::NewPiggyData() {
    return {0, GameDate::ToTickDate(GameDate::Now())};
}

DailyQuestsData GameDataModel::NewDailyQuestsData() {
    DailyQuestsData data{GameDate::ToTextDate(GameDate::Today()), {}};
    // The index is cast straight to a key, so the quests come out in enum order, one per key; this
    // relies on DailyQuestKey running from 0 without gaps.
    for (int key = 0; key < EnumCount<DailyQuestKey>; ++key)
        data.ListDailyQuests.emplace_back(DailyQuestKey(key));
    return data;
}

// Day counts from 1, and today's date makes the first reward claimable at once.
RewardDateData GameDataModel::NewRewardDateData() {
    return {GameDate::ToTextDate(GameDate::Today()), 1};
}

std::vector<int> GameDataModel::NewSkillData() {
    // Parentheses choose the count-and-value constructor, giving one entry per Skill; braces would
    // ask for a list of two numbers.
    return std::vector<int>(EnumCount<Skill>, GameConfig::FreeSkill());
}

}  // namespace Vexbrook
