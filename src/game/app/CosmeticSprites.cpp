/*
 * Finds pictures in two stages: the catalogues in memory are asked first, the assets second. The
 * two list lookups share one helper that works by path, while the price icon is looked up by
 * currency in the sprite sheet's dictionary. Nothing found in the assets is kept here, so the next
 * call asks them again.
 */
#include "game/app/CosmeticSprites.h"

#include <fmt/format.h>
#include <string>
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/app/BaseApplication.h"
#include "game/app/SpriteManager.h"
#include "game/app/SpriteNameConfig.h"
#include "game/app/SpriteSheet.h"

namespace Vexbrook {
namespace {
// Every sprite under the path in name order, which is block id or background order.
std::vector<engine::SpritePtr> Group(const std::string& path) {
    // Both pointers can be null, with no manager or with nothing loaded under this path, and
    // either case falls through to the assets. A list that is found is returned as a copy.
    if (KeshCore::SpriteManager* catalogue = KeshCore::BaseApplication::SpriteManager())
        if (const auto* list = catalogue->GetAllSprite(path)) return *list;
    std::vector<engine::SpritePtr> sprites;
    for (const auto& [name, sprite] : engine::Resources::LoadSheet(path)) sprites.push_back(sprite);
    if (sprites.empty()) engine::Log::Errorf("cosmetics: no pictures under \"{}\"", path);
    return sprites;
}
}  // namespace

std::vector<engine::SpritePtr> CosmeticSprites::BlockSkin(int skin) {
    // The skin number replaces {0}, so skin 3 reads SkinBlocks/block_skin_3.
    return Group(fmt::format(fmt::runtime(FORMAT_SKIN_BLOCKS), skin));
}

std::vector<engine::SpritePtr> CosmeticSprites::Backgrounds() {
    return Group(SpriteNameConfig::SPRITE_ALL_BACKGROUND);
}

engine::SpritePtr CosmeticSprites::ConsumeSprite(ConsumeType type) {
    if (SpriteSheet* sheet = SpriteSheet::Instance())
        if (auto it = sheet->DictConsumeSprs().find(type); it != sheet->DictConsumeSprs().end())
            return it->second;
    // Only the trophy comes from an atlas; every other type ends at the coin.
    if (type == ConsumeType::Trophy)
        return engine::Resources::SheetSprite(engine::Resources::LoadSheet(SpriteSheet::ATLAS_TOURNAMENT),
                                              "trophy");
    return engine::Resources::LoadSprite("coin");
}

}  // namespace Vexbrook
