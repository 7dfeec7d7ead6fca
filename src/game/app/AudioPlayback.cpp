/*
 * Plays clips on a pool of audio sources. A start takes an idle source, or creates one, and
 * records it in plays under a new id; Update advances the fades and returns the sources of ended
 * plays to idle through StopWhere. Sources are reused, so a pointer from GetAudioSource may later
 * belong to another play.
 */
#include "game/app/AudioPlayback.h"

#include <algorithm>
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace KeshCore {
namespace {
double Now() {
    return engine::Engine::Current().time().unscaledTime;
}
}  // namespace

int AudioPlayback::PlayMusic(engine::AudioClip* clip, float volume) {
    return StartPlay(clip, volume, true, true);
}

int AudioPlayback::PlaySound(engine::AudioClip* clip, float volume, bool loop) {
    return StartPlay(clip, volume, loop, false);
}

int AudioPlayback::StartPlay(engine::AudioClip* clip, float volume, bool loop, bool isMusic) {
    if (!clip) return NONE;
    engine::AudioSource* source = TakeSource();
    source->setClip(clip);
    source->setVolume(volume);
    source->setLoop(loop);
    source->setOutputGroup("Master");
    source->Play();
    // Ids count up from 0, so the first play gets 0 and none of them starts out equal to NONE.
    plays.push_back({nextId, source, isMusic});
    return nextId++;
}

engine::AudioSource* AudioPlayback::TakeSource() {
    if (!idle.empty()) {
        engine::AudioSource* source = idle.back();
        idle.pop_back();
        return source;
    }
    auto* source = node()->CreateChild("AudioSource")->AddComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    return source;
}

void AudioPlayback::StopAllMusic(float fadeOutSeconds) {
    if (fadeOutSeconds <= 0) return StopWhere([](const Play& p) { return p.isMusic; });
    double now = Now();
    for (Play& p : plays) {
        // A play already fading keeps its first start and length; restarting it on repeated calls
        // would put off its end.
        if (!p.isMusic || p.fadeLength > 0) continue;
        p.fadeFrom = p.source->volume();
        p.fadeStart = now;
        p.fadeLength = fadeOutSeconds;
    }
}

void AudioPlayback::StopAllSounds() {
    StopWhere([](const Play& p) { return !p.isMusic; });
}

void AudioPlayback::Stop(const engine::AudioClip* clip, bool isMusic) {
    StopWhere([clip, isMusic](const Play& p) { return p.isMusic == isMusic && p.source->clip() == clip; });
}

engine::AudioSource* AudioPlayback::GetAudioSource(int id) const {
    auto it = std::find_if(plays.begin(), plays.end(), [id](const Play& p) { return p.id == id; });
    return it == plays.end() ? nullptr : it->source;
}

void AudioPlayback::Update() {
    double now = Now();
    // Fade runs first because it also sets the volume; a play whose fade has just ended is stopped
    // in this same pass.
    StopWhere([this, now](Play& p) { return Fade(p, now) || !p.source->isPlaying(); });
}

bool AudioPlayback::Fade(Play& play, double now) const {
    if (play.fadeLength <= 0) return false;
    float done = float((now - play.fadeStart) / play.fadeLength);
    // From volume 0.3 over 2 seconds, 0.5 seconds in gives done = 0.25 and volume 0.225. The max
    // keeps a late frame from setting a negative volume.
    play.source->setVolume(play.fadeFrom * std::max(0.f, 1 - done));
    return done >= 1;
}

template <class Pred>
void AudioPlayback::StopWhere(Pred pred) {
    // The predicate has side effects, which works because std::erase_if applies it once to each
    // play, so a source enters idle only once.
    std::erase_if(plays, [&](Play& p) {
        if (!pred(p)) return false;
        p.source->Stop();
        p.source->setClip(nullptr);
        idle.push_back(p.source);
        return true;
    });
}

}  // namespace KeshCore
