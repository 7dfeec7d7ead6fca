#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSource;

// The engine's sound service, one per context (Engine::Current().Single<Audio>()): the mixer, the
// clips loaded once per context, and the device. The device opens when the service is first
// used, never in a headless context; without one the game runs silent and everything else,
// playback timing included, works the same.
class Audio {
public:
    Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Exposed mixer parameters in decibels ("MasterVolume", "MusicVolume", "SoundVolume").
    // Playing sounds follow a change at once and keep playing, even when silenced.
    bool SetFloat(std::string_view parameter, float dB);
    bool GetFloat(std::string_view parameter, float& out) const { return mixer_.GetFloat(parameter, out); }
    const AudioMixer& mixer() const { return mixer_; }

    // The clip at "<assets>/<path>.wav" or ".ogg", loaded on first use; nullptr (and a log line)
    // when it is missing or damaged.
    AudioClip* LoadClip(const std::string& path);
    // As LoadClip, off the main thread; the request is done in a later frame.
    std::shared_ptr<AudioClipRequest> LoadClipAsync(const std::string& path);
    // A clip made in memory joins the cache under its name, so loads of that path find it. A name
    // already taken keeps its clip (with a log line), which is returned.
    AudioClip* AddClip(std::unique_ptr<AudioClip> clip);

    // nullptr while the game runs silent.
    AudioDevice* device() { return device_.isOpen() ? &device_ : nullptr; }

    // Enabled sources, whose playing voices follow the mixer.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

private:
    void FinishLoad(const std::string& path, std::unique_ptr<AudioClip> clip);

    // Members go in reverse order: the sources and the loads under way first, then the clips,
    // then the device.
    AudioMixer mixer_;
    AudioDevice device_;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<AudioClipRequest>>> pending_;
    AudioClipLoader loader_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
