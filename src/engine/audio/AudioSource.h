#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips into a mixer group. Its own clip is played with Play (restarting it) and follows
// Pause, UnPause and Stop; PlayOneShot layers further clips over it, which also count for
// isPlaying and go with Stop. Playback is timed in unscaled engine time, with or without a device.
// Template settings: "clip" (a sound path), "volume", "pitch", "loop", "mute", "group",
// "playOnAwake".
class AudioSource : public Component {
public:
    void Configure(const nlohmann::json& settings) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    AudioClip* clip() const { return clip_; }
    // A different clip stops the one playing.
    void setClip(AudioClip* clip);
    float volume() const { return volume_; }
    void setVolume(float volume);  // kept within [0, 1]
    // Kept for templates and callers; playback runs at the clip's own rate.
    float pitch() const { return pitch_; }
    void setPitch(float pitch) { pitch_ = pitch; }
    // Takes effect at the next Play.
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // A muted source keeps playing, silently.
    bool mute() const { return mute_; }
    void setMute(bool mute);
    // A mixer group; an unknown name plays through "Master" (with a log line).
    const std::string& outputGroup() const { return outputGroup_; }
    void setOutputGroup(std::string group);
    // Plays the clip whenever the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);

    bool isPlaying() const;
    // Seconds into the source's own clip (held while paused); 0 once it has ended or stopped.
    float time() const;

    // Applies the volume, mute and group gain to the voices playing; the mixer calls it too.
    void ApplyVolume();

private:
    bool CanPlay(const AudioClip* clip, const char* what) const;
    std::unique_ptr<AudioVoice> StartVoice(AudioClip* clip, float volumeScale, bool loop) const;
    float Gain() const;
    template <class F>
    void ForEachVoice(F&& f);

    AudioClip* clip_ = nullptr;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    std::string outputGroup_ = "Master";
    bool playOnAwake_ = true;
    std::unique_ptr<AudioVoice> voice_;                  // the source's own clip
    std::vector<std::unique_ptr<AudioVoice>> oneShots_;  // layered over it
};

}  // namespace engine
