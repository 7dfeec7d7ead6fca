#pragma once
#include <functional>
#include <memory>
#include "game/app/BaseApplication.h"
#include "game/startup/AdHandler.h"

namespace KeshCore {
class AdServiceManager;
}

namespace Vexbrook {

// The game's application object: one per process, made by the loading scene. Its start-up
// routine starts the ad network (not awaited), loads the mixer and the block-skin and background
// sprites, then runs the loading scene's completion. It owns the ad layer; the sound layer and the
// sprite catalogue are its framework base's (reached through BaseApplication's getters).
class MyApplication : public KeshCore::BaseApplication {
public:
    static constexpr const char* OBJECT_NAME = "MyApplication";

    ~MyApplication() override;

    // A new object "MyApplication" with its application component, which keeps the callback.
    static MyApplication* AttachApplication(std::function<void()> onApplicationCompleteAction);

    // nullptr before the loading scene has made the application.
    static MyApplication* Instance() { return _instance; }
    static KeshCore::AdServiceManager* AdManager();

    void Awake() override;
    void OnDestroy() override;

protected:
    engine::Routine Initialize() override;

private:
    engine::Routine InitAdManager();
    engine::Routine InitSoundManager();
    engine::Routine InitSpriteManager();

    static MyApplication* _instance;
    KeshCore::AdServiceManager* adMnger = nullptr;
    std::unique_ptr<AdHandler> adHandler;
    std::function<void()> onApplicationCompleteAction;
};

}  // namespace Vexbrook
