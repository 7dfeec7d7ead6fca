// The playing scene headless: a scripted classic run of 300 shots (frames a second), and one
// frame with drawing at 540×960 while a chain with its motions runs. Heap allocations per frame
// are counted once the pools are warm.
#include <benchmark/benchmark.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayingScene.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The counting operators below pair malloc with free; GCC cannot see that through the
// replacement and warns about every delete it inlines.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
using Vexbrook::BoardManager;
using Vexbrook::GameManager;

class PlayingScene {
public:
    PlayingScene() {
        dir = std::filesystem::temp_directory_path() / "brickmoor-bench-gameplay";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::EngineConfig config;
        config.dataDir = dir;
        config.assetsDir = BRICKMOOR_ASSETS_DIR;
        config.seed = 7;
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        context = std::make_unique<engine::Engine>(config);
        Vexbrook::DataManager::Instance().SetIsTutorialDone(true);
        Vexbrook::RegisterPlayingScene(*context);
        context->scenes().LoadSceneNow("PlayingScene");
        context->Step();
        StartFresh();
    }
    ~PlayingScene() {
        context.reset();
        std::filesystem::remove_all(dir);
    }
    GameManager& game() { return *GameManager::Instance(); }
    // As the driver's `start classic`: no popup left over the board (home is up at the start, and
    // a milestone or the end of a run opens one), then a fresh run.
    void StartFresh() {
        game().CloseAllPopups();
        game().StartRun(Vexbrook::GameMode::CLASSIC, 0);
    }
    BoardManager& board() { return *game().BoardManager(); }
    bool Settled() { return !board().Busy() && board().CheckExistedListener(); }

    // One shot through the touch, then frames until the board has settled; returns the frames.
    int Shoot(int column) {
        const auto& g = board().Geometry();
        engine::Vec2 at = Screen({g.ColumnCentre(column), g.MiddleY(), 0});
        context->input().PointerDown(at);
        context->input().PointerUp(at);
        int frames = 0;
        do {
            context->Step();
            ++frames;
        } while ((!Settled() || context->input().hasPendingEvents()) && frames < 2000);
        if (game().GameStatus() != Vexbrook::GameState::IS_PLAYING) StartFresh();
        return frames;
    }
    engine::Vec2 Screen(engine::Vec3 world);

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> context;
};

engine::Vec2 PlayingScene::Screen(engine::Vec3 world) {
    engine::Vec2 size = context->screenSize();
    return {size.x / 2 + world.x * size.y / 10, size.y / 2 + world.y * size.y / 10};
}

// The column whose lowest block equals the hand, else the emptiest one.
int PickColumn(BoardManager& board) {
    int hand = board.BlockListener()->Id(), best = 0, room = -2;
    for (int x = 0; x < BoardManager::BoardWidth; ++x) {
        int row = board.GetTargetRow(x, 0);
        auto* below = row + 1 < BoardManager::BoardHeight ? board.GetBlockScript(x, row + 1) : nullptr;
        if (below && below->Id() == hand) return x;
        if (row > room) room = row, best = x;
    }
    return best;
}

void BM_ClassicRun300Shots(benchmark::State& state) {
    PlayingScene scene;
    long frames = 0, allocs = 0, shotFrames = 0;
    for (auto _ : state) {
        for (int shot = 0; shot < 300; ++shot) {
            long before = allocations.load();
            int f = scene.Shoot(PickColumn(scene.board()));
            allocs += allocations.load() - before;
            frames += f;
            shotFrames += f;
        }
    }
    state.counters["frames_per_second"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] = double(allocs) / double(std::max(1L, shotFrames));
}
BENCHMARK(BM_ClassicRun300Shots)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IdleFrameAllocations(benchmark::State& state) {
    PlayingScene scene;
    for (int i = 0; i < 120; ++i) scene.context->Step();
    long before = allocations.load(), frames = 0;
    for (auto _ : state) {
        scene.context->Step();
        ++frames;
    }
    state.counters["allocations_per_frame"] = double(allocations.load() - before) / double(frames);
}
BENCHMARK(BM_IdleFrameAllocations);

void BM_FrameWithDrawingDuringChain(benchmark::State& state) {
    PlayingScene scene;
    engine::HeadlessBackend backend;
    backend.Open(*scene.context);
    backend.Draw();  // the pictures are rasterised and uploaded on their first draw, once
    for (auto _ : state) {
        state.PauseTiming();
        if (scene.Settled()) {
            int column = PickColumn(scene.board());
            auto& g = scene.board().Geometry();
            engine::Vec2 at = scene.Screen({g.ColumnCentre(column), g.MiddleY(), 0});
            scene.context->input().PointerDown(at);
            scene.context->input().PointerUp(at);
        }
        if (scene.game().GameStatus() != Vexbrook::GameState::IS_PLAYING) scene.StartFresh();
        state.ResumeTiming();
        scene.context->Step();
        backend.Draw();
    }
}
BENCHMARK(BM_FrameWithDrawingDuringChain)->Unit(benchmark::kMillisecond);

}  // namespace
