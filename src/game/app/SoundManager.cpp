/*
 * Loads clips by path, plays them through an AudioPlayback component and routes them to mixer
 * groups. Load first checks the mixer asset against the engine's mixer, then loads the clips into
 * clipDict, from which GetAudioClip hands out pointers. PlaySound starts a clip and only then sets
 * its output group, since the source is found by the play's id. The volume and on/off calls set
 * named mixer parameters rather than touching single plays.
 */
#include "game/app/SoundManager.h"

#include <nlohmann/json.hpp>
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/app/AsyncAsset.h"
#include "game/app/AudioPlayback.h"

namespace KeshCore {
namespace {
constexpr float MusicFadeOutSeconds = 1;
// Levels are in decibels, where 0 leaves the signal unchanged.
constexpr float OnDb = 0;
constexpr float OffDb = engine::AudioMixer::kSilenceDb;

engine::Audio& TheAudio() {
    return engine::Engine::Current().Single<engine::Audio>();
}

// A text field of a JSON object, empty when absent or of another type.
std::string Text(const nlohmann::json& object, const char* key) {
    // A value that is not an object yields its own end(), so a malformed entry gives an empty
    // text.
    auto it = object.is_object() ? object.find(key) : object.end();
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

SoundManager::SoundManager(engine::Node* host)
    : player(host->CreateChild("AudioPlayback")->AddComponent<AudioPlayback>()) {}

engine::Routine SoundManager::Load(std::string audioMixerPath, std::vector<std::string> audioResPath) {
    LoadMixer(audioMixerPath);
    co_await Load(std::move(audioResPath));
}

// The engine's mixer is built with the game's groups; the asset names the groups and parameters
// the game relies on, and any the engine lacks is reported (its sounds play through "Master").
void SoundManager::LoadMixer(const std::string& path) {
    const engine::AudioMixer& mixer = TheAudio().mixer();
    // Set before the asset is read, so it holds the engine's mixer even when the list of groups is
    // missing.
    audioMixer = &mixer;
    engine::JsonPtr asset = engine::Resources::LoadJson(path);
    if (!asset || !asset->is_object() || !asset->contains("groups") || !asset->at("groups").is_array()) {
        engine::Log::Warningf("mixer \"{}\": no list of groups; the engine's own mix is used", path);
        return;
    }
    for (const nlohmann::json& group : asset->at("groups")) {
        std::string name = Text(group, "name"), parameter = Text(group, "parameter");
        float level = 0;
        if (!mixer.HasGroup(name))
            engine::Log::Warningf("mixer \"{}\": the engine has no group \"{}\"", path, name);
        // A group may come without a parameter. The level read is not used; only the result
        // matters, as it tells whether the parameter exists.
        if (!parameter.empty() && !mixer.GetFloat(parameter, level))
            engine::Log::Warningf("mixer \"{}\": the engine exposes no \"{}\"", path, parameter);
    }
}

engine::Routine SoundManager::LoadAsyncData(std::string resPath) {
    engine::Routine load =
        LoadAsyncAsset<engine::AudioClip>(resPath, [this, resPath](engine::AudioClipRequest& r) {
            // A clip that failed to load gets no entry, so GetAudioClip returns nullptr for its
            // path.
            if (r.clip) clipDict[resPath] = r.clip;
        });
    co_await load;
}

engine::Routine SoundManager::LoadAllData(std::string) {
    co_await engine::NextFrame{};
}

void SoundManager::Release() {
    clipDict.clear();
    audioMixer = nullptr;
}

engine::AudioClip* SoundManager::GetAudioClip(const std::string& key) const {
    auto it = clipDict.find(key);
    return it == clipDict.end() ? nullptr : it->second;
}

void SoundManager::SetSoundVolume(const std::string& name, float dB) {
    if (!TheAudio().SetFloat(name, dB)) engine::Log::Warningf("the mixer has no parameter \"{}\"", name);
}

void SoundManager::SoundOn(const std::string& name) {
    SetSoundVolume(name, OnDb);
}

void SoundManager::SoundOff(const std::string& name) {
    SetSoundVolume(name, OffDb);
}

int SoundManager::PlaySound(engine::AudioClip* clip, const std::string& subPath, bool isMusic, float volume,
                            bool loop) {
    int id = AudioPlayback::NONE;
    if (isMusic) {
        // The old music is faded before the new starts, because the reverse order would fade the
        // new one too; the two overlap for up to a second. A null clip still ends the old music.
        player->StopAllMusic(MusicFadeOutSeconds);
        id = player->PlayMusic(clip, volume);
    } else {
        id = player->PlaySound(clip, volume, loop);
    }
    if (id == AudioPlayback::NONE) return id;
    // Reached only for a play that has just started, so its source can be looked up by id; the
    // first matching group is used.
    std::vector<std::string> groups = TheAudio().mixer().FindMatchingGroups(subPath);
    if (groups.empty())
        engine::Log::Warningf("no mixer group matches \"{}\"; the sound plays through \"Master\"", subPath);
    else
        player->GetAudioSource(id)->setOutputGroup(groups.front());
    return id;
}

void SoundManager::StopSound(const engine::AudioClip* clip, bool isMusic) {
    player->Stop(clip, isMusic);
}

void SoundManager::StopAll(bool isMusic) {
    // No fade length is passed, so music stops at once here, unlike the change of track in
    // PlaySound.
    if (isMusic)
        player->StopAllMusic();
    else
        player->StopAllSounds();
}

}  // namespace KeshCore
