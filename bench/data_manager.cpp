// DataManager's costs at the two moments the player feels them: its cold creation at start over a
// store that holds every key (target: under 5 ms), and one coin change written through to the
// store (a durable SQLite commit).
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataModel.h"

namespace {
using Vexbrook::DataManager;
using Vexbrook::GameDataModel;
namespace fs = std::filesystem;

constexpr engine::DateTime kNow{2024, 3, 10, 15, 30, 0};

class DataFolder {
public:
    DataFolder()
        : path_(fs::temp_directory_path() / ("brickmoor-bench-" + std::to_string(std::random_device{}()))) {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        auto context = Start();
        FillEveryKey();
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A fresh context on the folder, its clock on the day the data was written.
    std::unique_ptr<engine::Engine> Start() const {
        engine::EngineConfig config;
        config.dataDir = path_;
        auto context = std::make_unique<engine::Engine>(config);
        context->clock().SetTimeZoneOffset(0);
        context->clock().SetLocal(kNow);
        return context;
    }

private:
    // Every key the game stores, as a player well into the game would have them.
    static void FillEveryKey() {
        DataManager& d = DataManager::Instance();
        d.SetCoin(12345);
        d.SetIsTutorialDone(true);
        d.SetIsTutorialBoostDone(true);
        d.AddKey();
        d.AddPiggyCoin(3500);
        d.UpdateDailyQuestGetBlock(8);
        d.AddNextRewardDate();
        d.SetUname("Ada");
        d.AchievementNumbers()[0].assign(9, 3);
        d.AchievementNumbers()[1].assign(9, 1);
        d.UpdateAchievement(10);
        d.SetGameMode(Vexbrook::GameMode::SPEED);
        d.UpdateAchievement(10);
        d.SetIsSoundOn(false);
        d.SetIsMusicOn(false);
        d.SetRateStar(5);
        d.SetIsRemovedAds(true);
        d.AddFreeCoin();
        d.SetSkillNumbers({4, 2});
        d.SetTrophy(80);
        d.SetTournamentEndTime(1'710'100'000);
        GameDataModel::SaveTournamentScoresData({1'710'100'000, {120, 80, -1}});
        GameDataModel::SaveClassicBestScore(98000);
        GameDataModel::SaveSpeedBestScore(45000);
        std::vector<Vexbrook::GameData::BlockData> blocks;
        for (int x = 0; x < 5; ++x)
            for (int y = 6; y >= 2; --y) blocks.push_back({x, y, (x + y) % 12, Vexbrook::BlockType::NONE});
        const Vexbrook::GameData run(1, 54000, blocks, {0, 0, 3, Vexbrook::BlockType::KEY}, {0, 0.3f, 0}, 11,
                                     4, false, true, 2);
        GameDataModel::SaveClassicGameData(run);
        GameDataModel::SaveSpeedGameData(run);
        auto& prefs = engine::Engine::Current().Single<engine::PrefStore>();
        prefs.SetInt(GameDataModel::PREF_BACKGROUND_INDEX, 2);
        prefs.SetString(GameDataModel::PREF_BACKGROUNDS_UNLOCKED, R"({"Values":[0,1,2]})");
        prefs.SetInt(GameDataModel::PREF_SKIN_BLOCK_INDEX, 1);
        prefs.SetString(GameDataModel::PREF_SKIN_BLOCKS_UNLOCKED, R"({"Values":[0,1]})");
        prefs.SetInt("pref_highest_block_id", 12);
        for (int id = 0; id <= 12; ++id) prefs.SetInt("pref_play_times_" + std::to_string(id), id);
        prefs.SetInt("com.keshcore.AD", 0);
    }

    fs::path path_;
};

// Opening the store and loading the whole player state, as the first use at start does.
void BM_DataManagerColdCreation(benchmark::State& state) {
    DataFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        auto context = folder.Start();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&DataManager::Instance());
        state.PauseTiming();
        context.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DataManagerColdCreation)->Unit(benchmark::kMillisecond);

void BM_CoinChangeWrittenThrough(benchmark::State& state) {
    DataFolder folder;
    auto context = folder.Start();
    DataManager& d = DataManager::Instance();
    auto& prefs = engine::Engine::Current().Single<engine::PrefStore>();
    // One change and its commit, as the end of a frame writes it.
    for (auto _ : state) {
        d.SetCoin(d.Coin() + 1);
        prefs.Commit();
    }
}
BENCHMARK(BM_CoinChangeWrittenThrough)->Unit(benchmark::kMicrosecond);

}  // namespace
