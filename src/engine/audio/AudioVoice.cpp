/*
 * Keeps a voice's position as arithmetic on the times its caller passes in; the device, when there
 * is one, is told to play, pause, scale and stop but is not asked where it is.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
// Frame times are sums of 1/60; a clip of whole frames ends on its last frame, not one later.
constexpr double kTimeSlack = 1e-6;
}  // namespace

AudioVoice::AudioVoice(AudioClip* clip, float volumeScale, bool loop, double now, AudioDevice* device,
                       float gain)
    : length_(clip->length()), volumeScale_(volumeScale), loop_(loop), startedAt_(now), device_(device) {
    if (device_) channel_ = device_->Play(*clip, loop_, gain * volumeScale_);
}

AudioVoice::~AudioVoice() {
    if (device_) device_->Stop(channel_);
}

double AudioVoice::position(double now) const {
    double t = elapsed(now);
    // std::fmod by a zero length would give NaN.
    if (loop_) return length_ > 0 ? std::fmod(t, length_) : 0;
    return std::min(t, length_);
}

bool AudioVoice::finished(double now) const {
    return !loop_ && elapsed(now) >= length_ - kTimeSlack;
}

void AudioVoice::Pause(double now) {
    if (paused()) return;
    pausedAt_ = now;
    if (device_) device_->SetPaused(channel_, true);
}

void AudioVoice::Resume(double now) {
    if (!paused()) return;
    // Moves the start by the length of the pause: started at 10, paused at 12 and resumed at 15,
    // the voice counts from 13 and goes on at second 2.
    startedAt_ += now - pausedAt_;
    pausedAt_ = -1;
    if (device_) device_->SetPaused(channel_, false);
}

void AudioVoice::SetGain(float gain) {
    if (device_) device_->SetGain(channel_, gain * volumeScale_);
}

}  // namespace engine
