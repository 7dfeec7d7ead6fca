/*
 * Publishes the live application object through a static pointer, from the end of Awake until its
 * destruction; outside that span the getters return nullptr.
 */
#include "game/app/BaseApplication.h"

#include "engine/core/Engine.h"
#include "game/app/SoundManager.h"
#include "game/app/SpriteManager.h"

namespace KeshCore {

BaseApplication* BaseApplication::_current = nullptr;

// Defined here, where both manager types are complete, as their unique_ptr members need for
// deletion.
BaseApplication::BaseApplication() = default;

BaseApplication::~BaseApplication() {
    if (_current == this) _current = nullptr;
}

KeshCore::SoundManager* BaseApplication::SoundManager() {
    return _current ? _current->sndMnger.get() : nullptr;
}

KeshCore::SpriteManager* BaseApplication::SpriteManager() {
    return _current ? _current->spriteMnger.get() : nullptr;
}

void BaseApplication::Awake() {
    sndMnger = std::make_unique<KeshCore::SoundManager>(node());
    spriteMnger = std::make_unique<KeshCore::SpriteManager>();
    engine::Engine::Current().DontDestroyOnLoad(node());
    // Set last, so the getters never see the object before its managers exist.
    _current = this;
}

void BaseApplication::OnDestroy() {
    if (_current == this) _current = nullptr;
}

void BaseApplication::Start() {
    StartRoutine(Initialize());
}

}  // namespace KeshCore
