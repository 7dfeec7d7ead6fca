/*
 * Builds the managers in Awake and starts the derived class's Initialize routine in Start, so that
 * routine finds them made.
 */
#include "game/app/BaseApplication.h"

#include "engine/core/Engine.h"
#include "game/ads/AdServiceManager.h"
#include "game/app/SoundManager.h"
#include "game/app/SpriteManager.h"

namespace KeshCore {

BaseApplication::BaseApplication() = default;
// Defaulted here because the unique_ptr members need the complete manager types, which the header
// only declares.
BaseApplication::~BaseApplication() = default;

void BaseApplication::Awake() {
    sndMnger = std::make_unique<SoundManager>(node());
    spriteMnger = std::make_unique<SpriteManager>();
    adMnger = AdServiceManager::AttachTo(node());
    engine::Engine::Current().DontDestroyOnLoad(node());
}

void BaseApplication::Start() {
    StartRoutine(Initialize());
}

}  // namespace KeshCore
