#pragma once
#include <optional>
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"

namespace engine {

// Draws a sprite at its node, through its material (the default one when it has none).
// Template settings: { "type": "SpriteRenderer", "sprite": "path" or "sheet:name",
// "color": "#RRGGBBAA", "order": 3, "material": "DissolveMat", "flipX": false, "flipY": false,
// "size": [w, h] }.
class SpriteRenderer : public Component, public Drawable, public Tintable {
public:
    SpritePtr sprite;
    MaterialPtr material;
    bool flipX = false;
    bool flipY = false;
    // Draw size in world units (sliced sprites keep their borders); the sprite's own size when unset.
    std::optional<Vec2> size;

    void Configure(const nlohmann::json& settings) override;

    int sortingOrder() const override { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }
    void Draw(RenderContext& ctx) override;

private:
    Color color_ = Color::White();
    int sortingOrder_ = 0;
};

}  // namespace engine
