/*
 * Draws a node's rectangle as a sprite or a plain colour. DrawGraphic works out the tint and
 * rectangle, then hands over to DrawSliced, DrawPiece or DrawRadial; ImageGeometry supplies the
 * shapes for aspect and fill.
 */
#include "engine/ui/Image.h"

#include <vector>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/SettingsReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& r = node()->AddRect();
    // With both anchors at one point, sizeDelta is the size itself; with stretched anchors it
    // would be added to the parent's span. A sprite 0.64 units wide becomes 64 canvas units.
    r.anchorMax = r.anchorMin;
    r.sizeDelta = sprite->unitSize() * Canvas::kReferencePixelsPerUnit;
}

void Image::Configure(const nlohmann::json& settings) {
    SettingsReader s(settings, "Image");
    ConfigureGraphic(s);
    s.Read("sprite", sprite);
    s.ReadEnum("imageType", type,
               {{"simple", Type::Simple}, {"sliced", Type::Sliced}, {"filled", Type::Filled}});
    s.ReadEnum("fillMethod", fillMethod,
               {{"horizontal", FillMethod::Horizontal},
                {"vertical", FillMethod::Vertical},
                {"radial360", FillMethod::Radial360}});
    s.Read("fillAmount", fillAmount);
    s.Read("fillOrigin", fillOrigin);
    s.Read("clockwise", fillClockwise);
    s.Read("preserveAspect", preserveAspect);
    bool nativeSize = false;
    s.Read("nativeSize", nativeSize);
    // Must follow the sprite setting, as SetNativeSize does nothing without a sprite.
    if (nativeSize) SetNativeSize();
}

void Image::DrawGraphic(RenderContext& ctx, float groupAlpha) {
    Color tint = DrawTint(groupAlpha);
    if (tint.a <= 0) return;
    Rect r = node()->localRect();
    // A sliced image whose sprite has no slicing falls through and is stretched like a simple one.
    if (type == Type::Sliced && sprite && sprite->sliced()) {
        DrawSliced(ctx, r, tint);
        return;
    }
    Rect src = sprite ? sprite->pixelRect : Rect{0, 0, 1, 1};
    // Done before the fill, so fillAmount is a share of the visible picture and not of the empty
    // margins.
    if (preserveAspect && sprite && src.h > 0)
        r = ImageGeometry::PreserveAspect(r, node()->AddRect().pivot, src.w / src.h);
    if (type != Type::Filled) {
        DrawPiece(ctx, r, src, tint);
    } else if (fillMethod == FillMethod::Radial360) {
        DrawRadial(ctx, r, src, tint);
    } else {
        auto piece =
            ImageGeometry::LinearFill(r, src, fillMethod == FillMethod::Horizontal, fillOrigin, fillAmount);
        // A fill of 0 leaves a piece with no width or height, which is not drawn.
        if (piece.local.w > 0 && piece.local.h > 0) DrawPiece(ctx, piece.local, piece.src, tint);
    }
}

void Image::DrawSliced(RenderContext& ctx, const Rect& r, Color tint) {
    // The context slices a sprite placed by its pivot in sprite units; a canvas unit is 1/100 of one.
    constexpr float k = Canvas::kReferencePixelsPerUnit;
    // A rectangle 200 wide starting at x = -100 with a sprite pivot of 0.5 puts the origin at x =
    // 0.
    Vec3 origin{r.x + sprite->pivot.x * r.w, r.y + sprite->pivot.y * r.h, 0};
    Affine m = node()->localToWorld() * Affine::TRS(origin, 0, {k, k, 1});
    // The size is divided by k because the matrix multiplies by it: 200 canvas units go in as 2
    // and come out as 200.
    ctx.DrawSprite(*sprite, m, tint, {r.w / k, r.h / k});
}

void Image::DrawPiece(RenderContext& ctx, const Rect& local, const Rect& src, Color tint) {
    Vec2 corners[4];
    LocalToWorld(local, corners);
    // A sprite whose texture is absent is filled with the tint, like an image with no sprite.
    if (sprite && sprite->texture)
        ctx.DrawQuad(sprite->texture.get(), src, corners, tint);
    else
        ctx.FillQuad(corners, tint);
}

void Image::DrawRadial(RenderContext& ctx, const Rect& r, const Rect& src, Color tint) {
    Affine toWorld = node()->localToWorld();
    thread_local std::vector<RenderContext::Corner> corners;  // reused from draw to draw
    // Clearing drops the last image's corners but keeps the memory.
    corners.clear();
    for (const auto& v : ImageGeometry::RadialFill(r, src, fillOrigin, fillClockwise, fillAmount))
        corners.push_back({toWorld.Apply(v.local), v.src});
    Texture* texture = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    ctx.DrawTriangles(texture, corners, tint);
}

BRICKMOOR_REGISTER_COMPONENT(Image);

}  // namespace engine
