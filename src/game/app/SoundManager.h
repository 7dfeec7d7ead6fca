#pragma once
#include <map>
#include <string>
#include <vector>
#include "game/app/BaseAsset.h"

namespace engine {
class AudioClip;
class AudioMixer;
class Node;
}  // namespace engine

namespace KeshCore {

class AudioPlayback;

// The framework's sound layer: the mixer, the clips it loaded by resource path, and a small
// play/stop façade over the playback service that routes every play into a mixer group.
class SoundManager : public BaseAsset {
public:
    // The playback's sources live under host, which should survive scene changes.
    explicit SoundManager(engine::Node* host);

    using BaseAsset::Load;
    // The mixer asset, then each clip path in turn.
    engine::Routine Load(std::string audioMixerPath, std::vector<std::string> audioResPath);
    // Keeps the clip under resPath, replacing an earlier one, once it has arrived.
    engine::Routine LoadAsyncData(std::string resPath) override;
    // Clips are loaded one by one; this only waits a frame.
    engine::Routine LoadAllData(std::string resPath) override;
    // Forgets the mixer and every clip.
    void Release() override;

    engine::AudioClip* GetAudioClip(const std::string& key) const;
    const std::map<std::string, engine::AudioClip*>& ClipDictionary() const { return clipDict; }
    // nullptr until the mixer asset has been loaded.
    const engine::AudioMixer* getAudioMixer() const { return audioMixer; }

    // An exposed mixer parameter, in decibels. Playback goes on whatever the level.
    void SetSoundVolume(const std::string& name, float dB);
    void SoundOn(const std::string& name);
    void SoundOff(const std::string& name);

    // Music first fades out whatever music plays (1 s) and always loops; a sound loops when
    // asked. The play goes through the first mixer group whose path holds subPath. Returns the
    // play's id, AudioPlayback::NONE when nothing started.
    int PlaySound(engine::AudioClip* clip, const std::string& subPath, bool isMusic, float volume, bool loop);
    void StopSound(const engine::AudioClip* clip, bool isMusic);
    void StopAll(bool isMusic);
    AudioPlayback& Playback() const { return *player; }

private:
    void LoadMixer(const std::string& path);

    std::map<std::string, engine::AudioClip*> clipDict;
    const engine::AudioMixer* audioMixer = nullptr;
    AudioPlayback* player;
};

}  // namespace KeshCore
