/*
 * Starts the load that LoadAsyncAsset waits for: sprites go through the static resource loader,
 * audio clips through the current engine's audio service.
 */
#include "game/app/AsyncAsset.h"

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace KeshCore {

std::shared_ptr<engine::ResourceRequest> AsyncAsset<engine::Sprite>::Start(const std::string& resPath) {
    return engine::Resources::LoadAsync(resPath, engine::AssetKind::Sprite);
}

std::shared_ptr<engine::AudioClipRequest> AsyncAsset<engine::AudioClip>::Start(const std::string& resPath) {
    return engine::Engine::Current().Single<engine::Audio>().LoadClipAsync(resPath);
}

}  // namespace KeshCore
