// Feeds the same bytes to every reader of the player's stored records and of the remote
// settings: each stored key gets them as its text, then every loader runs. No input may crash
// one or upset a sanitizer; damaged data only falls back to defaults.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameDate.h"
#include "game/data/RemoteConfigHelper.h"
#include "services/cloud/RemoteSettings.h"

namespace {
using Vexbrook::GameDataModel;

// One context for the whole run. Its store lives in memory-backed storage where there is some,
// since every stored text is a committed write. libFuzzer ends the process without running
// destructors, so the folder of an earlier run is cleared at the start instead.
engine::Engine& Context() {
    static std::unique_ptr<engine::Engine> context = [] {
        const std::filesystem::path shm = "/dev/shm";
        engine::EngineConfig config;
        config.dataDir = (std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path()) /
                         ("brickmoor-fuzz-" + std::to_string(::getuid()));
        std::error_code ec;
        std::filesystem::remove_all(config.dataDir, ec);
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        return std::make_unique<engine::Engine>(config);
    }();
    return *context;
}

void LoadEveryRecord(engine::PrefStore& prefs, const std::string& text) {
    for (const char* key :
         {GameDataModel::KEY_KEY_DATA, GameDataModel::KEY_PIGGY_COIN, GameDataModel::KEY_DAILY_QUEST,
          GameDataModel::KEY_DAILY_REWARD, GameDataModel::KEY_USER_INFO,
          GameDataModel::KEY_CLASSIC_ACHIEVEMENTS, GameDataModel::KEY_SPEED_ACHIEVEMENTS,
          GameDataModel::KEY_FREE_COIN_END_TIME, GameDataModel::KEY_SKILL_NUMBERS,
          GameDataModel::KEY_CLASSIC_BOARD_DATA, GameDataModel::KEY_SPEED_BOARD_DATA,
          GameDataModel::KEY_TOURNAMENT_BOARD_DATA, GameDataModel::KEY_TOURNAMENT_SCORES})
        prefs.SetString(key, text);
    GameDataModel::LoadKeyData();
    GameDataModel::LoadPiggyData();
    GameDataModel::LoadDailyQuestsData();
    GameDataModel::LoadRewardDateData();
    GameDataModel::LoadUserInfo();
    GameDataModel::LoadClassicAchievementData();
    GameDataModel::LoadSpeedAchievementData();
    GameDataModel::LoadFreeCoinEndTime();
    GameDataModel::LoadSkillData();
    GameDataModel::CheckExistentClassicGameData();
    GameDataModel::LoadSpeedGameData();
    GameDataModel::LoadTournamentGameData();
    GameDataModel::LoadTournamentScoresData();
    Vexbrook::GameDate::FromTickDate(text);
    Vexbrook::GameDate::FromTextDate(text);
}

void ReadEverySetting(const std::string& text) {
    auto& remote = services::RemoteSettings::Instance();
    for (const auto& setting : Vexbrook::RemoteConfigHelper::Table())
        remote.SetActiveValue(setting.key, text);
    for (const auto& setting : Vexbrook::RemoteConfigHelper::Table()) {
        switch (setting.type) {
            case Vexbrook::RemoteConfigHelper::Type::Int:
                Vexbrook::RemoteConfigHelper::GetInt(setting.key);
                break;
            case Vexbrook::RemoteConfigHelper::Type::IntList:
                Vexbrook::RemoteConfigHelper::GetIntList(setting.key);
                break;
            case Vexbrook::RemoteConfigHelper::Type::Float:
                Vexbrook::RemoteConfigHelper::GetFloat(setting.key);
                break;
            case Vexbrook::RemoteConfigHelper::Type::Bool:
                Vexbrook::RemoteConfigHelper::GetBool(setting.key);
                break;
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& context = Context();
    const std::string text(reinterpret_cast<const char*>(data), size);
    LoadEveryRecord(context.Single<engine::PrefStore>(), text);
    ReadEverySetting(text);
    engine::Log::TakeLines();
    return 0;
}
