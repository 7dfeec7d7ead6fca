/*
 * Keeps the player's state in memory and pairs most changes with a save through GameDataModel. The
 * constructor copies the stored records into members, and later operations change a member first
 * and then write the record it belongs to. Quest progress goes through UpdateDailyQuest, which
 * also reorders the list. A tournament score takes a longer, asynchronous path: registration if
 * needed, the tournament's times from the server, a free round slot, and after the last round the
 * posted total and a refreshed lobby ranking. Sums of coins, scores and counts are made in 64 bits
 * and clamped to int.
 */
#include "game/data/DataManager.h"

#include <algorithm>
#include <numeric>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/PrefStore.h"
#include "game/core/ClampToInt.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/Const.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameDate.h"
#include "game/data/HttpController.h"
#include "game/ui/ExtensionMethod.h"

namespace Vexbrook {
namespace {
using Model = GameDataModel;

// Block achievements count the ids from 1024 up.
constexpr int kFirstAchievementId = 9;
// Rows of the ranking shown after a tournament total is posted.
constexpr int kRankingRows = 100;

engine::PrefStore& Prefs() {
    return engine::Engine::Current().Single<engine::PrefStore>();
}
}  // namespace

DataManager& DataManager::Instance() {
    return engine::Engine::Current().Single<DataManager>();
}

DataManager::DataManager() {
    engine::Log::Debug("Initializing DataManager.");
    const KeyData keyData = Model::LoadKeyData();
    const PiggyData piggyData = Model::LoadPiggyData();
    DailyQuestsData questsData = Model::LoadDailyQuestsData();
    const RewardDateData rewardData = Model::LoadRewardDateData();
    const UserInfo userInfo = Model::LoadUserInfo();

    isTutorialDone = Model::LoadIsTutorialDone();
    isTutorialBoostDone = Model::LoadIsTutorialBoostDone();
    coin = Model::LoadCoin();

    key = keyData.Key;
    totalKey = keyData.TotalKey;
    piggyCoin = piggyData.Coin;
    // The loaders hand over only records whose dates read.
    piggyExpiredDate = *GameDate::FromTickDate(piggyData.ExpiredDate);
    currentQuestDate = *GameDate::FromTextDate(questsData.CurrentQuestDate);
    listDailyQuests = std::move(questsData.ListDailyQuests);
    nextRewardDate = *GameDate::FromTextDate(rewardData.NextRewardDate);
    day = rewardData.Day;
    uid = userInfo.Id;
    uname = userInfo.Name;

    // A missing table becomes an empty row, which UpdateAchievement enlarges when a block needs
    // it.
    achievementNumbers[int(Vexbrook::GameMode::CLASSIC)] =
        Model::LoadClassicAchievementData().value_or(std::vector<int>{});
    achievementNumbers[int(Vexbrook::GameMode::SPEED)] =
        Model::LoadSpeedAchievementData().value_or(std::vector<int>{});

    isSoundOn = Model::LoadSoundData();
    isMusicOn = Model::LoadMusicData();
    rateStar = Model::LoadRateStar();
    freeCoinEndTime = Model::LoadFreeCoinEndTime();
    skillNumbers = Model::LoadSkillData();
    isRemovedAds = Model::LoadIsRemovedAds();
    tournamentData = Model::LoadTournamentScoresData();
    trophy = Model::LoadTrophy();
    tournamentEndTime = Model::LoadTournamentEndTime();
}

void DataManager::SetIsTutorialDone(bool value) {
    isTutorialDone = value;
    Model::SaveIsTutorialDone(value);
}

void DataManager::SetIsTutorialBoostDone(bool value) {
    isTutorialBoostDone = value;
    Model::SaveIsTutorialBoostDone(value);
}

void DataManager::SetCoin(int value) {
    coin = value;
    Model::SaveCoin(value);
}

void DataManager::SetUname(const std::string& value) {
    uname = value;
    // The record holds id and name together, so the current uid is written along, even while it is
    // still -1.
    Model::SaveUserInfo({uid, uname});
}

void DataManager::SetIsSoundOn(bool value) {
    isSoundOn = value;
    Model::SaveSoundData(value);
}

void DataManager::SetIsMusicOn(bool value) {
    isMusicOn = value;
    Model::SaveMusicData(value);
}

void DataManager::SetRateStar(int value) {
    rateStar = value;
    Model::SaveRateStar(value);
}

void DataManager::SetSkillNumbers(const std::vector<int>& value) {
    skillNumbers = value;
    Model::SaveSkillData(value);
}

void DataManager::SetIsRemovedAds(bool value) {
    isRemovedAds = value;
    Model::SaveIsRemovedAds(value);
}

void DataManager::SetTournamentEndTime(int value) {
    tournamentEndTime = value;
    Model::SaveTournamentEndTime(value);
}

void DataManager::SetTrophy(int value) {
    trophy = value;
    Model::SaveTrophy(value);
}

int DataManager::IndexBackground() const {
    return Prefs().GetInt(Model::PREF_BACKGROUND_INDEX, 0);
}
void DataManager::SetIndexBackground(int value) {
    Prefs().SetInt(Model::PREF_BACKGROUND_INDEX, value);
}

void DataManager::AddKey() {
    // At 5 of 5 another key changes nothing and needs no save. The assignment also pulls back a
    // value that SetKey put above the total.
    if (key >= totalKey) {
        key = totalKey;
        return;
    }
    ++key;
    Model::SaveKeyData({key, totalKey});
}

void DataManager::ResetKey() {
    const KeyData fresh = Model::NewKeyData();
    key = fresh.Key;
    totalKey = fresh.TotalKey;
    Model::SaveKeyData(fresh);
}

bool DataManager::AddPiggyCoin(int added) {
    const int lowerLimit = GameConfig::PiggyBankLowerLimit();
    const int total = ClampToInt(int64_t(piggyCoin) + added);
    const bool reached = total >= lowerLimit;
    // Compares the old balance, so it has to run before piggyCoin is overwritten. With a lower
    // limit of 100, going from 90 to 110 starts the offer's time; going on from 110 to 130 still
    // returns true but leaves the date alone.
    if (reached && piggyCoin < lowerLimit)
        piggyExpiredDate = GameDate::Now() + GameConfig::PiggyTimeInSeconds();
    piggyCoin = std::min(total, GameConfig::PiggyBankUpperLimit());
    SavePiggy();
    return reached;
}

void DataManager::ResetPiggyCoin() {
    // The expiry date stays as it was and is saved again; the next crossing of the lower limit
    // replaces it.
    piggyCoin = 0;
    SavePiggy();
}

void DataManager::SavePiggy() {
    Model::SavePiggyData({piggyCoin, GameDate::ToTickDate(piggyExpiredDate)});
}

void DataManager::UpdateDailyQuest(DailyQuestKey questKey) {
    auto& list = listDailyQuests;
    auto it = std::find_if(list.begin(), list.end(), [&](const DailyQuest& q) { return q.Key == questKey; });
    // A step that counted but fell short was already saved by the quest itself, so nothing is left
    // to do here.
    if (it == list.end() || !it->UpdateDailyQuestDone()) return;
    // Just completed: up to the place below the nearest complete quest above it, or the top.
    const int index = int(it - list.begin());
    // With a complete quest at 0, open ones at 1 and 2 and this one at 3, the walk stops at 1.
    // With no complete quest above, it ends at 0.
    int place = index;
    while (place > 0 && !list[size_t(place - 1)].CheckDailyQuestDone()) --place;
    KeshCore::ExtensionMethod::Swap(list, index, place);
    SaveDailyQuests();
}

void DataManager::UpdateDailyQuestGetBlock(int blockId) {
    static constexpr int kFirstQuestBlockId = 8;  // 512
    static constexpr int kLastQuestBlockId = 12;  // 8192
    if (blockId < kFirstQuestBlockId || blockId > kLastQuestBlockId) return;
    // Id 10 is 2 past the first quest block and gives GET_BLOCK_2048. This needs the five block
    // keys to be consecutive and in ascending order.
    UpdateDailyQuest(DailyQuestKey(int(DailyQuestKey::GET_BLOCK_512) + blockId - kFirstQuestBlockId));
}

void DataManager::UpdateDailyQuestGetCombo(int combo) {
    if (combo < int(Combo::NICE) || combo > int(Combo::FASCINATING)) return;
    // The combo is added unshifted, so the mapping relies on Combo::NICE being 0 and on the combo
    // quest keys following the same order.
    UpdateDailyQuest(DailyQuestKey(int(DailyQuestKey::GET_COMBO_NICE) + combo));
}

int DataManager::RemoveDailyQuest(DailyQuestKey questKey) {
    auto& list = listDailyQuests;
    auto it = std::find_if(list.begin(), list.end(), [&](const DailyQuest& q) { return q.Key == questKey; });
    if (it == list.end()) return -1;
    // Taken before the erase, which invalidates the iterator.
    const int index = int(it - list.begin());
    list.erase(it);
    SaveDailyQuests();
    return index;
}

void DataManager::SaveDailyQuests() {
    // Merges count for the quests on every shot: the record and its texts are reused.
    GameDate::ToTextDate(currentQuestDate, savedQuests.CurrentQuestDate);
    savedQuests.ListDailyQuests = listDailyQuests;
    Model::SaveDailyQuestsData(savedQuests);
}

bool DataManager::CheckAnyDailyQuestDone() const {
    return std::any_of(listDailyQuests.begin(), listDailyQuests.end(),
                       [](const DailyQuest& q) { return q.CheckDailyQuestDone(); });
}

void DataManager::AddNextRewardDate() {
    AnalyticsEventHelper::GetDailyReward(day);
    nextRewardDate = GameDate::AddDays(nextRewardDate, 1);
    ++day;
    Model::SaveRewardDateData({GameDate::ToTextDate(nextRewardDate), day});
}

// The action may run before this returns or later, from the reply, so callers must not count on
// either. After a failed registration it still runs, with uid still negative. An empty action is
// accepted.
void DataManager::CheckLoggedIn(engine::Component* host, std::function<void()> action) {
    if (uid >= 0) {
        if (action) action();
        return;
    }
    HttpController::PostRequest(
        AllRankData::RankData(uid, AllRankData::DEFAULT_NAME), host,
        [this, action = std::move(action)](std::optional<AllRankData::RankData> reply) {
            if (reply) {
                uid = reply->uid;
                uname = reply->uname;
                Model::SaveUserInfo({uid, uname});
            }
            if (action) action();
        });
}

engine::Component* DataManager::ApplicationHost() {
    if (!applicationHost) {
        engine::Node* node = engine::Engine::Current().survivorsRoot()->CreateChild("DataManager");
        applicationHost = node->AddComponent<engine::Component>();
    }
    return applicationHost;
}

void DataManager::AddTournamentScore(int score) {
    // Stays true across both server exchanges, until SaveTournamentScore receives the answer.
    isPostingScore = true;
    CheckLoggedIn(ApplicationHost(), [this, score] {
        HttpController::GetTournamentStartTime(
            score, ApplicationHost(),
            [this](std::optional<TournamentTimeData> time, int score) { SaveTournamentScore(time, score); });
    });
}

void DataManager::SaveTournamentScore(std::optional<TournamentTimeData> time, int score) {
    // Cleared before any early return, so a failed request does not leave the flag set.
    isPostingScore = false;
    // Without usable times the score cannot be assigned to a tournament, and the stored rounds
    // stay untouched.
    if (!time || time->startEpochTime < 0 || time->endEpochTime < 0) return;
    std::vector<int>& rounds = tournamentData.Scores;
    if (tournamentData.LastEndTime < time->endEpochTime) {
        // The scores held belong to an older tournament.
        tournamentData.LastEndTime = time->endEpochTime;
        // -1 marks a round not yet played. A first score of 500 in a tournament of three rounds
        // gives 500, -1, -1.
        rounds.assign(size_t(Const::TournamentRound), -1);
        rounds[0] = score;
        Model::SaveTournamentScoresData(tournamentData);
        return;
    }
    auto round = std::find(rounds.begin(), rounds.end(), -1);
    if (round == rounds.end()) {
        engine::Log::Warningf("all {} tournament rounds hold scores; the score {} is dropped", rounds.size(),
                              score);
        return;
    }
    *round = score;
    Model::SaveTournamentScoresData(tournamentData);
    // True just when the last free slot was filled, so the total is posted once: 500 and 300
    // followed by 200 post 1000. The int64_t start value makes the whole sum 64-bit.
    if (std::next(round) == rounds.end())
        PostTournamentTotal(ClampToInt(std::accumulate(rounds.begin(), rounds.end(), int64_t(0))));
}

void DataManager::PostTournamentTotal(int total) {
    // The reply's content is ignored; the ranking is requested again whether or not one came.
    HttpController::PostRequest(AllRankData::RankData(uid, uname, total), ApplicationHost(),
                                [this](std::optional<AllRankData::RankData>) { RefreshLobbyRanking(); });
}

// Only while the lobby is open; the request ends with it.
void DataManager::RefreshLobbyRanking() {
    if (!tournamentLobby) return;
    // The lobby is tested again when the answer arrives, since it may have been unset while the
    // request was running.
    auto fill = [this](std::optional<AllRankData> ranking) {
        if (tournamentLobby) tournamentLobby->FillAllData(std::move(ranking));
    };
    HttpController::GetRequest(Vexbrook::GameMode::TOURNAMENT, uid, tournamentLobby->LobbyHost(), fill,
                               kRankingRows);
}

void DataManager::UpdateAchievement(int blockId) {
    if (blockId < kFirstAchievementId) return;
    // The row depends on the current mode, so SetGameMode has to come before the merges it should
    // count for.
    std::vector<int>& row = achievementNumbers[int(gameMode)];
    // Id 11 maps to index 2; an empty row then grows to three zeros and the last becomes 1.
    const size_t index = size_t(blockId - kFirstAchievementId);
    if (row.size() <= index) row.resize(index + 1, 0);  // the table was not completed yet
    row[index] = ClampToInt(int64_t(row[index]) + 1);
    // The tournament row has no save here and lasts as long as the process.
    if (gameMode == Vexbrook::GameMode::CLASSIC) Model::SaveClassicAchievementData(row);
    if (gameMode == Vexbrook::GameMode::SPEED) Model::SaveSpeedAchievementData(row);
}

void DataManager::AddFreeCoin() {
    SetCoin(ClampToInt(int64_t(coin) + GameConfig::FreeCoin()));
    freeCoinEndTime = GameDate::Now() + GameConfig::FreeCoinTimeInSeconds();
    Model::SaveFreeCoinEndTime(freeCoinEndTime);
    // Counts toward the video quest as well; that call saves the quest list itself when progress
    // was made.
    UpdateDailyQuest(DailyQuestKey::WATCH_VIDEO);
}

void DataManager::ResetTournamentScores() {
    // LastEndTime is kept, so the next score of the same tournament finds its first free slot at
    // index 0.
    tournamentData.Scores.assign(size_t(Const::TournamentRound), -1);
    Model::SaveTournamentScoresData(tournamentData);
}

}  // namespace Vexbrook
