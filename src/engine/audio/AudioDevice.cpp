/*
 * Opens the mixer output and lends its channels to sounds as pairs of index and id. owners_ ties
 * the two together: it has one entry per channel, holding the id of the sound last started there,
 * and being non-empty is what marks the device as open. Decoded clips play their own chunk; a
 * streamed clip plays looping silence that a channel effect overwrites with the file's samples.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

// In 16-bit stereo this is 4096 frames. The chunk loops, so its size does not limit how long a
// stream plays.
constexpr int kSilenceBytes = 16384;

// A gain of 0.5 gives 64 of 128. The clamp also matters because the mixer takes a negative volume
// as a query and changes nothing.
int MixerVolume(float gain) {
    return int(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// The mixer hands a channel's samples to its effects before it applies the channel's volume, so
// a stream written in here is faded, paused and halted with the channel like any other sound.
void StreamInto(int, void* samples, int bytes, void* stream) {
    static_cast<WavStream*>(stream)->Fill(static_cast<uint8_t*>(samples), bytes);
}

// The mixer lets go of the effect when the channel halts or ends.
void StreamDone(int, void* stream) {
    delete static_cast<WavStream*>(stream);
}
}  // namespace

AudioDevice::~AudioDevice() {
    if (!isOpen()) return;
    // Halting makes the mixer call StreamDone, which frees the readers of streamed sounds before
    // the device closes.
    Mix_HaltChannel(-1);
    if (silentChunk_) Mix_FreeChunk(silentChunk_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open() {
    if (isOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("no audio ({}); the game runs silent", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        Log::Warningf("no audio device ({}); the game runs silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // Filled only once everything has succeeded, so a failed Open() leaves the device closed and
    // can be repeated.
    owners_.assign(size_t(Mix_AllocateChannels(kFirstChannels)), 0);
    Log::Debugf("audio device \"{}\" open with {} channels", SDL_GetCurrentAudioDriver(), owners_.size());
    return true;
}

AudioChannel AudioDevice::Play(Mix_Chunk* chunk, bool loop, float gain) {
    int index = chunk ? FreeChannel() : -1;
    if (index < 0) return {};
    // Set before the start, so the first samples already have the right gain.
    Mix_Volume(index, MixerVolume(gain));
    if (Mix_PlayChannel(index, chunk, loop ? -1 : 0) < 0) {
        Log::Warningf("a sound did not start: {}", Mix_GetError());
        return {};
    }
    // Recorded only after a successful start; ids begin at 1 because 0 marks a free channel.
    owners_[size_t(index)] = nextId_;
    return {index, nextId_++};
}

AudioChannel AudioDevice::Play(AudioClip& clip, bool loop, float gain) {
    if (!clip.streamed()) return Play(clip.chunk(), loop, gain);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) return {};
    if (!silentChunk_) {
        // The chunk points into silence_ without copying it, so the buffer must not be resized
        // while the chunk exists.
        silence_.assign(kSilenceBytes, 0);
        silentChunk_ = Mix_QuickLoad_RAW(silence_.data(), Uint32(silence_.size()));
    }
    std::unique_ptr<WavStream> stream = clip.OpenStream(loop, format, channels, rate);
    if (!stream || !silentChunk_) return {};
    // Looping here is for the silence only; the sound's own loop flag went to the stream. The
    // mixer therefore does not end this channel by itself. Until the effect is registered, only
    // silence is heard.
    AudioChannel channel = Play(silentChunk_, true, gain);
    if (!channel) return {};
    if (!Mix_RegisterEffect(channel.index, StreamInto, StreamDone, stream.get())) {
        Log::Warningf("sound \"{}\" did not start: {}", clip.name(), Mix_GetError());
        // The stream is still owned here, so it is freed on return.
        Stop(channel);
        return {};
    }
    stream.release();  // the mixer's now, until StreamDone
    return channel;
}

void AudioDevice::Stop(AudioChannel channel) {
    if (!Owns(channel)) return;
    Mix_HaltChannel(channel.index);
    // Makes remaining copies of this handle stale.
    owners_[size_t(channel.index)] = 0;
}

void AudioDevice::SetPaused(AudioChannel channel, bool paused) {
    if (!Owns(channel)) return;
    if (paused)
        Mix_Pause(channel.index);
    else
        Mix_Resume(channel.index);
}

void AudioDevice::SetGain(AudioChannel channel, float gain) {
    if (Owns(channel)) Mix_Volume(channel.index, MixerVolume(gain));
}

// If sound 7 ended on channel 3 and sound 9 took it over, the handle {3, 7} no longer matches and
// is ignored.
bool AudioDevice::Owns(AudioChannel channel) const {
    return channel && size_t(channel.index) < owners_.size() && owners_[size_t(channel.index)] == channel.id;
}

// A paused channel still counts as playing, so it is not taken.
int AudioDevice::FreeChannel() {
    // A channel whose sound ended on the device is free even if its owner has not noticed yet.
    for (size_t i = 0; i < owners_.size(); ++i)
        if (owners_[i] == 0 || !Mix_Playing(int(i))) return int(i);
    if (owners_.size() >= size_t(kMaxChannels)) {
        Log::Debugf("all {} audio channels are busy; a sound is skipped", owners_.size());
        return -1;
    }
    size_t first = owners_.size();
    // Doubles from 32 up to 256 and returns the first new index, 32 the first time. The size
    // follows the count the mixer really granted, and no growth means no channel.
    owners_.resize(size_t(Mix_AllocateChannels(int(first * 2))), 0);
    return owners_.size() > first ? int(first) : -1;
}

}  // namespace engine
