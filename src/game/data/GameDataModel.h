#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "game/data/DailyQuestsData.h"
#include "game/data/GameData.h"
#include "game/data/KeyData.h"
#include "game/data/PiggyData.h"
#include "game/data/RewardDateData.h"
#include "game/data/TournamentScoresData.h"
#include "game/data/UserInfo.h"

namespace engine {
class PrefStore;
}

namespace Vexbrook {

// How the player's data survives between runs of the app: every stored key, its encoding and
// its default, on the engine's preference store. Integers are stored as numbers (booleans as 1
// and 0), records as compact JSON. A stored record that cannot be read gets a warning line and
// its default; an unreadable quest or reward record is also deleted.
class GameDataModel {
public:
    static constexpr const char* KEY_IS_TUTORIAL_DONE = "Is Tutorial Done";
    static constexpr const char* KEY_IS_TUTORIAL_BOOST_DONE = "Is Tutorial Boost Done";
    static constexpr const char* KEY_COIN = "Coin";
    static constexpr const char* KEY_KEY_DATA = "Key Data";
    static constexpr const char* KEY_PIGGY_COIN = "Piggy Coin";
    static constexpr const char* KEY_DAILY_QUEST = "Daily Quest";
    static constexpr const char* KEY_DAILY_REWARD = "Daily Reward";
    static constexpr const char* KEY_USER_INFO = "User Info";
    static constexpr const char* KEY_CLASSIC_ACHIEVEMENTS = "Classic Achievements";
    static constexpr const char* KEY_SPEED_ACHIEVEMENTS = "Speed Achievements";
    static constexpr const char* KEY_SOUND = "Sound";
    static constexpr const char* KEY_MUSIC = "Music";
    static constexpr const char* KEY_RATE_STAR = "Rate Star";
    static constexpr const char* KEY_IS_REMOVED_ADS = "Is Removed Ads";
    static constexpr const char* KEY_CLASSIC_BEST_SCORE = "Classic Best Score";
    static constexpr const char* KEY_SPEED_BEST_SCORE = "Speed Best Score";
    static constexpr const char* KEY_FREE_COIN_END_TIME = "Free Coin End Time";
    static constexpr const char* KEY_SKILL_NUMBERS = "Skill Numbers";
    static constexpr const char* KEY_CLASSIC_BOARD_DATA = "Classic Board Data";
    static constexpr const char* KEY_SPEED_BOARD_DATA = "Speed Board Data";
    static constexpr const char* KEY_TOURNAMENT_BOARD_DATA = "Tournament Board Data";
    static constexpr const char* KEY_TOURNAMENT_SCORES = "Tournament Scores";
    static constexpr const char* KEY_TROPHY = "Trophy";
    static constexpr const char* KEY_TOURNAMENT_END_TIME = "Tournament End Time";
    // Read and written directly by their owners.
    static constexpr const char* PREF_BACKGROUND_INDEX = "pref_background_index";
    static constexpr const char* PREF_BACKGROUNDS_UNLOCKED = "pref_backgrounds_unlocked";
    static constexpr const char* PREF_SKIN_BLOCK_INDEX = "pref_skin_block_index";
    static constexpr const char* PREF_SKIN_BLOCKS_UNLOCKED = "pref_skin_blocks_unlocked";

    static void SaveIsTutorialDone(bool value);
    static bool LoadIsTutorialDone();
    static void SaveIsTutorialBoostDone(bool value);
    static bool LoadIsTutorialBoostDone();
    static void SaveCoin(int value);
    static int LoadCoin();
    static void SaveKeyData(const KeyData& data);
    // A missing or unreadable record is replaced by a new key cycle, written at once.
    static KeyData LoadKeyData();
    static void SavePiggyData(const PiggyData& data);
    static PiggyData LoadPiggyData();
    static void SaveDailyQuestsData(const DailyQuestsData& data);
    // Today's list: the stored one if it belongs to today, else a new one (not written).
    static DailyQuestsData LoadDailyQuestsData();
    static void SaveRewardDateData(const RewardDateData& data);
    // The stored calendar while its next date is today or later and days remain, else day 1.
    static RewardDateData LoadRewardDateData();
    static void SaveUserInfo(const UserInfo& data);
    static UserInfo LoadUserInfo();
    static void SaveClassicAchievementData(const std::vector<int>& achievements);
    static std::optional<std::vector<int>> LoadClassicAchievementData();
    static void SaveSpeedAchievementData(const std::vector<int>& achievements);
    static std::optional<std::vector<int>> LoadSpeedAchievementData();
    static void SaveSoundData(bool on);
    static bool LoadSoundData();
    static void SaveMusicData(bool on);
    static bool LoadMusicData();
    static void SaveRateStar(int stars);
    static int LoadRateStar();
    static void SaveIsRemovedAds(bool value);
    static bool LoadIsRemovedAds();
    static void SaveIndexBlockSkin(int index);
    static int LoadIndexBlockSkin();
    static void SaveClassicBestScore(int score);
    static int LoadClassicBestScore();
    static void SaveSpeedBestScore(int score);
    static int LoadSpeedBestScore();
    // Epoch seconds, stored as a tick date.
    static void SaveFreeCoinEndTime(int64_t utcSeconds);
    // Now, unless the stored time lies between now and one cooldown ahead.
    static int64_t LoadFreeCoinEndTime();
    static void SaveSkillData(const std::vector<int>& skillNumbers);
    static std::vector<int> LoadSkillData();

    // Whether there is a run to continue; a damaged one counts as none.
    static bool CheckExistentClassicGameData();
    static void SaveClassicGameData(const GameData& data);
    static std::optional<GameData> LoadClassicGameData();
    static void DeleteClassicGameData();
    static bool CheckExistentSpeedGameData();
    static void SaveSpeedGameData(const GameData& data);
    static std::optional<GameData> LoadSpeedGameData();
    static void DeleteSpeedGameData();
    static std::optional<GameData> LoadTournamentGameData();
    static void DeleteTournamentGameData();

    static void SaveTournamentScoresData(const TournamentScoresData& data);
    static TournamentScoresData LoadTournamentScoresData();
    static void SaveTrophy(int trophy);
    static int LoadTrophy();
    static void SaveTournamentEndTime(int epochSeconds);
    static int LoadTournamentEndTime();

    // The records a missing key stands for.
    static KeyData NewKeyData();
    static PiggyData NewPiggyData();
    static DailyQuestsData NewDailyQuestsData();
    static RewardDateData NewRewardDateData();
    static std::vector<int> NewSkillData();

private:
    enum class OnDamage { Keep, Delete };

    static engine::PrefStore& Prefs();
    static void SaveBool(const char* key, bool value);
    static void SaveGameData(const char* key, const GameData& data);
    static std::optional<GameData> LoadGameData(const char* key);
    static void DeleteGameData(const char* key);
    static bool CheckExistentGameData(const char* key);
    static void SaveAchievementData(const char* key, const std::vector<int>& achievements);
    static std::optional<std::vector<int>> LoadAchievementData(const char* key);
    template <class R>
    static void SaveRecord(const char* key, const R& record);
    // The stored record, or nullopt when the key is missing, empty or unreadable (with a warning,
    // and the key deleted if asked).
    template <class R>
    static std::optional<R> LoadRecord(const char* key, OnDamage onDamage = OnDamage::Keep);
};

}  // namespace Vexbrook
