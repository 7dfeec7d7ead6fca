#pragma once
#include <string>

namespace engine {

class AudioClip;

// An asynchronous clip load. isDone turns true in a later frame, on the main thread; clip stays
// nullptr when the sound could not be loaded.
struct AudioClipRequest {
    std::string path;
    bool isDone = false;
    AudioClip* clip = nullptr;
};

}  // namespace engine
