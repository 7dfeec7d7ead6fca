/*
 * Loads a sprite or an audio clip as a routine: the Start of each asset kind picks the engine's
 * loader, and one shared loop polls the request and hands it to the caller's callback. The
 * specializations at the end forward to that loop.
 */
#include "game/app/AsyncAsset.h"

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace KeshCore {
namespace {
// Both parameters are taken by value, so they live in the coroutine's frame and stay valid while
// the load waits, whatever becomes of the caller's own arguments.
template <class T>
engine::Routine Load(std::string resPath, std::function<void(typename AsyncAsset<T>::Request&)> onLoadDone) {
    auto request = AsyncAsset<T>::Start(resPath);
    while (!request->isDone) co_await engine::NextFrame{};
    if (onLoadDone) onLoadDone(*request);
}
}  // namespace

std::shared_ptr<engine::ResourceRequest> AsyncAsset<engine::Sprite>::Start(const std::string& resPath) {
    return engine::Resources::LoadAsync(resPath, engine::AssetKind::Sprite);
}

std::shared_ptr<engine::AudioClipRequest> AsyncAsset<engine::AudioClip>::Start(const std::string& resPath) {
    return engine::Engine::Current().Single<engine::Audio>().LoadClipAsync(resPath);
}

template <>
engine::Routine LoadAsyncAsset<engine::Sprite>(std::string resPath,
                                               std::function<void(engine::ResourceRequest&)> onLoadDone) {
    return Load<engine::Sprite>(std::move(resPath), std::move(onLoadDone));
}

template <>
engine::Routine LoadAsyncAsset<engine::AudioClip>(std::string resPath,
                                                  std::function<void(engine::AudioClipRequest&)> onLoadDone) {
    return Load<engine::AudioClip>(std::move(resPath), std::move(onLoadDone));
}

}  // namespace KeshCore
