#pragma once
#include <map>
#include <string>
#include <vector>
#include "engine/render/Sprite.h"
#include "game/app/BaseAsset.h"

namespace KeshCore {

// The framework's sprite catalogue by resource path: single sprites loaded one by one, and the
// whole sheets (every sprite under a path, in the sheet's order) that the board, the skins and
// the backgrounds read.
class SpriteManager : public BaseAsset {
public:
    using SpriteList = std::vector<engine::SpritePtr>;

    // Keeps the sprite under resPath, replacing an earlier one, once it has arrived (a path that
    // holds none leaves the catalogue as it was).
    engine::Routine LoadAsyncData(std::string resPath) override;
    // Keeps every sprite under resPath, replacing an earlier list, when there is at least one;
    // then waits one frame.
    engine::Routine LoadAllData(std::string resPath) override;
    // Lets go of every sprite (with a log line each) and empties both dictionaries.
    void Release() override;

    engine::SpritePtr GetSprite(const std::string& key) const;
    // nullptr when nothing was loaded under key.
    const SpriteList* GetAllSprite(const std::string& key) const;
    const std::map<std::string, engine::SpritePtr>& SpriteDictionary() const { return spriteDict; }

private:
    std::map<std::string, engine::SpritePtr> spriteDict;
    std::map<std::string, SpriteList> allSpriteDict;
};

}  // namespace KeshCore
