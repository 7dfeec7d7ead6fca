#pragma once
#include <SDL_audio.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include "engine/audio/AudioFileProbe.h"

struct SDL_RWops;

namespace engine {

// A WAV file read a little at a time and converted to the device's format as it plays, so a long
// piece of music never sits in memory whole. Reads happen on the audio thread; one stream serves
// one playing voice.
class WavStream {
public:
    // Where the samples lie in a WAV file and how they are encoded.
    struct Layout {
        AudioFormat format;
        SDL_AudioFormat encoding = 0;
        uint32_t dataOffset = 0;
        uint32_t dataBytes = 0;
    };
    // The layout from the file's header alone; none for a file that is no plain PCM or float WAV.
    static std::optional<Layout> ReadLayout(const std::filesystem::path& file);

    // Opens the file for a device playing `device` samples at `rate` Hz on `channels` channels;
    // nullptr when it cannot be read or converted.
    static std::unique_ptr<WavStream> Open(const std::filesystem::path& file, const Layout& layout, bool loop,
                                           SDL_AudioFormat device, int channels, int rate);
    ~WavStream();
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    // Fills `bytes` of device samples: the file's next samples, from the start again when it loops,
    // silence after the end when it does not.
    void Fill(uint8_t* out, int bytes);

private:
    WavStream(SDL_RWops* file, SDL_AudioStream* convert, const Layout& layout, bool loop);
    // Feeds the converter one block from the file; false at the end of a stream that does not loop.
    bool Feed();

    SDL_RWops* file_;
    SDL_AudioStream* convert_;
    Layout layout_;
    bool loop_;
    uint32_t read_ = 0;  // bytes of samples read since the start of the data
    bool ended_ = false;
};

}  // namespace engine
