#pragma once
#include <memory>
#include "engine/core/Component.h"

namespace KeshCore {

class AdServiceManager;
class SoundManager;
class SpriteManager;

// The framework's application object: it owns the ad layer, the sound layer and the sprite
// catalogue, survives every scene change, and runs the game's start-up routine on its first frame.
class BaseApplication : public engine::Component {
public:
    BaseApplication();
    ~BaseApplication() override;

    // Makes the managers and keeps the object across scene changes.
    void Awake() override;
    void Start() override;

protected:
    virtual engine::Routine Initialize() = 0;

    AdServiceManager* adMnger = nullptr;
    std::unique_ptr<SoundManager> sndMnger;
    std::unique_ptr<SpriteManager> spriteMnger;
};

}  // namespace KeshCore
