/*
 * Routes the sounds, vibration and switch changes that a game manager asks for to the audio
 * manager and the device. Attach fills the manager's callbacks. A sound name then goes through
 * Play, which tries the music, the numbered merge sounds and the table of fixed names in that
 * order.
 */
#include "game/startup/GameAudioLink.h"

#include <charconv>
#include <optional>
#include <utility>
#include "engine/core/Log.h"
#include "game/app/AudioManager.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/ExtensionMethod.h"
#include "services/device/Device.h"

namespace Vexbrook {
namespace {
constexpr std::string_view CollectPrefix = "collect";

using SoundOperation = void (AudioManager::*)();
// Member pointers let the table be built at compile time; the audio manager is only looked up when
// a sound plays. A new fixed name needs just a row here, unless it is "collect" followed by a
// number, which never gets this far.
constexpr std::pair<std::string_view, SoundOperation> Sounds[] = {
    {"new-record", &AudioManager::PlayNewRecordSound},
    {"game-over", &AudioManager::PlayGameoverSound},
    {"combo", &AudioManager::PlayComboSound},
    {"purchase", &AudioManager::PlayBuySuccessSound},
    {"click", &AudioManager::PlayButtonSound},
    {"collect-coin", &AudioManager::PlayCollectCoinSound},
    {"collect-key", &AudioManager::PlayCollectKeySound},
    {"collect-piggy", &AudioManager::PlayCollectPiggySound},
    {"drop", &AudioManager::PlayDropBlockSound},
    {"get-coin", &AudioManager::PlayGetCoinSound},
    {"hammer", &AudioManager::PlayHammerSound},
    {"not-enough-coin", &AudioManager::PlayNotEnoughCoinSound},
    {"treasure", &AudioManager::PlayTreasureSound},
    {"popup-hide", &AudioManager::PlayPopupHideSound},
    {"popup-show", &AudioManager::PlayPopupShowSound},
    {"swap", &AudioManager::PlaySwapSound},
    {"swap-blocks", &AudioManager::PlaySwapBlocksSound},
    {"open-portal", &AudioManager::PlayOpenPortalSound},
    {"close-portal", &AudioManager::PlayClosePortalSound},
};

// The combo of a merge sound's name ("collect3" is 3).
std::optional<int> CollectCombo(std::string_view name) {
    if (!name.starts_with(CollectPrefix)) return std::nullopt;
    std::string_view digits = name.substr(CollectPrefix.size());
    int combo = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), combo);
    // The whole rest of the name has to be a number that fits an int. "collect12" gives 12, while
    // "collect-coin" leaves "-coin", fails to parse and falls through to the table.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return combo;
}

void Play(GameManager& game, std::string_view name) {
    AudioManager& audio = AudioManager::Instance();
    if (name == "gameplay-music") return audio.PlayGameplayMusic(&game);
    if (std::optional<int> combo = CollectCombo(name)) return audio.PlayCollectSound(*combo);
    for (const auto& [soundName, operation] : Sounds)
        if (soundName == name) return (audio.*operation)();
    // An unknown name plays nothing and leaves a warning, so a misspelt one shows in the log.
    engine::Log::Warningf("no sound is named \"{}\"", name);
}

// Sets both channels on every call, whatever their state was, so the caller passes the full pair
// and not just the switch that changed.
void ApplySwitches(bool soundOn, bool musicOn) {
    AudioManager& audio = AudioManager::Instance();
    if (soundOn)
        audio.SoundOn();
    else
        audio.SoundOff();
    if (musicOn)
        audio.MusicOn();
    else
        audio.MusicOff();
}
}  // namespace

void GameAudioLink::Attach(GameManager& game) {
    // The reference is held by a callback stored in the same game manager, so it is not meant to
    // outlive it.
    game.onSound = [&game](std::string_view name) { Play(game, name); };
    game.onVibrate = [](int milliseconds) { services::Device::Instance().Vibrate(milliseconds); };
    game.onSwitches = ApplySwitches;
    // This hook is static and shared by all buttons, not owned by the game manager, so it captures
    // nothing that could go away with a scene.
    KeshCore::ExtensionMethod::buttonSound = [] { AudioManager::Instance().PlayButtonSound(); };
}

}  // namespace Vexbrook
