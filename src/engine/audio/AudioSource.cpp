/*
 * Turns a source's settings and calls into AudioVoice objects: one for its own clip and a list for
 * the one-shots layered over it. Play and PlayOneShot pass through CanPlay and then StartVoice,
 * Update drops the voices that have run out, and destroying a voice is what silences it. Changes
 * of volume, mute or group end in ApplyVolume, which pushes the combined Gain to the voices alive.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {
Audio& TheAudio() {
    return Engine::Current().Single<Audio>();
}

double Now() {
    return Engine::Current().time().unscaledTime;
}

// A setting of the expected type, or nothing (with a log line when it has another type).
template <class T>
std::optional<T> Setting(const nlohmann::json& settings, const char* key) {
    auto it = settings.find(key);
    if (it == settings.end()) return std::nullopt;
    // Whole JSON numbers pass for float too, so a "volume" of 1 is read as 1.0, while a "loop" of
    // 1 is refused because it is no boolean.
    bool fits = std::is_same_v<T, bool>          ? it->is_boolean()
                : std::is_same_v<T, std::string> ? it->is_string()
                                                 : it->is_number();
    if (!fits) {
        Log::Warningf("AudioSource setting \"{}\" ignored: {} is of the wrong type", key, it->dump());
        return std::nullopt;
    }
    return it->get<T>();
}
}  // namespace

// Goes through the setters, so the clamping and the group check hold for templates too. A key that
// is absent or mistyped leaves its member as it was.
void AudioSource::Configure(const nlohmann::json& settings) {
    if (auto path = Setting<std::string>(settings, "clip")) setClip(TheAudio().LoadClip(*path));
    if (auto v = Setting<float>(settings, "volume")) setVolume(*v);
    if (auto v = Setting<float>(settings, "pitch")) setPitch(*v);
    if (auto v = Setting<bool>(settings, "loop")) setLoop(*v);
    if (auto v = Setting<bool>(settings, "mute")) setMute(*v);
    if (auto group = Setting<std::string>(settings, "group")) setOutputGroup(*group);
    if (auto v = Setting<bool>(settings, "playOnAwake")) setPlayOnAwake(*v);
}

void AudioSource::OnEnable() {
    TheAudio().Register(this);
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // TrySingle may give null, and then there is nothing to unregister from; the voices are
    // already gone by this point.
    if (auto* audio = Engine::Current().TrySingle<Audio>()) audio->Unregister(this);
}

void AudioSource::Update() {
    double now = Now();
    // A paused voice has its elapsed time frozen, so it stays until resumed or stopped, unless it
    // had already run out.
    if (voice_ && voice_->finished(now)) voice_.reset();
    std::erase_if(oneShots_, [now](auto& v) { return v->finished(now); });
}

void AudioSource::setClip(AudioClip* clip) {
    if (clip == clip_) return;
    voice_.reset();
    clip_ = clip;
}

void AudioSource::setVolume(float volume) {
    // std::clamp would let NaN through, since its comparisons come out false, and the voices would
    // get a NaN gain.
    if (std::isnan(volume)) {
        Log::Warning("AudioSource volume is not a number; it stays as it was");
        return;
    }
    volume_ = std::clamp(volume, 0.f, 1.f);
    ApplyVolume();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::setOutputGroup(std::string group) {
    outputGroup_ = std::move(group);
    if (!TheAudio().mixer().HasGroup(outputGroup_))
        Log::Warningf("no mixer group \"{}\"; the source plays through \"Master\"", outputGroup_);
    ApplyVolume();
}

void AudioSource::Play() {
    if (!CanPlay(clip_, "Play")) return;
    // Gives up the old voice's channel first; the assignment alone would build the new voice while
    // the old one still held its own.
    voice_.reset();
    voice_ = StartVoice(clip_, 1, loop_);
}

void AudioSource::Stop() {
    voice_.reset();
    oneShots_.clear();
}

void AudioSource::Pause() {
    double now = Now();
    ForEachVoice([now](AudioVoice& v) { v.Pause(now); });
}

void AudioSource::UnPause() {
    double now = Now();
    ForEachVoice([now](AudioVoice& v) { v.Resume(now); });
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!CanPlay(clip, "PlayOneShot")) return;
    // std::max would hand back a NaN first argument, hence the test. Scales above 1 are kept, and
    // a one-shot scaled to 0 still runs for its clip's length and counts for isPlaying.
    oneShots_.push_back(StartVoice(clip, std::isnan(volumeScale) ? 0 : std::max(volumeScale, 0.f), false));
}

bool AudioSource::isPlaying() const {
    double now = Now();
    return (voice_ && voice_->playing(now)) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [now](auto& v) { return v->playing(now); });
}

float AudioSource::time() const {
    double now = Now();
    // An ended voice still exists until the next Update, so finished is asked here as well.
    return voice_ && !voice_->finished(now) ? float(voice_->position(now)) : 0.f;
}

void AudioSource::ApplyVolume() {
    if (!voice_ && oneShots_.empty()) return;
    float gain = Gain();
    ForEachVoice([gain](AudioVoice& v) { v.SetGain(gain); });
}

bool AudioSource::CanPlay(const AudioClip* clip, const char* what) const {
    const char* problem = !clip ? "has no clip" : !isActiveAndEnabled() ? "is disabled or inactive" : nullptr;
    if (problem)
        Log::Warningf("{} on \"{}\" does nothing: the source {}", what, node() ? node()->name() : "?",
                      problem);
    return !problem;
}

std::unique_ptr<AudioVoice> AudioSource::StartVoice(AudioClip* clip, float volumeScale, bool loop) const {
    return std::make_unique<AudioVoice>(clip, volumeScale, loop, Now(), TheAudio().device(), Gain());
}

float AudioSource::Gain() const {
    // A volume of 0.5 in a group of gain 0.5 gives 0.25; a one-shot's volumeScale is multiplied in
    // by its voice.
    return mute_ ? 0.f : volume_ * TheAudio().mixer().Gain(outputGroup_);
}

// f must not start or drop voices, as changing oneShots_ would invalidate the loop.
template <class F>
void AudioSource::ForEachVoice(F&& f) {
    if (voice_) f(*voice_);
    for (auto& v : oneShots_) f(*v);
}

BRICKMOOR_REGISTER_COMPONENT(AudioSource);

}  // namespace engine
