/*
 * Loads the game's sprites in one delayed coroutine and files each under the enumeration value or
 * flag it is asked for by, with a by-name map for the settings and ranking atlases. Awake claims
 * the static instance that GetSprite reads, and OnDestroy gives it up. LoadAllSpriteAsync starts
 * the work; on the first load the dictionaries stay empty during its wait, so readers should hold
 * back until the callback.
 */
#include "game/app/SpriteSheet.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/app/AudioManager.h"
#include "game/app/SpriteName.h"

namespace Vexbrook {

SpriteSheet* SpriteSheet::instance = nullptr;

// The node starts under the active scene's root, or under the survivors' root when no scene is
// active; Awake then marks it to outlive scene changes.
engine::Node* SpriteSheet::CreateSpriteSheet() {
    engine::Engine& e = engine::Engine::Current();
    engine::Node* parent = e.scenes().active() ? e.scenes().active()->root() : e.survivorsRoot();
    engine::Node* object = parent->CreateChild("SpriteSheet");
    object->AddComponent<SpriteSheet>();
    return object;
}

engine::SpritePtr SpriteSheet::GetSprite(const std::string& name) {
    if (!instance) return nullptr;
    auto it = instance->spriteSheetDict.find(name);
    return it == instance->spriteSheetDict.end() ? nullptr : it->second;
}

void SpriteSheet::Awake() {
    if (instance && instance != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    engine::Engine::Current().DontDestroyOnLoad(node());
}

// A duplicate destroyed by Awake also ends here; the comparison keeps it from clearing the pointer
// to the catalogue that stays.
void SpriteSheet::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SpriteSheet::LoadAllSpriteAsync(std::function<void()> onLoadSpriteSuccess) {
    StartRoutine(_loadAllSpriteAsync(std::move(onLoadSpriteSuccess)));
}

engine::Routine SpriteSheet::_loadAllSpriteAsync(std::function<void()> onLoadSpriteSuccess) {
    co_await engine::WaitSeconds(0.5);
    // Started, not awaited: the sprites load without waiting for the audio table, so the callback
    // does not tell that audio is ready.
    StartRoutine(AudioManager::Instance().LoadAudioData());
    for (const auto& [name, sprite] : engine::Resources::LoadSheet(ATLAS_SETTINGS))
        TakeSettingsSprite(name, sprite);
    for (const auto& [name, sprite] : engine::Resources::LoadSheet(ATLAS_RANKING))
        TakeRankingSprite(name, sprite);
    TakeComboSprites(engine::Resources::LoadSheet(ATLAS_CHEER_TEXT));
    TakeItemSprites();
    engine::SpriteSheet tournament = engine::Resources::LoadSheet(ATLAS_TOURNAMENT);
    if (auto it = tournament.find("trophy"); it != tournament.end())
        dictConsumeSprs[ConsumeType::Trophy] = it->second;
    if (onLoadSpriteSuccess) onLoadSpriteSuccess();
}

// An unlisted name returns before the last line and so enters no dictionary at all; "icon swap"
// lands in two, under RewardKey::SWAP and under its name.
void SpriteSheet::TakeSettingsSprite(const std::string& name, const engine::SpritePtr& sprite) {
    if (name == SpriteName::IC_MUSIC_ON)
        dictMusicSprs[true] = sprite;
    else if (name == SpriteName::IC_MUSIC_OFF)
        dictMusicSprs[false] = sprite;
    else if (name == SpriteName::IC_SOUND_ON)
        dictSoundSprs[true] = sprite;
    else if (name == SpriteName::IC_SOUND_OFF)
        dictSoundSprs[false] = sprite;
    else if (name == SpriteName::IC_2COINS)
        dictRewardSprs[RewardKey::COIN] = sprite;
    else if (name == SpriteName::IC_SWAP)
        dictRewardSprs[RewardKey::SWAP] = sprite;
    else if (name == SpriteName::IC_HAMMER)
        dictRewardSprs[RewardKey::HAMMER] = sprite;
    else
        return;
    spriteSheetDict[name] = sprite;
}

void SpriteSheet::TakeRankingSprite(const std::string& name, const engine::SpritePtr& sprite) {
    if (name == "classic taskbar")
        dictRankTaskbarSprs[GameMode::CLASSIC] = sprite;
    else if (name == "speed taskbar")
        dictRankTaskbarSprs[GameMode::SPEED] = sprite;
    else
        return;
    spriteSheetDict[name] = sprite;
}

void SpriteSheet::TakeComboSprites(const engine::SpriteSheet& atlas) {
    // The banners come in combo order; one beyond the last combo has no combo to show it.
    int combo = 0;
    for (const auto& [name, sprite] : atlas) {
        // Checked before the number is used as a key, so the map gets only defined combos. The
        // first banner goes under Combo(0), the second under Combo(1), and the first excess one
        // ends the loop.
        if (!IsDefined(Combo(combo))) {
            engine::Log::Warningf("\"{}\" holds more banners than there are combos; \"{}\" is not used",
                                  ATLAS_CHEER_TEXT, name);
            break;
        }
        dictComboSprs[Combo(combo++)] = sprite;
    }
}

// The coin serves two dictionaries, as a block and as a currency. A sprite that comes back null
// adds no entry, which lets SpriteOr fall back to its reference.
void SpriteSheet::TakeItemSprites() {
    if (engine::SpritePtr coin = engine::Resources::LoadSprite(SPRITE_COIN)) {
        dictItemSprs[BlockType::COIN] = coin;
        dictConsumeSprs[ConsumeType::Coin] = coin;
    }
    if (engine::SpritePtr key = engine::Resources::LoadSprite(SPRITE_KEY)) dictItemSprs[BlockType::KEY] = key;
    if (engine::SpritePtr piggy = engine::Resources::LoadSprite(SPRITE_PIGGY_COIN))
        dictItemSprs[BlockType::PIGGY_COIN] = piggy;
}

BRICKMOOR_REGISTER_COMPONENT(SpriteSheet);

}  // namespace Vexbrook
