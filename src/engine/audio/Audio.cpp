/*
 * Serves clips from one cache keyed by path, which synchronous loads, asynchronous loads and clips
 * made in memory all fill. Asynchronous requests wait in a list per path until FinishLoad settles
 * them together. A volume change goes to the mixer first, then to the registered sources, which
 * are held as plain pointers and so must unregister before they die.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The assets directory is listed before the generated one, so its file wins when both hold the
// same path.
Audio::Audio()
    : loader_({Engine::Current().config().assetsDir, Engine::Current().config().generatedAssetsDir},
              Engine::Current().mainThread()) {
    if (Engine::Current().config().headless)
        Log::Debug("headless: no audio device, the game runs silent");
    else
        device_.Open();
}

bool Audio::SetFloat(std::string_view parameter, float dB) {
    if (!mixer_.SetFloat(parameter, dB)) return false;
    for (AudioSource* source : sources_) source->ApplyVolume();
    return true;
}

AudioClip* Audio::LoadClip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second.get();
    std::unique_ptr<AudioClip> clip = loader_.Load(path);
    // A failed load leaves no entry in the cache, so the next call searches the disk again.
    return clip ? clips_.emplace(path, std::move(clip)).first->second.get() : nullptr;
}

std::shared_ptr<AudioClipRequest> Audio::LoadClipAsync(const std::string& path) {
    auto request = std::make_shared<AudioClipRequest>();
    request->path = path;
    auto& waiting = pending_[path];
    waiting.push_back(request);
    if (waiting.size() > 1) return request;  // the load under way serves it too
    auto done = [this, path](std::unique_ptr<AudioClip> clip) { FinishLoad(path, std::move(clip)); };
    // A cached clip still goes through the main thread's queue, so the caller gets its request
    // before isDone turns true. The null clip makes FinishLoad hand out the one in the cache.
    if (clips_.count(path))
        Engine::Current().mainThread().Post([done] { done(nullptr); });
    else
        loader_.LoadAsync(path, done);
    return request;
}

void Audio::FinishLoad(const std::string& path, std::unique_ptr<AudioClip> clip) {
    // A synchronous load of the same path may have won the race; its clip is the one in use.
    if (clip && !clips_.count(path)) clips_.emplace(path, std::move(clip));
    auto it = clips_.find(path);
    AudioClip* result = it == clips_.end() ? nullptr : it->second.get();
    for (auto& request : pending_[path]) {
        request->clip = result;
        request->isDone = true;
    }
    // With the list gone, the next request for this path counts as the first again and starts its
    // own load.
    pending_.erase(path);
}

AudioClip* Audio::AddClip(std::unique_ptr<AudioClip> clip) {
    if (!clip) return nullptr;
    // The clip is moved only once its name proves free, so the warning can still read the name.
    auto [it, added] = clips_.try_emplace(clip->name(), nullptr);
    if (added)
        it->second = std::move(clip);
    else
        Log::Warningf("a sound named \"{}\" is loaded already; the new one is dropped", clip->name());
    return it->second.get();
}

void Audio::Register(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Audio::Unregister(AudioSource* source) {
    std::erase(sources_, source);
}

}  // namespace engine
