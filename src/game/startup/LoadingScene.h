#pragma once
#include <memory>
#include <string>
#include "engine/core/Component.h"

namespace engine {
class Engine;
class Image;
struct AsyncOperation;
}  // namespace engine

namespace Vexbrook {

// The first scene: it shows the player's background, starts the application object (ads, mixer,
// sprite catalogues), then the sprite sheet and the audio table, the cloud services and the app
// store, waits a bounded time for the last two, records the loading analytics and hands over to
// the playing scene.
class LoadingScene : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "LoadingScene";
    static constexpr const char* NEXT_SCENE_NAME = "PlayingScene";
    static constexpr const char* FORMAT_BACKGROUND = "Backgrounds/BG{0:02}";
    // The wait for the cloud services and the store: checked once a second, this many times.
    static constexpr float InitializationBudgetSeconds = 5;

    // The background picture of a stored background index (0 is "Backgrounds/BG01").
    static std::string BackgroundPath(int backgroundIndex);
    // The scene, built from its template, and the driver's start-up probe: `idle` waits until the
    // playing scene has taken over and its game manager has started.
    static void Register(engine::Engine& engine);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnLoadSpriteSuccess();
    // The cloud services, then the app store.
    void OnInitializationTask();

private:
    void OnApplicationComplete();
    static void SetStill(bool still);
    engine::Routine onLoading();
    static bool ServicesReady();
    float ElapsedMilliseconds() const;

    engine::Image* imgBackground = nullptr;
    float time = InitializationBudgetSeconds;
    // A start timestamp, then the milliseconds since.
    float dur = 0;
    std::shared_ptr<engine::AsyncOperation> async;
};

}  // namespace Vexbrook
