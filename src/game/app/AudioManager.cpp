/*
 * Fills a fixed table of clips in the background and plays them through the sound layer. The
 * constructor pairs resource paths with the addresses of member fields, LoadAudioData writes the
 * clips through those addresses, and the play operations read the fields, so a sound asked for
 * before its clip has arrived is passed on as a null clip. The music rotation waits for the whole
 * table and then runs as a routine of its host.
 */
#include "game/app/AudioManager.h"

#include <fmt/format.h>
#include <algorithm>
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/app/AsyncAsset.h"
#include "game/app/BaseApplication.h"
#include "game/app/SoundManager.h"

namespace Vexbrook {

AudioManager::AudioManager() : AudioManager(nullptr) {}

// The table points into this object's own fields, which holds only because the class cannot be
// copied or moved.
AudioManager::AudioManager(KeshCore::SoundManager* sndMnger) : sndMnger(sndMnger) {
    table.emplace_back("Sound/Complete Sound", &newRecordSound);
    // Resource names count from 1 and the array from 0: "Music/Gameplay Music 1" fills
    // gameplayMusics[0], and number 4 fills the last entry.
    for (size_t i = 0; i < gameplayMusics.size(); ++i)
        table.emplace_back(fmt::format("Music/Gameplay Music {}", i + 1), &gameplayMusics[i]);
    const std::pair<const char*, engine::AudioClip**> singles[] = {
        {"Sound/Gameover Sound", &gameoverSound},
        {"Sound/Bonus Sound", &comboSound},
        {"Sound/Buy Success", &buySuccessSound},
        {"Sound/Click Button", &buttonSound},
        {"Sound/Collect Coin", &collectCoinSound},
        {"Sound/Collect Key", &collectKeySound},
        {"Sound/Collect Piggy Coin", &collectPiggySound},
        {"Sound/Drop Block", &dropBlockSound},
        {"Sound/Not Enough Coin", &notEnoughCoinSound},
        {"Sound/Get Coin", &getCoinSound},
        {"Sound/Hammer", &hammerSound},
        {"Sound/Open Treasure", &treasureSound},
        {"Sound/Popup Hide", &popupHideSound},
        {"Sound/Popup Show", &popupShowSound},
        {"Sound/Skill Swap", &swapSound},
        {"Sound/Swap Blocks", &swapBlocksSound},
        {"Sound/Open Portal", &openPortalSound},
        {"Sound/Close Portal", &closePortalSound},
    };
    for (const auto& [path, field] : singles) table.emplace_back(path, field);
    for (size_t i = 0; i < collectSounds.size(); ++i)
        table.emplace_back(fmt::format("Sound/Collect {}", i + 1), &collectSounds[i]);
}

AudioManager& AudioManager::Instance() {
    return engine::Engine::Current().Single<AudioManager>();
}

std::vector<std::pair<std::string, engine::AudioClip*>> AudioManager::ClipTable() const {
    std::vector<std::pair<std::string, engine::AudioClip*>> out;
    // The field is read at the time of the call, so the result is a snapshot in which clips not
    // loaded yet are null.
    for (const auto& [path, field] : table) out.emplace_back(path, *field);
    return out;
}

engine::Routine AudioManager::LoadAudioData() {
    if (isAudioLoaded) co_return;
    for (const auto& [path, field] : table) {
        // A path that holds no clip leaves its field null, and the loop goes on with the next
        // entry.
        engine::Routine load = KeshCore::LoadAsyncAsset<engine::AudioClip>(
            path, [slot = field](engine::AudioClipRequest& r) { *slot = r.clip; });
        co_await load;
    }
    // Set only after the last entry, and also when some clips came back empty, so a true flag does
    // not promise that a given field is non-null.
    isAudioLoaded = true;
    co_await engine::NextFrame{};
}

KeshCore::SoundManager* AudioManager::SoundLayer() {
    // Asked again until the application object exists, so nothing that plays a sound before it
    // (a relaunch, a test) leaves the game silent for good.
    if (!sndMnger) sndMnger = KeshCore::BaseApplication::SoundManager();
    return sndMnger;
}

void AudioManager::SetLevel(const char* parameter, bool on) {
    KeshCore::SoundManager* sound = SoundLayer();
    if (!sound) return;
    if (on)
        sound->SoundOn(parameter);
    else
        sound->SoundOff(parameter);
}

void AudioManager::MusicOn() {
    SetLevel(MUSIC_VOLUME, true);
}
void AudioManager::MusicOff() {
    SetLevel(MUSIC_VOLUME, false);
}
void AudioManager::SoundOn() {
    SetLevel(SOUND_VOLUME, true);
}
void AudioManager::SoundOff() {
    SetLevel(SOUND_VOLUME, false);
}

void AudioManager::PlayCollectSound(int index) {
    // The index is clamped as an int before the cast, since a negative one would turn into a huge
    // size_t. With six sounds, 9 plays entry 5 and -2 plays entry 0.
    PlaySound(collectSounds[size_t(std::clamp(index, 0, int(collectSounds.size()) - 1))]);
}

void AudioManager::PlayGameplayMusic(engine::Component* host) {
    if (host) host->StartRoutine(RotateMusic());
}

engine::Routine AudioManager::RotateMusic() {
    if (!isAudioLoaded) {
        // The playing scene can open before the background load has reached the music.
        engine::WaitUntil loaded([this] { return isAudioLoaded; });
        co_await loaded;
    }
    for (;;) {
        // Both bounds are inclusive, so four tracks give 0 to 3. Picks are independent, and the
        // same track may come twice in a row.
        std::uniform_int_distribution<size_t> pick(0, gameplayMusics.size() - 1);
        engine::AudioClip* track = gameplayMusics[pick(musicPicks)];
        // Checked before length() is read below; one missing track ends the rotation for this
        // host.
        if (!track) {
            engine::Log::Warning("audio: a gameplay track did not load; the music rotation stops");
            co_return;
        }
        PlayMusic(track, GameplayMusicVolume);
        co_await engine::WaitSeconds(track->length() + MusicGapSeconds);
        // Music is played looping, so the old track has to be stopped here or it would go on under
        // the next one. A track of 120 seconds gets here after 120.5.
        StopMusic(track);
    }
}

void AudioManager::_Play(engine::AudioClip* clip, const std::string& subPath, float volume) {
    KeshCore::SoundManager* sound = SoundLayer();
    if (!sound) return;
    if (subPath == MUSIC_GROUP)
        sound->PlaySound(clip, MUSIC_GROUP, true, volume, true);
    else if (subPath == SOUND_GROUP)
        sound->PlaySound(clip, SOUND_GROUP, false, volume, false);
}

void AudioManager::StopMusic(engine::AudioClip* clip) {
    if (KeshCore::SoundManager* sound = SoundLayer()) sound->StopSound(clip, true);
}

}  // namespace Vexbrook
