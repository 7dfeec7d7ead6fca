#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>
#include "engine/audio/AudioFileProbe.h"

struct Mix_Chunk;

namespace engine {

// A sound: its name (the resource path it was loaded from), format and length, and the samples
// decoded for the audio device once one is open. The length is known without a device.
class AudioClip {
public:
    // An encoded WAV or Ogg Vorbis file whose format was probed.
    AudioClip(std::string name, std::vector<uint8_t> encoded, AudioFormat format);
    // Interleaved samples in [-1, 1], beyond which they are clipped: the game's synthesised sounds.
    AudioClip(std::string name, std::span<const float> samples, int channels, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return float(format_.length); }
    int frequency() const { return format_.frequency; }
    int channels() const { return format_.channels; }

    // The sound decoded for the open device, decoded on first call (the encoded bytes are let go
    // then); nullptr with no device, or with a log line when it does not decode.
    Mix_Chunk* chunk();

    // 16-bit PCM WAV bytes of interleaved samples in [-1, 1].
    static std::vector<uint8_t> EncodeWav(std::span<const float> samples, int channels, int frequency);

private:
    std::string name_;
    AudioFormat format_;
    std::vector<uint8_t> encoded_;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
