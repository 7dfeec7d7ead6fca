#include "game/startup/LoadingScene.h"

#include <fmt/format.h>
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/automation/Automation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePacing.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Image.h"
#include "game/app/SpriteSheet.h"
#include "game/data/AFTracking.h"
#include "game/data/CloudServicesController.h"
#include "game/data/GameDataModel.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/IAPController.h"
#include "game/startup/MyApplication.h"

namespace Vexbrook {
namespace {
// The engine reports a held-back scene load as ready at this progress.
constexpr float SceneReadyProgress = 0.9f;

double Now() {
    return engine::Engine::Current().time().time;
}

// The start-up is under way until the playing scene has replaced this one and its game manager
// has built the board and asked for its first popup. The services answer in frames, so this is
// looked at once a frame like everything else.
bool StartUpBusy() {
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    if (scenes.activeName() == LoadingScene::SCENE_NAME) return true;
    GameManager* game = GameManager::Instance();
    return scenes.activeName() == LoadingScene::NEXT_SCENE_NAME && game && !game->BoardManager();
}
}  // namespace

std::string LoadingScene::BackgroundPath(int backgroundIndex) {
    return fmt::format(FORMAT_BACKGROUND, backgroundIndex + 1);
}

void LoadingScene::Register(engine::Engine& engine) {
    engine.scenes().Register(SCENE_NAME, [](engine::Scene& scene) {
        engine::Templates::Instantiate("Scenes/LoadingScene", scene.root());
    });
    engine::Automation::AddBusyProbe("start-up", StartUpBusy);
}

void LoadingScene::Awake() {
    imgBackground = engine::FindChild<engine::Image>(node()->root(), "imgBackground");
    int index =
        engine::Engine::Current().Single<engine::PrefStore>().GetInt(GameDataModel::PREF_BACKGROUND_INDEX, 0);
    if (index < 0) {
        engine::Log::Warningf("stored background index {} is not one; the first background is shown", index);
        index = 0;
    }
    if (imgBackground)
        imgBackground->sprite = engine::Resources::LoadSprite(BackgroundPath(index));
    else
        engine::Log::Error("loading scene: no \"imgBackground\"; the background stays empty");
}

void LoadingScene::SetStill(bool still) {
    // The loading picture stays as it is while the start-up works through its one-frame steps:
    // they need not wait for the window's pace (none of the timed waits runs meanwhile).
    engine::Engine& e = engine::Engine::Current();
    if (engine::FramePacing* pacing =
            still ? &e.Single<engine::FramePacing>() : e.TrySingle<engine::FramePacing>())
        pacing->setStill(still);
}

void LoadingScene::OnDestroy() {
    SetStill(false);
}

void LoadingScene::Start() {
    SetStill(true);
    MyApplication::AttachApplication([this, alive = hostToken()] {
        if (!alive.expired()) OnApplicationComplete();
    });
}

void LoadingScene::OnApplicationComplete() {
    SetStill(false);  // the catalogue's half second begins
    SpriteSheet::CreateSpriteSheet();
    // The window keeps the screen awake and the frame loop runs at 60 frames a second on every
    // platform, so the screen needs no settings of its own here.
    SpriteSheet::Instance()->LoadAllSpriteAsync([this, alive = hostToken()] {
        if (!alive.expired()) OnLoadSpriteSuccess();
    });
}

void LoadingScene::OnLoadSpriteSuccess() {
    StartRoutine(onLoading());
}

void LoadingScene::OnInitializationTask() {
    CloudServicesController::Instance().OnInitialization();
    IAPController::Instance().OnInitialization();
}

bool LoadingScene::ServicesReady() {
    return CloudServicesController::Instance().isCloudInitialized &&
           IAPController::Instance().IsInitialized();
}

float LoadingScene::ElapsedMilliseconds() const {
    return float((Now() - dur) * 1000);
}

engine::Routine LoadingScene::onLoading() {
    engine::WaitSeconds oneSecond(1);
    time = InitializationBudgetSeconds;
    dur = float(Now());
    co_await engine::EndOfFrame{};

    AFTracking::Sent("g_logo");
    co_await oneSecond;

    AFTracking::Sent("g_loading_start", {{"open_game", "Loading configurations"}});
    OnInitializationTask();
    co_await engine::NextFrame{};

    // Checked after each full second, so the wait lasts one second at least.
    while (time > 0) {
        co_await oneSecond;
        time -= 1;
        if (ServicesReady()) break;
    }
    dur = ElapsedMilliseconds();
    AFTracking::Sent("g_loading_complete", {{"g_loading_dur", dur}});

    SetStill(true);  // until the playing scene replaces this one
    async = engine::Engine::Current().scenes().LoadSceneAsync(NEXT_SCENE_NAME);
    async->allowSceneActivation = false;
    dur = float(Now());
    AFTracking::Sent("g_loading_start", {{"open_game", "Loading UI and game screen"}});
    while (async->progress < SceneReadyProgress) co_await engine::NextFrame{};

    dur = ElapsedMilliseconds();
    AFTracking::Sent("g_loading_complete", {{"g_loading_dur", dur}});
    async->allowSceneActivation = true;
}

BRICKMOOR_REGISTER_COMPONENT(LoadingScene);

}  // namespace Vexbrook
