#include "engine/ui/Image.h"

#include <SDL.h>
#include <algorithm>
#include <vector>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/render/SettingsReader.h"

namespace engine {
namespace {
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Textured triangles with their own texture coordinates, which a quad cannot express (a
// radial fill's fan). Drawn straight through SDL, under the context's view, clip and alpha.
void DrawTriangles(RenderContext& ctx, Texture* texture, const std::vector<ImageGeometry::Vertex>& vertices,
                   const Affine& toWorld, Color tint) {
    SDL_Renderer* renderer = ctx.sdl();
    if (!renderer || vertices.empty()) return;
    SDL_Texture* sdlTexture = texture ? texture->Get(renderer) : nullptr;
    if (texture && !sdlTexture) return;
    if (sdlTexture)
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    else
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    tint.a *= ctx.alpha();
    SDL_Color color = ToSdl(tint);
    float tw = texture ? float(texture->width()) : 1.f, th = texture ? float(texture->height()) : 1.f;
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    for (auto& v : vertices) {
        Vec2 p = ctx.view().Apply(toWorld.Apply(v.local));
        out.push_back({{p.x, p.y}, color, {v.src.x / tw, v.src.y / th}});
    }
    SDL_RenderGeometry(renderer, sdlTexture, out.data(), int(out.size()), nullptr, 0);
}
}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& r = node()->AddRect();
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
    if (nativeSize) SetNativeSize();
}

void Image::DrawGraphic(RenderContext& ctx, float groupAlpha) {
    Color tint = DrawTint(groupAlpha);
    if (tint.a <= 0) return;
    Rect r = node()->localRect();
    if (type == Type::Sliced && sprite && sprite->sliced()) {
        DrawSliced(ctx, r, tint);
        return;
    }
    Rect src = sprite ? sprite->pixelRect : Rect{0, 0, 1, 1};
    if (preserveAspect && sprite && src.h > 0)
        r = ImageGeometry::PreserveAspect(r, node()->AddRect().pivot, src.w / src.h);
    if (type != Type::Filled) {
        DrawPiece(ctx, r, src, tint);
    } else if (fillMethod == FillMethod::Radial360) {
        DrawRadial(ctx, r, src, tint);
    } else {
        auto piece =
            ImageGeometry::LinearFill(r, src, fillMethod == FillMethod::Horizontal, fillOrigin, fillAmount);
        if (piece.local.w > 0 && piece.local.h > 0) DrawPiece(ctx, piece.local, piece.src, tint);
    }
}

void Image::DrawSliced(RenderContext& ctx, const Rect& r, Color tint) {
    // The context slices a sprite placed by its pivot in sprite units; a canvas unit is 1/100 of one.
    constexpr float k = Canvas::kReferencePixelsPerUnit;
    Vec3 origin{r.x + sprite->pivot.x * r.w, r.y + sprite->pivot.y * r.h, 0};
    Affine m = node()->localToWorld() * Affine::TRS(origin, 0, {k, k, 1});
    ctx.DrawSprite(*sprite, m, tint, {r.w / k, r.h / k});
}

void Image::DrawPiece(RenderContext& ctx, const Rect& local, const Rect& src, Color tint) {
    Vec2 corners[4];
    LocalToWorld(local, corners);
    if (sprite && sprite->texture)
        ctx.DrawQuad(sprite->texture.get(), src, corners, tint);
    else
        ctx.FillQuad(corners, tint);
}

void Image::DrawRadial(RenderContext& ctx, const Rect& r, const Rect& src, Color tint) {
    auto vertices = ImageGeometry::RadialFill(r, src, fillOrigin, fillClockwise, fillAmount);
    Texture* texture = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    DrawTriangles(ctx, texture, vertices, node()->localToWorld(), tint);
}

BRICKMOOR_REGISTER_COMPONENT(Image);

}  // namespace engine
