#pragma once
#include <functional>
#include <map>
#include <string>
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/core/GameEnums.h"

namespace Vexbrook {

// The game's picture catalogue: loaded once at start-up from four atlases and three single
// sprites, sorted into small dictionaries by the keys the screens ask with. It lives on its own
// object, which survives scene changes; a second copy destroys itself.
class SpriteSheet : public engine::Component {
public:
    static constexpr const char* ATLAS_SETTINGS = "mainscreen_setting_piggybank_atlas";
    static constexpr const char* ATLAS_RANKING = "dailyquest_reward_ranking_boost";
    static constexpr const char* ATLAS_CHEER_TEXT = "cheer text";
    static constexpr const char* ATLAS_TOURNAMENT = "tournament atlas";
    static constexpr const char* SPRITE_COIN = "coin";
    static constexpr const char* SPRITE_KEY = "key";
    static constexpr const char* SPRITE_PIGGY_COIN = "piggy coin";

    // nullptr until the first catalogue is created (and after it goes).
    static SpriteSheet* Instance() { return instance; }
    // The object "SpriteSheet" with its catalogue.
    static engine::Node* CreateSpriteSheet();
    // A sprite kept from the first two atlases by its name, or none.
    static engine::SpritePtr GetSprite(const std::string& name);
    // The catalogue's sprite under key in one of its dictionaries (&SpriteSheet::DictItemSprs, …);
    // straight from the assets by its reference ("path" or "atlas:name") when the scene was loaded
    // without the loading scene (tools, tests) or the catalogue lacks it.
    template <class K>
    using Dictionary = const std::map<K, engine::SpritePtr>& (SpriteSheet::*)() const;
    template <class K>
    static engine::SpritePtr SpriteOr(Dictionary<K> dict, K key, const std::string& ref);

    void Awake() override;
    void OnDestroy() override;

    // Half a second from now, starts loading the audio table, fills the dictionaries and then
    // calls onLoadSpriteSuccess.
    void LoadAllSpriteAsync(std::function<void()> onLoadSpriteSuccess);

    const std::map<bool, engine::SpritePtr>& DictMusicSprs() const { return dictMusicSprs; }
    const std::map<bool, engine::SpritePtr>& DictSoundSprs() const { return dictSoundSprs; }
    const std::map<RewardKey, engine::SpritePtr>& DictRewardSprs() const { return dictRewardSprs; }
    const std::map<GameMode, engine::SpritePtr>& DictRankTaskbarSprs() const { return dictRankTaskbarSprs; }
    const std::map<Combo, engine::SpritePtr>& DictComboSprs() const { return dictComboSprs; }
    const std::map<BlockType, engine::SpritePtr>& DictItemSprs() const { return dictItemSprs; }
    const std::map<ConsumeType, engine::SpritePtr>& DictConsumeSprs() const { return dictConsumeSprs; }

private:
    engine::Routine _loadAllSpriteAsync(std::function<void()> onLoadSpriteSuccess);
    // Each keeps the sprite when its name is one the screens ask for; the rest are let go at once.
    void TakeSettingsSprite(const std::string& name, const engine::SpritePtr& sprite);
    void TakeRankingSprite(const std::string& name, const engine::SpritePtr& sprite);
    void TakeComboSprites(const engine::SpriteSheet& atlas);
    void TakeItemSprites();

    static SpriteSheet* instance;
    std::map<bool, engine::SpritePtr> dictMusicSprs;
    std::map<bool, engine::SpritePtr> dictSoundSprs;
    std::map<RewardKey, engine::SpritePtr> dictRewardSprs;
    std::map<GameMode, engine::SpritePtr> dictRankTaskbarSprs;
    std::map<Combo, engine::SpritePtr> dictComboSprs;
    std::map<BlockType, engine::SpritePtr> dictItemSprs;
    std::map<ConsumeType, engine::SpritePtr> dictConsumeSprs;
    std::map<std::string, engine::SpritePtr> spriteSheetDict;
};

template <class K>
engine::SpritePtr SpriteSheet::SpriteOr(Dictionary<K> dict, K key, const std::string& ref) {
    if (instance) {
        const auto& sprites = (instance->*dict)();
        if (auto it = sprites.find(key); it != sprites.end() && it->second) return it->second;
    }
    return engine::Resources::LoadSpriteRef(ref);
}

}  // namespace Vexbrook
