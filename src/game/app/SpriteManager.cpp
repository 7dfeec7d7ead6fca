/*
 * Fills two maps from resource paths, one holding a single sprite per path and one a whole list,
 * and answers lookups from them without loading anything itself. A lookup therefore misses until
 * the matching load routine has run, and again after Release.
 */
#include "game/app/SpriteManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/app/AsyncAsset.h"

namespace KeshCore {
namespace {
std::string TextForm(const engine::SpritePtr& sprite) {
    return sprite ? sprite->name + " (Sprite)" : "null";
}
}  // namespace

engine::Routine SpriteManager::LoadAsyncData(std::string resPath) {
    engine::Routine load =
        LoadAsyncAsset<engine::Sprite>(resPath, [this, resPath](engine::ResourceRequest& r) {
            if (r.sprite) spriteDict[resPath] = r.sprite;
        });
    co_await load;
}

engine::Routine SpriteManager::LoadAllData(std::string resPath) {
    engine::SpriteSheet sheet = engine::Resources::LoadSheet(resPath);
    // Tested before operator[] can create an entry, so a path without sprites keeps its earlier
    // list or stays absent, where GetAllSprite gives nullptr and not an empty list.
    if (!sheet.empty()) {
        SpriteList& list = allSpriteDict[resPath];
        list.clear();
        for (const auto& [name, sprite] : sheet) list.push_back(sprite);
    }
    co_await engine::NextFrame{};
}

void SpriteManager::Release() {
    // The engine's resource cache keeps its own reference for the rest of the context; the
    // catalogue can only let go of its share.
    for (const auto& [path, sprite] : spriteDict) engine::Log::Debug("entry.Value = " + TextForm(sprite));
    for (const auto& [path, list] : allSpriteDict)
        for (const auto& sprite : list) engine::Log::Debug("aSprite = " + TextForm(sprite));
    spriteDict.clear();
    allSpriteDict.clear();
}

engine::SpritePtr SpriteManager::GetSprite(const std::string& key) const {
    auto it = spriteDict.find(key);
    return it == spriteDict.end() ? nullptr : it->second;
}

// The pointer leads into the map: a reload of key refills that same list in place, and Release
// leaves the pointer dangling.
const SpriteManager::SpriteList* SpriteManager::GetAllSprite(const std::string& key) const {
    auto it = allSpriteDict.find(key);
    return it == allSpriteDict.end() ? nullptr : &it->second;
}

}  // namespace KeshCore
