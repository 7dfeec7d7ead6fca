#pragma once
#include <memory>
#include "engine/core/Component.h"

namespace KeshCore {

class SoundManager;
class SpriteManager;

// The framework's application object: it owns the sound layer and the sprite catalogue, survives
// every scene change, and runs the game's start-up routine on its first frame. The game's own
// application object (a floor higher) adds the ad layer; every floor reaches the two catalogues
// through the static getters here.
class BaseApplication : public engine::Component {
public:
    BaseApplication();
    ~BaseApplication() override;

    // nullptr while no application object exists (before the loading scene has made it).
    static KeshCore::SoundManager* SoundManager();
    static KeshCore::SpriteManager* SpriteManager();

    // Makes the managers and keeps the object across scene changes.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    virtual engine::Routine Initialize() = 0;

    std::unique_ptr<KeshCore::SoundManager> sndMnger;
    std::unique_ptr<KeshCore::SpriteManager> spriteMnger;

private:
    static BaseApplication* _current;
};

}  // namespace KeshCore
