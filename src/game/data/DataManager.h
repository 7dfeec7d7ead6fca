#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "game/core/GameEnums.h"
#include "game/core/TournamentTimeData.h"
#include "game/data/DailyQuest.h"
#include "game/data/DailyQuestsData.h"
#include "game/data/ITournamentLobby.h"
#include "game/data/StorageNotice.h"
#include "game/data/TournamentScoresData.h"

namespace Vexbrook {

// The whole player state of the running process, loaded from the store the first time anything
// asks for it (daily resets are applied then) and written through at the moment of each change
// that must survive. Properties are Name() and SetName(value); setters that save say so.
// Moments are epoch seconds of the device clock; days are local wall-clock dates.
class DataManager {
public:
    // Loads everything; reach the instance through Instance().
    DataManager();
    static DataManager& Instance();

    bool IsTutorialDone() const { return isTutorialDone; }
    void SetIsTutorialDone(bool value);  // saves
    bool IsTutorialBoostDone() const { return isTutorialBoostDone; }
    void SetIsTutorialBoostDone(bool value);  // saves
    int Coin() const { return coin; }
    void SetCoin(int value);  // saves
    int Key() const { return key; }
    void SetKey(int value) { key = value; }
    int TotalKey() const { return totalKey; }
    int PiggyCoin() const { return piggyCoin; }
    void SetPiggyCoin(int value) { piggyCoin = value; }
    int64_t PiggyExpiredDate() const { return piggyExpiredDate; }
    // In display order; quests change in place (their own operations save the list).
    std::vector<DailyQuest>& ListDailyQuests() { return listDailyQuests; }
    const engine::DateTime& NextRewardDate() const { return nextRewardDate; }
    int Day() const { return day; }
    int Uid() const { return uid; }
    const std::string& Uname() const { return uname; }
    void SetUname(const std::string& value);  // saves the user record
    // Indexed by GameMode; an empty row has not been filled yet.
    std::array<std::vector<int>, 3>& AchievementNumbers() { return achievementNumbers; }
    void SetAchievementNumbers(const std::array<std::vector<int>, 3>& value) { achievementNumbers = value; }
    bool IsSoundOn() const { return isSoundOn; }
    void SetIsSoundOn(bool value);  // saves
    bool IsMusicOn() const { return isMusicOn; }
    void SetIsMusicOn(bool value);  // saves
    int RateStar() const { return rateStar; }
    void SetRateStar(int value);  // saves
    int64_t FreeCoinEndTime() const { return freeCoinEndTime; }
    // Indexed by Skill. Change a copy and set it back, so that the charges are saved.
    const std::vector<int>& SkillNumbers() const { return skillNumbers; }
    void SetSkillNumbers(const std::vector<int>& value);  // saves
    bool IsRemovedAds() const { return isRemovedAds; }
    void SetIsRemovedAds(bool value);  // saves
    int TournamentScoresLastEndTime() const { return tournamentData.LastEndTime; }
    void SetTournamentScoresLastEndTime(int value) { tournamentData.LastEndTime = value; }
    const std::vector<int>& TournamentScores() const { return tournamentData.Scores; }
    int TournamentEndTime() const { return tournamentEndTime; }
    void SetTournamentEndTime(int value);  // saves
    int Trophy() const { return trophy; }
    void SetTrophy(int value);  // saves
    Vexbrook::GameMode GameMode() const { return gameMode; }
    void SetGameMode(Vexbrook::GameMode value) { gameMode = value; }
    bool IsPostingScore() const { return isPostingScore; }
    // Read from and written to the store on every call.
    int IndexBackground() const;
    void SetIndexBackground(int value);

    // One key found on a block; beyond the treasure's need it is not counted.
    void AddKey();
    // The treasure was opened: a new key cycle.
    void ResetKey();
    // True while the bank is at or above its lower limit; reaching it starts the offer's time.
    bool AddPiggyCoin(int added);
    void ResetPiggyCoin();

    // One unit of progress; a quest that completes moves up below the complete ones.
    void UpdateDailyQuest(DailyQuestKey questKey);
    void UpdateDailyQuestGetBlock(int blockId);
    void UpdateDailyQuestGetCombo(int combo);
    // The quest's former index, -1 if it is not in the list.
    int RemoveDailyQuest(DailyQuestKey questKey);
    void SaveDailyQuests();
    bool CheckAnyDailyQuestDone() const;

    // Today's daily reward was claimed.
    void AddNextRewardDate();
    // Runs action once the player has a server id: at once if registered, else after a
    // registration attempt on the server (hosted by host), whether or not it succeeded.
    void CheckLoggedIn(engine::Component* host, std::function<void()> action);
    void UpdateAchievement(int blockId);
    void AddFreeCoin();
    // Records a finished tournament game once the server has said which tournament is on; the
    // third game's total is posted to the server.
    void AddTournamentScore(int score);
    void ResetTournamentScores();
    // The lobby while the tournament scene is loaded; nullptr otherwise.
    void SetTournamentLobby(ITournamentLobby* lobby) { tournamentLobby = lobby; }

private:
    void SavePiggy();
    void SaveTournamentScore(std::optional<TournamentTimeData> time, int score);
    void PostTournamentTotal(int total);
    void RefreshLobbyRanking();
    // A node of our own among those that survive scene changes: server exchanges that outlive a
    // scene run on it.
    engine::Component* ApplicationHost();

    // First: the player hears of a store in trouble before anything is loaded from it.
    StorageNotice storageNotice;
    bool isTutorialDone = false;
    bool isTutorialBoostDone = false;
    int coin = 0;
    int key = 0;
    int totalKey = 0;
    int piggyCoin = 0;
    int64_t piggyExpiredDate = 0;
    engine::DateTime currentQuestDate;
    std::vector<DailyQuest> listDailyQuests;
    DailyQuestsData savedQuests;  // what SaveDailyQuests stores, kept for its texts' room
    engine::DateTime nextRewardDate;
    int day = 1;
    int uid = -1;
    std::string uname;
    std::array<std::vector<int>, 3> achievementNumbers;
    bool isSoundOn = true;
    bool isMusicOn = true;
    int rateStar = 0;
    int64_t freeCoinEndTime = 0;
    std::vector<int> skillNumbers;
    bool isRemovedAds = false;
    TournamentScoresData tournamentData;
    int tournamentEndTime = 0;
    int trophy = 0;
    Vexbrook::GameMode gameMode = Vexbrook::GameMode::CLASSIC;
    bool isPostingScore = false;
    ITournamentLobby* tournamentLobby = nullptr;
    engine::Component* applicationHost = nullptr;
};

}  // namespace Vexbrook
