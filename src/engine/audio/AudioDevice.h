#pragma once
#include <cstdint>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip;

// A mixing channel lent to one playing sound. The id tells that sound from later borrowers of
// the same channel, so a sound that has ended on the device never stops its successor.
struct AudioChannel {
    int index = -1;
    uint64_t id = 0;
    explicit operator bool() const { return index >= 0; }
};

// The SDL_mixer output: opens the device and lends its channels out, growing their number when
// every one is busy. Calls with a channel that is no longer the caller's do nothing.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False, with one log line, when no device can be opened.
    bool Open();
    bool isOpen() const { return !owners_.empty(); }

    // A channel playing chunk at gain (0..1); none when no channel is free or it fails.
    AudioChannel Play(Mix_Chunk* chunk, bool loop, float gain);
    // The same for a clip streamed from its file (or decoded, for any other clip).
    AudioChannel Play(AudioClip& clip, bool loop, float gain);
    void Stop(AudioChannel channel);
    void SetPaused(AudioChannel channel, bool paused);
    void SetGain(AudioChannel channel, float gain);

private:
    bool Owns(AudioChannel channel) const;
    int FreeChannel();

    std::vector<uint64_t> owners_;  // id of the sound on each channel, 0 when free
    uint64_t nextId_ = 1;
    // A streamed clip's channel plays this silence, looping, and the stream writes over it.
    std::vector<uint8_t> silence_;
    Mix_Chunk* silentChunk_ = nullptr;
};

}  // namespace engine
