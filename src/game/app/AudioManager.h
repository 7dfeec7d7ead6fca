#pragma once
#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>
#include "engine/routine/Routine.h"

namespace engine {
class AudioClip;
class Component;
}  // namespace engine

namespace KeshCore {
class SoundManager;
}

namespace Vexbrook {

// The game's sounds: the fixed clip table, loaded once in the background at start-up, one
// operation per game sound, the music and sound switches, and the gameplay music rotation.
// Switching music or sound off only silences its mixer group; nothing stops playing.
class AudioManager {
public:
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* SOUND_VOLUME = "SoundVolume";
    static constexpr const char* MUSIC_GROUP = "Music";
    static constexpr const char* SOUND_GROUP = "Sound";
    static constexpr float GameplayMusicVolume = 0.3f;
    // After a track's end, the rotation waits this long before the next pick.
    static constexpr float MusicGapSeconds = 0.5f;

    // Plays through the application object's sound layer; until there is one, the game is silent.
    AudioManager();
    explicit AudioManager(KeshCore::SoundManager* sndMnger);
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;
    // Created on first use, once per context.
    static AudioManager& Instance();

    // Loads the table in its order, one clip at a time; once per context.
    engine::Routine LoadAudioData();
    bool IsAudioLoaded() const { return isAudioLoaded; }

    void MusicOn();
    void MusicOff();
    void SoundOn();
    void SoundOff();

    // A random track at volume 0.3, then another when it has played through, for as long as
    // host lives (the playing scene's game manager). Until the table has loaded, the rotation
    // waits for it.
    void PlayGameplayMusic(engine::Component* host);

    void PlayNewRecordSound() { PlaySound(newRecordSound); }
    void PlayGameoverSound() { PlaySound(gameoverSound); }
    void PlayComboSound() { PlaySound(comboSound); }
    void PlayBuySuccessSound() { PlaySound(buySuccessSound); }
    void PlayButtonSound() { PlaySound(buttonSound); }
    void PlayCollectCoinSound() { PlaySound(collectCoinSound); }
    void PlayCollectKeySound() { PlaySound(collectKeySound); }
    void PlayCollectPiggySound() { PlaySound(collectPiggySound); }
    void PlayDropBlockSound() { PlaySound(dropBlockSound); }
    void PlayGetCoinSound() { PlaySound(getCoinSound); }
    void PlayHammerSound() { PlaySound(hammerSound); }
    void PlayNotEnoughCoinSound() { PlaySound(notEnoughCoinSound); }
    void PlayTreasureSound() { PlaySound(treasureSound); }
    void PlayPopupHideSound() { PlaySound(popupHideSound); }
    void PlayPopupShowSound() { PlaySound(popupShowSound); }
    void PlaySwapSound() { PlaySound(swapSound); }
    void PlaySwapBlocksSound() { PlaySound(swapBlocksSound); }
    void PlayOpenPortalSound() { PlaySound(openPortalSound); }
    void PlayClosePortalSound() { PlaySound(closePortalSound); }
    // The merge sound of a combo; an index at or beyond the last takes the last (below the
    // first, the first).
    void PlayCollectSound(int index);

    // The clip table in loading order: each resource path with the clip loaded from it so far.
    std::vector<std::pair<std::string, engine::AudioClip*>> ClipTable() const;
    const std::array<engine::AudioClip*, 4>& GameplayMusics() const { return gameplayMusics; }
    const std::array<engine::AudioClip*, 6>& CollectSounds() const { return collectSounds; }

private:
    engine::Routine RotateMusic();
    // Routing by mixer group name: "Music" loops as music, "Sound" plays once; any other name
    // plays nothing.
    void _Play(engine::AudioClip* clip, const std::string& subPath, float volume);
    void PlayMusic(engine::AudioClip* clip, float volume) { _Play(clip, MUSIC_GROUP, volume); }
    void PlaySound(engine::AudioClip* clip) { _Play(clip, SOUND_GROUP, 1); }
    void StopMusic(engine::AudioClip* clip);
    void SetLevel(const char* parameter, bool on);
    KeshCore::SoundManager* SoundLayer();

    std::array<engine::AudioClip*, 4> gameplayMusics{};
    std::array<engine::AudioClip*, 6> collectSounds{};
    engine::AudioClip* newRecordSound = nullptr;
    engine::AudioClip* gameoverSound = nullptr;
    engine::AudioClip* comboSound = nullptr;
    engine::AudioClip* buySuccessSound = nullptr;
    engine::AudioClip* buttonSound = nullptr;
    engine::AudioClip* collectCoinSound = nullptr;
    engine::AudioClip* collectKeySound = nullptr;
    engine::AudioClip* collectPiggySound = nullptr;
    engine::AudioClip* dropBlockSound = nullptr;
    engine::AudioClip* getCoinSound = nullptr;
    engine::AudioClip* hammerSound = nullptr;
    engine::AudioClip* notEnoughCoinSound = nullptr;
    engine::AudioClip* treasureSound = nullptr;
    engine::AudioClip* popupHideSound = nullptr;
    engine::AudioClip* popupShowSound = nullptr;
    engine::AudioClip* swapSound = nullptr;
    engine::AudioClip* swapBlocksSound = nullptr;
    engine::AudioClip* openPortalSound = nullptr;
    engine::AudioClip* closePortalSound = nullptr;
    bool isAudioLoaded = false;
    KeshCore::SoundManager* sndMnger;
    // Not the game's shared generator: clips arrive from a loader thread, so when the rotation
    // first picks varies from run to run, and the board's draws must not depend on it.
    std::minstd_rand musicPicks{std::random_device{}()};
    // Resource path -> the field it fills, in loading order.
    std::vector<std::pair<std::string, engine::AudioClip**>> table;
};

}  // namespace Vexbrook
