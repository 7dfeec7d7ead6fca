#pragma once
#include <functional>
#include <map>
#include <string>
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/gameplay/GameEnums.h"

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

    // nullptr until the first catalogue is created (and after it goes).
    static SpriteSheet* Instance() { return instance; }
    // The object "SpriteSheet" with its catalogue.
    static engine::Node* CreateSpriteSheet();
    // A sprite kept from the first two atlases by its name, or none.
    static engine::SpritePtr GetSprite(const std::string& name);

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

}  // namespace Vexbrook
