/*
 * Passes each sprite request straight to the resource loader, so a widget needs no knowledge of
 * sheets.
 */
#include "engine/ui/UiSprites.h"

#include "engine/assets/Resources.h"

namespace engine {

SpritePtr UiSprites::Load(const std::string& path) {
    return Resources::LoadSpriteRef(path);
}

SpritePtr UiSprites::FromSheet(const std::string& sheet, const std::string& name) {
    return Resources::SheetSprite(Resources::LoadSheet(sheet), name);
}

}  // namespace engine
