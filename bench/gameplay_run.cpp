// The playing scene headless: a scripted classic run of 300 shots (frames a second by the wall
// clock, target 300 000, with the rate per CPU second beside), and one frame with drawing at
// 540×960 while a chain with its motions runs (target 1.4 ms, and at most twice a full-screen fill
// and copy on the same renderer). Heap allocations per frame are counted once the pools are warm
// (after one uncounted run; target: none, idle or while shots resolve).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include "Figures.h"
#include "engine/backend/SurfaceTarget.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/startup/PlayingScene.h"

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

    // One shot through the touch, then frames until the board has settled; returns the frames and
    // adds the heap allocations of the shot (not of a new run after it) to shotAllocations.
    int Shoot(int column) {
        const long before = allocations.load();
        const auto& g = board().Geometry();
        engine::Vec2 at = Screen({g.ColumnCentre(column), g.MiddleY(), 0});
        context->input().PointerDown(at);
        context->input().PointerUp(at);
        int frames = 0;
        do {
            context->Step();
            ++frames;
        } while ((!Settled() || context->input().hasPendingEvents()) && frames < 2000);
        shotAllocations += allocations.load() - before;
        if (game().GameStatus() != Vexbrook::GameState::IS_PLAYING) StartFresh();
        return frames;
    }
    engine::Vec2 Screen(engine::Vec3 world);

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> context;
    long shotAllocations = 0;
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
    // One run first, neither timed nor counted: the pools grow to what a run needs and every
    // template and picture a run uses is loaded once.
    for (int shot = 0; shot < 300; ++shot) scene.Shoot(PickColumn(scene.board()));
    scene.shotAllocations = 0;
    long frames = 0;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        for (int shot = 0; shot < 300; ++shot) frames += scene.Shoot(PickColumn(scene.board()));
        watch.Stop();
    }
    const long allocs = scene.shotAllocations;
    bench::ReportRate(state, "frames", double(frames), watch, 300000);
    bench::ReportFigure(state, "allocations_per_frame", double(allocs) / double(std::max(1L, frames)),
                        bench::Limit::AtMost, 0);
}
BENCHMARK(BM_ClassicRun300Shots)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_IdleFrameAllocations(benchmark::State& state) {
    PlayingScene scene;
    for (int i = 0; i < 120; ++i) scene.context->Step();
    long before = allocations.load(), frames = 0;
    for (auto _ : state) {
        scene.context->Step();
        ++frames;
    }
    bench::ReportFigure(state, "allocations_per_frame", double(allocations.load() - before) / double(frames),
                        bench::Limit::AtMost, 0);
}
BENCHMARK(BM_IdleFrameAllocations);

// What the frame is compared to: filling a 540×960 software target and copying one opaque
// picture of that size over it (a plain copy, no blending), the least a full redraw costs. Both
// are in the pixel format the headless frame is drawn in.
class FillAndCopy {
public:
    FillAndCopy() {
        target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, engine::SurfaceTarget::PixelFormat());
        renderer = SDL_CreateSoftwareRenderer(target);
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, engine::SurfaceTarget::PixelFormat());
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 40, 90, 160, 255));
        texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_FreeSurface(picture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    ~FillAndCopy() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    void Draw() {
        SDL_SetRenderDrawColor(renderer, 10, 10, 10, 255);
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
    }

private:
    SDL_Surface* target;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
};

void BM_FrameWithDrawingDuringChain(benchmark::State& state) {
    PlayingScene scene;
    engine::HeadlessBackend backend;
    backend.Open(*scene.context);
    backend.Draw();  // the pictures are rasterised and uploaded on their first draw, once
    FillAndCopy baseline;
    bench::Stopwatch frame, base;
    for (auto _ : state) {
        if (scene.Settled()) {
            int column = PickColumn(scene.board());
            auto& g = scene.board().Geometry();
            engine::Vec2 at = scene.Screen({g.ColumnCentre(column), g.MiddleY(), 0});
            scene.context->input().PointerDown(at);
            scene.context->input().PointerUp(at);
        }
        if (scene.game().GameStatus() != Vexbrook::GameState::IS_PLAYING) scene.StartFresh();
        frame.Start();
        scene.context->Step();
        backend.Draw();
        frame.Stop();
        base.Start();
        baseline.Draw();
        base.Stop();
    }
    const double n = double(state.iterations());
    const double frameMs = frame.wallSeconds() * 1000 / n, baseMs = base.wallSeconds() * 1000 / n;
    bench::ReportFigure(state, "frame_ms", frameMs, bench::Limit::AtMost, 1.4);
    state.counters["frame_cpu_ms"] = frame.cpuSeconds() * 1000 / n;
    state.counters["fill_and_copy_ms"] = baseMs;
    bench::ReportFigure(state, "frame_over_fill_and_copy", baseMs > 0 ? frameMs / baseMs : 0,
                        bench::Limit::AtMost, 2);
}
BENCHMARK(BM_FrameWithDrawingDuringChain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
