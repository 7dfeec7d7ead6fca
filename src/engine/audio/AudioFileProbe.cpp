#include "engine/audio/AudioFileProbe.h"

#include <SDL.h>
#include <string_view>

namespace engine {
namespace {
// Ogg page header: "OggS", version, flags, granule position (8 bytes), serial, sequence, CRC,
// segment count, then the segment table.
constexpr size_t kOggHeaderSize = 27;
constexpr size_t kOggGranuleOffset = 6;
constexpr size_t kOggSegmentsOffset = 26;
// Vorbis identification packet: 1, "vorbis", version (4 bytes), channels, rate (4 bytes).
constexpr std::string_view kVorbisId("\x01vorbis", 7);
constexpr size_t kVorbisChannelsOffset = 11;
constexpr size_t kVorbisRateOffset = 12;

uint64_t ReadLittleEndian(std::span<const uint8_t> bytes, size_t at, size_t width) {
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= uint64_t(bytes[at + i]) << (8 * i);
    return v;
}

std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

std::optional<AudioFormat> AudioFileProbe::Probe(std::span<const uint8_t> bytes) {
    std::string_view text = AsText(bytes);
    if (text.starts_with("RIFF")) return ProbeWav(bytes);
    if (text.starts_with("OggS")) return ProbeOggVorbis(bytes);
    return std::nullopt;
}

std::optional<AudioFormat> AudioFileProbe::ProbeWav(std::span<const uint8_t> bytes) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &spec, &data, &size)) {
        return std::nullopt;
    }
    SDL_FreeWAV(data);
    int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) return std::nullopt;
    return AudioFormat{spec.freq, spec.channels, double(size / Uint32(frameBytes)) / spec.freq};
}

std::optional<AudioFormat> AudioFileProbe::ProbeOggVorbis(std::span<const uint8_t> bytes) {
    if (bytes.size() < kOggHeaderSize) return std::nullopt;
    size_t packet = kOggHeaderSize + bytes[kOggSegmentsOffset];
    if (bytes.size() < packet + kVorbisRateOffset + 4 ||
        !AsText(bytes.subspan(packet)).starts_with(kVorbisId)) {
        return std::nullopt;
    }
    int channels = bytes[packet + kVorbisChannelsOffset];
    auto rate = int(ReadLittleEndian(bytes, packet + kVorbisRateOffset, 4));
    // The last page's granule position is the stream's length in frames. A page starts with
    // "OggS" and version 0; the same letters inside packet data are skipped.
    size_t last = AsText(bytes).rfind("OggS");
    while (last != std::string_view::npos && (last + kOggHeaderSize > bytes.size() || bytes[last + 4] != 0))
        last = last == 0 ? std::string_view::npos : AsText(bytes).rfind("OggS", last - 1);
    if (last == std::string_view::npos) return std::nullopt;
    auto frames = int64_t(ReadLittleEndian(bytes, last + kOggGranuleOffset, 8));
    if (channels <= 0 || rate <= 0 || frames < 0) return std::nullopt;
    return AudioFormat{rate, channels, double(frames) / rate};
}

}  // namespace engine
