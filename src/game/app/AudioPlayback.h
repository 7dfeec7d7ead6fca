#pragma once
#include <vector>
#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace KeshCore {

// The audio playback service: a pool of sources under its object that play clips as music
// (looping, faded out on request) or as sounds, each play known by an id. Its object survives
// scene changes with the application object, so music goes on from scene to scene.
class AudioPlayback : public engine::Component {
public:
    // The id of a play that did not start (no clip).
    static constexpr int NONE = -1;

    int PlayMusic(engine::AudioClip* clip, float volume);
    int PlaySound(engine::AudioClip* clip, float volume, bool loop);
    // The music playing fades to silence over the given seconds and then stops (0: at once).
    void StopAllMusic(float fadeOutSeconds = 0);
    void StopAllSounds();
    // Every play of the clip as music, or as a sound, stops at once.
    void Stop(const engine::AudioClip* clip, bool isMusic);
    // The source of a play still running, or nullptr.
    engine::AudioSource* GetAudioSource(int id) const;

    // Fades and hands the sources of ended plays back to the pool.
    void Update() override;

private:
    struct Play {
        int id;
        engine::AudioSource* source;
        bool isMusic;
        // A fade-out under way: where it began and how long it lasts (0: none).
        float fadeFrom = 0;
        double fadeStart = 0;
        float fadeLength = 0;
    };
    // Named apart from Component::Start, the lifecycle hook.
    int StartPlay(engine::AudioClip* clip, float volume, bool loop, bool isMusic);
    engine::AudioSource* TakeSource();
    // Stops the plays the predicate picks and returns their sources to the pool.
    template <class Pred>
    void StopWhere(Pred pred);
    // True once the fade has ended.
    bool Fade(Play& play, double now) const;

    std::vector<Play> plays;
    std::vector<engine::AudioSource*> idle;
    int nextId = 0;
};

}  // namespace KeshCore
