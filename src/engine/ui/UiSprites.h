#pragma once
#include <string>
#include "engine/render/Sprite.h"

namespace engine {

// Where widgets get their sprites: the resource loader, by path or by sheet and name.
class UiSprites {
public:
    static SpritePtr Load(const std::string& path);
    static SpritePtr FromSheet(const std::string& sheet, const std::string& name);
};

}  // namespace engine
