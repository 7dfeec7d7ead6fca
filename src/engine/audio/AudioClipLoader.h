#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "engine/audio/AudioClip.h"

namespace engine {

class MainThreadQueue;

// Reads sounds from "<root>/<path>.wav" or ".ogg", the first root that has one winning, decoded
// for the device when one is open. Asynchronous loads run on one worker thread, in the order they
// were asked for.
class AudioClipLoader {
public:
    using Done = std::function<void(std::unique_ptr<AudioClip>)>;

    // Empty roots are skipped.
    AudioClipLoader(std::vector<std::filesystem::path> roots, MainThreadQueue& mainThread);
    AudioClipLoader(const AudioClipLoader&) = delete;
    AudioClipLoader& operator=(const AudioClipLoader&) = delete;

    // On the calling thread; nullptr with a log line when the sound is missing or damaged.
    std::unique_ptr<AudioClip> Load(const std::string& path) const;
    // done gets the result on the main thread, in a later frame.
    void LoadAsync(std::string path, Done done);

private:
    struct Job {
        std::string path;
        Done done;
        uint64_t ticket = 0;  // the main thread expects the result (a holding frame waits for it)
    };
    void Work(std::stop_token stop);

    std::vector<std::filesystem::path> roots_;
    MainThreadQueue& mainThread_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Job> jobs_;
    // Started with the first asynchronous load. Last, so it goes first: the loader waits for the
    // load under way and drops the ones not started.
    std::jthread worker_;
};

}  // namespace engine
