#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct AudioFormat {
    int frequency = 0;  // frames a second
    int channels = 0;
    double length = 0;  // seconds
};

// Reads the format and length of an encoded sound without an audio device, so playback can be
// timed when the game runs silent.
class AudioFileProbe {
public:
    // WAV (any encoding SDL reads) or Ogg Vorbis; nullopt for anything else or a damaged file.
    static std::optional<AudioFormat> Probe(std::span<const uint8_t> bytes);

private:
    static std::optional<AudioFormat> ProbeWav(std::span<const uint8_t> bytes);
    static std::optional<AudioFormat> ProbeOggVorbis(std::span<const uint8_t> bytes);
};

}  // namespace engine
