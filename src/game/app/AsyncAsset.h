#pragma once
#include <functional>
#include <memory>
#include <string>
#include "engine/assets/ResourceRequest.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioClip;
}

namespace KeshCore {

// The asynchronous load of one asset of type T (a sprite or an audio clip) as a routine: the
// request is started at once, checked at once and then once per frame, and handed to onLoadDone
// when finished (its asset empty when the path holds none).
template <class T>
class AsyncAsset;

template <>
class AsyncAsset<engine::Sprite> {
public:
    using Request = engine::ResourceRequest;
    static std::shared_ptr<Request> Start(const std::string& resPath);
};

template <>
class AsyncAsset<engine::AudioClip> {
public:
    using Request = engine::AudioClipRequest;
    static std::shared_ptr<Request> Start(const std::string& resPath);
};

template <class T>
engine::Routine LoadAsyncAsset(std::string resPath,
                               std::function<void(typename AsyncAsset<T>::Request&)> onLoadDone) {
    auto request = AsyncAsset<T>::Start(resPath);
    while (!request->isDone) co_await engine::NextFrame{};
    if (onLoadDone) onLoadDone(*request);
}

}  // namespace KeshCore
