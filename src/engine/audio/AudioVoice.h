#pragma once
#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip;

// One playing instance of a clip. Its position is kept in unscaled engine time, so it ends when
// the clip would, with or without a device, and plays on while the game's time is paused. With a
// device it holds a mixing channel for as long as it lives.
class AudioVoice {
public:
    // Starts at once; gain is the owner's (source volume times group gain), scaled by volumeScale.
    AudioVoice(AudioClip* clip, float volumeScale, bool loop, double now, AudioDevice* device, float gain);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    bool paused() const { return pausedAt_ >= 0; }
    // Seconds into the clip; a looping voice wraps around.
    double position(double now) const;
    // A voice that does not loop ends after the clip's length.
    bool finished(double now) const;
    // Playing: started, neither paused nor finished.
    bool playing(double now) const { return !paused() && !finished(now); }

    void Pause(double now);
    void Resume(double now);
    void SetGain(float gain);

private:
    double elapsed(double now) const { return (paused() ? pausedAt_ : now) - startedAt_; }

    double length_;
    float volumeScale_;
    bool loop_;
    double startedAt_;
    double pausedAt_ = -1;
    AudioDevice* device_;
    AudioChannel channel_;
};

}  // namespace engine
