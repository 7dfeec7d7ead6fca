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

// Defined for the two kinds above in AsyncAsset.cpp. Not inline: clang 14 copies the check data of
// -fsanitize=function into a coroutine's resume and destroy parts but puts those outside the
// section of an inline template's instance, and the assembler cannot link the two.
template <class T>
engine::Routine LoadAsyncAsset(std::string resPath,
                               std::function<void(typename AsyncAsset<T>::Request&)> onLoadDone);
template <>
engine::Routine LoadAsyncAsset<engine::Sprite>(std::string resPath,
                                               std::function<void(engine::ResourceRequest&)> onLoadDone);
template <>
engine::Routine LoadAsyncAsset<engine::AudioClip>(std::string resPath,
                                                  std::function<void(engine::AudioClipRequest&)> onLoadDone);

}  // namespace KeshCore
