// The game's start-up, headless: from a fresh engine context through the loading scene to the home
// popup on screen, and the peak resident memory once every atlas and every sound is loaded.
// Targets: the loading scene's waits plus at most 300 ms; at most 150 MB resident.
//
// Headless frames cost only their compute, so the loading scene's timed waits (the catalogue's
// half second, the logo's second and the bounded wait for the services) pass in a few
// milliseconds. What a player would wait for beyond them, in a window at 60 frames a second, is
// the frames the start-up takes outside those waits, plus every frame's overrun of its 1/60 s.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/app/AudioManager.h"
#include "game/app/GameBoot.h"
#include "game/app/LoadingScene.h"
#include "game/data/CloudServicesController.h"
#include "game/popup/PopupManager.h"
#include "services/analytics/AnalyticsJournal.h"
#include "services/cloud/RemoteSettings.h"
#include "services/purchases/LocalAppStore.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60;
// The catalogue's half second before it loads (the loading scene waits for it).
constexpr double kCatalogueWaitMs = 500;

double MillisecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// One launch of the game on a fresh data folder, stepped frame by frame until the home popup is
// on screen. Only the engine's own work is timed: the stand-in services answer from their threads
// in wall time, which in a window happens within the loading scene's wait.
class Launch {
public:
    explicit Launch(engine::Vec2 screen) : dir(fs::temp_directory_path() / "brickmoor-bench-startup") {
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        Timed([&] {
            engine::EngineConfig config;
            config.dataDir = dir;
            config.assetsDir = BRICKMOOR_ASSETS_DIR;
            config.seed = 7;
            config.screenSize = screen;
            config.deferPictures = false;  // as in a window
            context = std::make_unique<engine::Engine>(config);
            auto& settings = context->Single<engine::Settings>();
            settings.Set("remote_settings_delay", 0);
            settings.Set("store_init_delay", 0);
            backend.Open(*context);
            Vexbrook::Boot(*context);
        });
    }
    ~Launch() {
        backend.Close();
        context.reset();
        fs::remove_all(dir);
    }

    // Steps until the home popup has finished opening, then draws that frame; false if it never
    // opens. Notes what the player has waited beyond the loading scene's waits when the popup
    // begins to open and when it is open.
    bool ToHomePopup() {
        for (int frames = 0; frames < 2000; ++frames) {
            Settle();
            Timed([&] { context->Step(); });
            Collect();
            const Vexbrook::PopupManager* popups = HomePopupManager();
            if (!popups) continue;
            if (appearingBeyondMs < 0) appearingBeyondMs = BeyondWaitsMs();
            if (popups->Animating()) continue;
            Timed([&] { backend.Draw(); });
            openBeyondMs = BeyondWaitsMs();
            return true;
        }
        return false;
    }
    void StepUntil(const std::function<bool()>& done) {
        for (int frames = 0; frames < 2000 && !done(); ++frames) context->Step();
    }

    // The first "g_loading_complete" covers the logo's second and the bounded wait.
    double WaitsMs() const { return kCatalogueWaitMs + firstLoadingDurMs; }
    double GameMs() const { return context->time().frameCount * kFrameSeconds * 1000; }
    // In a window: the frames outside the waits, and every overrun so far.
    double BeyondWaitsMs() const { return GameMs() - WaitsMs() + overrunMs; }

    fs::path dir;
    std::unique_ptr<engine::Engine> context;
    engine::HeadlessBackend backend;
    double computeMs = 0;
    double overrunMs = 0;
    double longestMs = 0;
    double appearingBeyondMs = -1;
    double openBeyondMs = -1;

private:
    template <class F>
    void Timed(F&& work) {
        const auto t0 = Clock::now();
        work();
        const double ms = MillisecondsSince(t0);
        computeMs += ms;
        longestMs = std::max(longestMs, ms);
        overrunMs += std::max(0.0, ms - kFrameSeconds * 1000);
    }

    void Collect() {
        for (const auto& e : context->Single<services::AnalyticsJournal>().TakeSent()) {
            if (e["service"] != "game") continue;
            if (e["name"] == "g_loading_start") servicesAsked = true;
            if (e["name"] == "g_loading_complete" && firstLoadingDurMs == 0)
                firstLoadingDurMs = e["params"][0][1].get<double>();
        }
    }

    // Lets the services' threads answer before the next frame, so every launch takes the same frames.
    void Settle() {
        if (!servicesAsked) return;
        auto& store = static_cast<services::LocalAppStore&>(services::AppStore::Instance());
        auto& cloud = Vexbrook::CloudServicesController::Instance();
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < until) {
            store.thread().WaitIdle(std::chrono::seconds(1));
            context->mainThread().RunPending();
            if (cloud.dependencyStatus == services::DependencyStatus::Available &&
                !services::RemoteSettings::Instance().busy() && context->mainThread().pendingCount() == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The playing scene's popups while the home popup is on screen, else nullptr.
    const Vexbrook::PopupManager* HomePopupManager() const {
        if (context->scenes().activeName() != Vexbrook::LoadingScene::NEXT_SCENE_NAME) return nullptr;
        const Vexbrook::PopupManager* popups = Vexbrook::PopupManager::Active();
        return popups && popups->ShownKey() == Vexbrook::PopupKey::HOME ? popups : nullptr;
    }

    bool servicesAsked = false;
    double firstLoadingDurMs = 0;
};

// Peak resident memory of the process so far (VmHWM), in megabytes.
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

bool HoldsPictures(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".svg" || entry.path().extension() == ".png") return true;
    return false;
}

// Every atlas of the game: each folder of pictures, except the tests' own.
void LoadEveryAtlas() {
    const fs::path art = fs::path(BRICKMOOR_ASSETS_DIR) / "art";
    for (const auto& entry : fs::recursive_directory_iterator(art)) {
        const std::string name = fs::relative(entry.path(), art).generic_string();
        if (entry.is_directory() && name.rfind("test", 0) != 0 && HoldsPictures(entry.path()))
            engine::Resources::LoadSheet(name);
    }
}

// Registered first, so the peak it reads is its own (the larger screen runs after the smaller).
// Argument: the screen height, as the art is drawn at the screen's size: 960 is the default
// window, 1920 the full reference size.
void BM_PeakMemoryEverythingLoaded(benchmark::State& state) {
    const float height = float(state.range(0));
    for (auto _ : state) {
        Launch launch({height * 9 / 16, height});
        if (!launch.ToHomePopup()) {
            state.SkipWithError("the home popup never opened");
            break;
        }
        launch.StepUntil([] { return Vexbrook::AudioManager::Instance().IsAudioLoaded(); });
        LoadEveryAtlas();
        state.counters["peak_MB"] = PeakResidentMb();
        // The backgrounds are rasterised when first drawn: the worst case is a player who has
        // paged through all twenty.
        for (const auto& [name, sprite] : engine::Resources::LoadSheet("Backgrounds"))
            sprite->texture->surface();
        state.counters["peak_every_background_drawn_MB"] = PeakResidentMb();
    }
}
BENCHMARK(BM_PeakMemoryEverythingLoaded)->Arg(960)->Arg(1920)->Iterations(1)->Unit(benchmark::kMillisecond);

// Timed: the engine's work from the context's creation to the home popup drawn open. Counters
// (the worst launch): the loading scene's waits, the game time to the popup open, what a player
// waits beyond the waits at 60 frames a second until the popup appears and until it is open, and
// the longest frame.
void BM_StartUpToHomePopup(benchmark::State& state) {
    double waits = 0, game = 0, appearing = 0, open = 0, longest = 0;
    for (auto _ : state) {
        Launch launch({540, 960});
        if (!launch.ToHomePopup()) {
            state.SkipWithError("the home popup never opened");
            break;
        }
        state.SetIterationTime(launch.computeMs / 1000);
        waits = std::max(waits, launch.WaitsMs());
        game = std::max(game, launch.GameMs());
        appearing = std::max(appearing, launch.appearingBeyondMs);
        open = std::max(open, launch.openBeyondMs);
        longest = std::max(longest, launch.longestMs);
    }
    state.counters["waits_ms"] = waits;
    state.counters["game_ms"] = game;
    state.counters["beyond_waits_appearing_ms"] = appearing;
    state.counters["beyond_waits_open_ms"] = open;
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_StartUpToHomePopup)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
