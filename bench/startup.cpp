// The game's start-up in a window, by the wall clock: from a fresh engine context to the home
// popup fully open, beyond the loading scene's designed waits (target: 300 ms at most), and the
// peak resident memory once every atlas and sound is loaded and the backgrounds popup has shown
// all twenty backgrounds (target: 110 MB at 540×960, 150 MB at 1080×1920).
//
// The window is SDL's, on its dummy video and audio drivers unless the environment names others
// (SDL_VIDEODRIVER, SDL_AUDIODRIVER): the frames run at 60 a second as in play, the pictures and
// sounds load as they do in a window, and the drawing is SDL's software renderer, whose textures
// are the only copy of the pictures' pixels. The window opens at the size asked for (as a player
// who left it so would find it), not fitted to the dummy display.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include "Figures.h"
#include "engine/assets/Resources.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/render/Texture.h"
#include "game/app/AudioManager.h"
#include "game/popup/PopupManager.h"
#include "game/startup/GameBoot.h"
#include "game/startup/LoadingScene.h"
#include "game/ui/MyScrollView.h"
#include "game/ui/TransformUtils.h"
#include "services/analytics/AnalyticsJournal.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The catalogue's half second before it loads (the loading scene waits for it).
constexpr double kCatalogueWaitMs = 500;
constexpr double kMostSeconds = 20;

double MillisecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// One launch of the game in a window on a fresh data folder.
class WindowLaunch {
public:
    explicit WindowLaunch(engine::Vec2 screen) : dir(fs::temp_directory_path() / "brickmoor-bench-startup") {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A first window fits the display (the dummy display is 1024x768): this one opens at the
        // screen's size, as a player who left it that size would find it.
        std::ofstream(dir / "window.json") << nlohmann::json{
            {"x", 0}, {"y", 0}, {"w", int(screen.x)}, {"h", int(screen.y)}, {"fullscreen", false}};
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        started = Clock::now();
        engine::EngineConfig config;
        config.dataDir = dir;
        config.assetsDir = BRICKMOOR_ASSETS_DIR;
        config.seed = 7;
        config.screenSize = screen;
        config.headless = false;
        context = std::make_unique<engine::Engine>(config);
        // The stand-in services answer at once; the loading scene still waits its designed second.
        auto& settings = context->Single<engine::Settings>();
        settings.Set("remote_settings_delay", 0);
        settings.Set("store_init_delay", 0);
        window.Open(*context);
        Vexbrook::Boot(*context);
    }
    ~WindowLaunch() {
        window.Close();
        context.reset();
        fs::remove_all(dir);
    }

    // Plays until the home popup is fully open; false if it never opens. Notes the wall time
    // when it begins to open and when it is open.
    bool ToHomePopup() {
        bool open = RunUntil([this] {
            const Vexbrook::PopupManager* popups = HomePopupManager();
            if (popups && appearingMs == 0) appearingMs = MillisecondsSince(started);
            return popups && !popups->Animating();
        });
        openMs = MillisecondsSince(started);
        return open;
    }
    // Plays until done() holds or the launch has run too long; false then.
    bool RunUntil(const std::function<bool()>& done) {
        bool met = false;
        window.Run(*context, [&] {
            Collect();
            met = done();
            return !met && MillisecondsSince(started) < kMostSeconds * 1000;
        });
        return met;
    }
    // Plays this many frames.
    void Play(int frames) {
        RunUntil([&frames] { return frames-- <= 0; });
    }

    // The first "g_loading_complete" covers the logo's second and the bounded wait.
    double WaitsMs() const { return kCatalogueWaitMs + firstLoadingDurMs; }
    double BeyondWaitsMs() const { return openMs - WaitsMs(); }
    double AppearingBeyondWaitsMs() const { return appearingMs - WaitsMs(); }

    fs::path dir;
    Clock::time_point started;
    std::unique_ptr<engine::Engine> context;
    engine::SdlBackend window;
    double appearingMs = 0, openMs = 0;

private:
    void Collect() {
        for (const auto& e : context->Single<services::AnalyticsJournal>().TakeSent())
            if (e["service"] == "game" && e["name"] == "g_loading_complete" && firstLoadingDurMs == 0)
                firstLoadingDurMs = e["params"][0][1].get<double>();
    }

    // The playing scene's popups while the home popup is on screen, else nullptr.
    const Vexbrook::PopupManager* HomePopupManager() const {
        if (context->scenes().activeName() != Vexbrook::LoadingScene::NEXT_SCENE_NAME) return nullptr;
        const Vexbrook::PopupManager* popups = Vexbrook::PopupManager::Active();
        return popups && popups->ShownKey() == Vexbrook::PopupKey::HOME ? popups : nullptr;
    }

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

// The backgrounds popup paged through from its first page to its last, a second on each.
bool ShowEveryBackground(WindowLaunch& launch) {
    Vexbrook::PopupManager* popups = Vexbrook::PopupManager::Active();
    popups->Close();  // the home popup, as its backgrounds button does
    popups->Open(Vexbrook::PopupKey::BACKGROUND);
    if (!launch.RunUntil([popups] {
            return popups->ShownKey() == Vexbrook::PopupKey::BACKGROUND && !popups->Animating();
        }))
        return false;
    auto* pages = KeshCore::TransformUtils::GetRecursive<Vexbrook::MyScrollView>(
        launch.context->scenes().active()->root(), "MyScrollView");
    if (!pages) return false;
    pages->LefpToStage(0);
    launch.Play(60);
    for (int page = 1; page < pages->maxItem; ++page) {
        pages->NextStage();
        launch.Play(60);
    }
    return true;
}

// Registered first, so the peak it reads is its own (the larger screen runs after the smaller).
// Argument: the screen height, as the art is drawn at the screen's size: 960 is the default
// window, 1920 the full reference size.
void BM_PeakMemoryInWindow(benchmark::State& state) {
    const float height = float(state.range(0));
    const double target = height > 1000 ? 150 : 110;
    for (auto _ : state) {
        WindowLaunch launch({height * 9 / 16, height});
        if (!launch.ToHomePopup() ||
            !launch.RunUntil([] { return Vexbrook::AudioManager::Instance().IsAudioLoaded(); })) {
            state.SkipWithError("the home popup never opened or the sounds never loaded");
            break;
        }
        LoadEveryAtlas();
        launch.Play(10);
        state.counters["peak_home_MB"] = PeakResidentMb();
        state.counters["drawn_height"] = launch.context->screenSize().y;
        if (!ShowEveryBackground(launch)) {
            state.SkipWithError("the backgrounds popup did not page through");
            break;
        }
        bench::ReportFigure(state, "peak_every_background_shown_MB", PeakResidentMb(), bench::Limit::AtMost,
                            target);
        state.counters["pixels_held_MB"] = double(engine::Texture::PixelBytes()) / (1 << 20);
    }
}
BENCHMARK(BM_PeakMemoryInWindow)
    ->Arg(960)
    ->Arg(1920)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Timed: from the context's creation to the home popup fully open, by the wall clock. Counters
// (the worst launch): the loading scene's waits and what the player waits beyond them until the
// home popup begins to open and until its opening animation has ended.
void BM_StartUpToHomePopup(benchmark::State& state) {
    double waits = 0, beyond = 0, appearing = 0;
    for (auto _ : state) {
        WindowLaunch launch({540, 960});
        if (!launch.ToHomePopup()) {
            state.SkipWithError("the home popup never opened");
            break;
        }
        waits = std::max(waits, launch.WaitsMs());
        beyond = std::max(beyond, launch.BeyondWaitsMs());
        appearing = std::max(appearing, launch.AppearingBeyondWaitsMs());
    }
    state.counters["waits_ms"] = waits;
    state.counters["beyond_waits_appearing_ms"] = appearing;
    bench::ReportFigure(state, "beyond_waits_open_ms", beyond, bench::Limit::AtMost, 300);
}
BENCHMARK(BM_StartUpToHomePopup)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
