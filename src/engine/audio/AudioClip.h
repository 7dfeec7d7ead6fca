#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include "engine/audio/AudioFileProbe.h"
#include "engine/audio/WavStream.h"

struct Mix_Chunk;

namespace engine {

// A sound: its name (the resource path it was loaded from), format and length, and the samples
// decoded for the audio device once one is open, or, for a long WAV (music), the file it is
// streamed from as it plays. The length is known without a device.
class AudioClip {
public:
    // An encoded WAV or Ogg Vorbis file whose format was probed.
    AudioClip(std::string name, std::vector<uint8_t> encoded, AudioFormat format);
    // Interleaved samples in [-1, 1], beyond which they are clipped: the game's synthesised sounds.
    AudioClip(std::string name, std::span<const float> samples, int channels, int frequency);
    // A WAV file played straight from the disk.
    AudioClip(std::string name, std::filesystem::path file, const WavStream::Layout& layout);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return float(format_.length); }
    int frequency() const { return format_.frequency; }
    int channels() const { return format_.channels; }

    // The sound decoded for the open device, decoded on first call (the encoded bytes are let go
    // then); nullptr with no device, for a streamed clip, or with a log line when it does not decode.
    Mix_Chunk* chunk();
    bool streamed() const { return stream_.has_value(); }
    // A new reader of a streamed clip's file for a device of that format; nullptr for other clips.
    std::unique_ptr<WavStream> OpenStream(bool loop, SDL_AudioFormat device, int channels, int rate) const;

    // 16-bit PCM WAV bytes of interleaved samples in [-1, 1].
    static std::vector<uint8_t> EncodeWav(std::span<const float> samples, int channels, int frequency);

private:
    std::string name_;
    AudioFormat format_;
    std::vector<uint8_t> encoded_;
    Mix_Chunk* chunk_ = nullptr;
    std::filesystem::path file_;
    std::optional<WavStream::Layout> stream_;
};

}  // namespace engine
