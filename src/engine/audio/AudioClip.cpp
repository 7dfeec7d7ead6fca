/*
 * Keeps a sound either as encoded bytes, decoded into a mixer chunk on demand, or as the layout of
 * a WAV file from which readers are opened. Synthesised samples are first encoded as a WAV in
 * memory, so they go through the same decoding as loaded files. chunk() serves the first form and
 * OpenStream() the second, and each gives null for the other.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kBytesPerSample = 2;

// Lowest byte first, whatever the host's order: 44100 (0xAC44) in four bytes goes out as 44 AC 00
// 00.
void Put(std::vector<uint8_t>& out, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

void Put(std::vector<uint8_t>& out, std::string_view tag) {
    for (char c : tag) out.push_back(uint8_t(c));
}

int16_t ToPcm16(float sample) {
    // clamp passes NaN through and lround has no defined result for it, so it becomes silence
    // here.
    if (std::isnan(sample)) return 0;
    return int16_t(std::lround(std::clamp(sample, -1.f, 1.f) * 32767));
}

AudioFormat SamplesFormat(const std::string& name, size_t samples, int channels, int frequency) {
    if (channels <= 0 || frequency <= 0) {
        Log::Errorf("sound \"{}\": {} channels at {} Hz is no format; it stays silent", name, channels,
                    frequency);
        return {44100, 1, 0};
    }
    return {frequency, channels, double(samples / size_t(channels)) / frequency};
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<uint8_t> encoded, AudioFormat format)
    : name_(std::move(name)), format_(format), encoded_(std::move(encoded)) {}

AudioClip::AudioClip(std::string name, std::span<const float> samples, int channels, int frequency)
    : name_(std::move(name)), format_(SamplesFormat(name_, samples.size(), channels, frequency)) {
    // Turns the length back into whole frames; the 0.5 absorbs the rounding of the division. 5
    // stereo samples make 2 frames, so 4 are encoded, and a refused format, of length 0, encodes
    // none.
    size_t whole = size_t(format_.length * format_.frequency + 0.5) * size_t(format_.channels);
    encoded_ = EncodeWav(samples.first(whole), format_.channels, format_.frequency);
}

AudioClip::AudioClip(std::string name, std::filesystem::path file, const WavStream::Layout& layout)
    : name_(std::move(name)), format_(layout.format), file_(std::move(file)), stream_(layout) {}

std::unique_ptr<WavStream> AudioClip::OpenStream(bool loop, SDL_AudioFormat device, int channels,
                                                 int rate) const {
    if (!stream_) return nullptr;
    auto stream = WavStream::Open(file_, *stream_, loop, device, channels, rate);
    if (!stream)
        Log::Warningf("sound \"{}\" cannot be streamed from \"{}\"; it stays silent", name_, file_.string());
    return stream;
}

AudioClip::~AudioClip() {
    // Freeing a chunk halts the channels that still play it.
    if (chunk_) Mix_FreeChunk(chunk_);
}

Mix_Chunk* AudioClip::chunk() {
    // With no device open the bytes stay, so a later call can still decode them.
    if (chunk_ || encoded_.empty() || !Mix_QuerySpec(nullptr, nullptr, nullptr)) return chunk_;
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(encoded_.data(), int(encoded_.size())), 1);
    if (!chunk_) Log::Warningf("sound \"{}\" does not decode ({}); it stays silent", name_, Mix_GetError());
    // Emptied after a failure too, so a bad sound is tried and logged once.
    encoded_ = {};
    return chunk_;
}

std::vector<uint8_t> AudioClip::EncodeWav(std::span<const float> samples, int channels, int frequency) {
    auto dataBytes = uint32_t(samples.size() * kBytesPerSample);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // The RIFF size leaves out its first 8 bytes: 100 mono samples are 200 data bytes, so 236 here
    // and 244 in all.
    Put(out, 36 + dataBytes, 4);
    Put(out, "WAVEfmt ");
    Put(out, 16, 4);  // size of the format block
    Put(out, 1, 2);   // integer PCM
    Put(out, uint32_t(channels), 2);
    Put(out, uint32_t(frequency), 4);
    Put(out, uint32_t(frequency * channels * kBytesPerSample), 4);
    Put(out, uint32_t(channels * kBytesPerSample), 2);
    Put(out, 8 * kBytesPerSample, 2);
    Put(out, "data");
    Put(out, dataBytes, 4);
    for (float s : samples) Put(out, uint16_t(ToPcm16(s)), 2);
    return out;
}

}  // namespace engine
