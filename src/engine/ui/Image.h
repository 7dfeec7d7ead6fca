#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite stretched over its node's rectangle: simple, sliced (the sprite's borders keep their
// size) or filled (a share of it shown, horizontally, vertically or around the centre). Without
// a sprite it fills the rectangle with its colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;  // simple and filled images keep the sprite's shape

    // Sizes the rectangle to the sprite's own size (100 canvas units per sprite unit).
    void SetNativeSize();

    void Configure(const nlohmann::json& settings) override;
    void DrawGraphic(RenderContext& ctx, float groupAlpha) override;

private:
    void DrawSliced(RenderContext& ctx, const Rect& r, Color tint);
    void DrawPiece(RenderContext& ctx, const Rect& local, const Rect& src, Color tint);
    void DrawRadial(RenderContext& ctx, const Rect& r, const Rect& src, Color tint);
};

}  // namespace engine
