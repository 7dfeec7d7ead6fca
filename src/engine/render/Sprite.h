#pragma once
#include <map>
#include <memory>
#include <string>
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture with a pivot and a size in world units.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect pixelRect;                  // region of the texture in pixels, origin top left
    Vec2 pivot{0.5f, 0.5f};          // 0..1 of the region, origin bottom left
    float pixelsPerUnit = 100;       // texture pixels per world unit
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top in pixels (sliced drawing)

    Vec2 unitSize() const { return {pixelRect.w / pixelsPerUnit, pixelRect.h / pixelsPerUnit}; }
    bool sliced() const { return border[0] + border[1] + border[2] + border[3] > 0; }
};

using SpritePtr = std::shared_ptr<const Sprite>;
// The sprites of a sheet (atlas) by name.
using SpriteSheet = std::map<std::string, SpritePtr>;

}  // namespace engine
