#include "engine/render/RenderContext.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

struct RenderContext::Quad {
    Vec2 corners[4];  // world units, lower left first, counter-clockwise
    Vec2 uv[4];
    Color colors[4];
};

namespace {
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Texture coordinates of a pixel region (origin top left) in the corner order of a quad.
void RegionUv(const Rect& src, const Texture& texture, Vec2 uv[4]) {
    float w = float(texture.width()), h = float(texture.height());
    float u0 = src.x / w, u1 = (src.x + src.w) / w, v0 = src.y / h, v1 = (src.y + src.h) / h;
    uv[0] = {u0, v1};
    uv[1] = {u1, v1};
    uv[2] = {u1, v0};
    uv[3] = {u0, v0};
}

// A sliced sprite is a 3x3 grid: the corners keep their size, the edges stretch one way and the
// middle both. Borders shrink evenly when the draw size is smaller than the two borders together.
struct SliceGrid {
    float x[4], y[4];        // local edges, bottom-up
    float srcX[4], srcY[4];  // pixel edges of the region; srcY runs top-down for the same rows
};

SliceGrid MakeGrid(const Sprite& s, Vec2 origin, Vec2 size) {
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.f;
    float l = s.border[0] / ppu, b = s.border[1] / ppu, r = s.border[2] / ppu, t = s.border[3] / ppu;
    float fitX = l + r > size.x && l + r > 0 ? size.x / (l + r) : 1.f;
    float fitY = b + t > size.y && b + t > 0 ? size.y / (b + t) : 1.f;
    const Rect& p = s.pixelRect;
    SliceGrid g{};
    float xs[4] = {origin.x, origin.x + l * fitX, origin.x + size.x - r * fitX, origin.x + size.x};
    float ys[4] = {origin.y, origin.y + b * fitY, origin.y + size.y - t * fitY, origin.y + size.y};
    float sx[4] = {p.x, p.x + s.border[0], p.x + p.w - s.border[2], p.x + p.w};
    float sy[4] = {p.y + p.h, p.y + p.h - s.border[1], p.y + s.border[3], p.y};
    std::copy(xs, xs + 4, g.x);
    std::copy(ys, ys + 4, g.y);
    std::copy(sx, sx + 4, g.srcX);
    std::copy(sy, sy + 4, g.srcY);
    return g;
}
// A textured quad that is a rectangle on screen (any rotation, possibly mirrored) with one colour and
// the whole region mapped the usual way round: drawn as a rotated copy, which the software renderer
// blits far faster than it rasterises triangles.
bool CopyAsRectangle(SDL_Renderer* renderer, bool software, SDL_Texture* texture, Texture& tex,
                     const Vec2 px[4], const Vec2 uv[4], SDL_Color color) {
    Vec2 e1 = px[1] - px[0], e3 = px[3] - px[0];
    float w = e1.Length(), h = e3.Length();
    if (w < 1e-3f || h < 1e-3f) return false;
    if (std::fabs(e1.x * e3.x + e1.y * e3.y) > 1e-3f * w * h) return false;  // not square-cornered
    Vec2 opposite = px[0] + e1 + e3;
    if (std::fabs(opposite.x - px[2].x) > 0.01f || std::fabs(opposite.y - px[2].y) > 0.01f) return false;
    if (uv[0].x >= uv[1].x || uv[3].y >= uv[0].y || uv[0].x != uv[3].x || uv[1].x != uv[2].x ||
        uv[0].y != uv[1].y || uv[2].y != uv[3].y)
        return false;
    SDL_Rect src{int(std::lround(uv[0].x * float(tex.width()))),
                 int(std::lround(uv[3].y * float(tex.height()))), 0, 0};
    src.w = int(std::lround(uv[1].x * float(tex.width()))) - src.x;
    src.h = int(std::lround(uv[0].y * float(tex.height()))) - src.y;
    if (src.w <= 0 || src.h <= 0) return false;
    Vec2 center = (px[0] + px[2]) * 0.5f;
    SDL_FRect dst{center.x - w / 2, center.y - h / 2, w, h};
    double angle = std::atan2(e1.y, e1.x) * 180.0 / 3.14159265358979;
    // On screen (y down) the region's top edge runs from corner 3 to corner 2: a positive cross
    // product of the two edges means the picture is mirrored.
    bool mirrored = e1.x * e3.y - e1.y * e3.x > 0;
    bool upright = !mirrored && std::fabs(angle) < 1e-3;
    if (upright && software) {
        // The software renderer places whole pixels: edges round on their own, so pieces that meet
        // (a sliced sprite) still meet, and a copy at another size draws from a copy scaled to it.
        float left = std::round(dst.x), top = std::round(dst.y);
        int dw = int(std::round(dst.x + w) - left), dh = int(std::round(dst.y + h) - top);
        if (dw <= 0 || dh <= 0) return true;
        if ((dw != src.w || dh != src.h) && dw * dh <= 4096 * 4096)
            if (SDL_Texture* scaled = tex.GetScaled(renderer, src.x, src.y, src.w, src.h, dw, dh)) {
                SDL_BlendMode blend;
                SDL_GetTextureBlendMode(texture, &blend);
                SDL_SetTextureBlendMode(scaled, blend);
                texture = scaled;
                src = {0, 0, dw, dh};
            }
        dst = {left, top, float(dw), float(dh)};
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // Upright copies take the renderer's plain blit; only turned or mirrored ones need Ex.
    if (upright)
        SDL_RenderCopyF(renderer, texture, &src, &dst);
    else
        SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return true;
}
}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void RenderContext::Submit(Texture* texture, const Quad* quads, int count, BlendMode blend) {
    if (!renderer_ || count <= 0) return;
    if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = texture->Get(renderer_);
        if (!sdlTexture) return;
        SDL_SetTextureBlendMode(sdlTexture, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    }
    float fade = alpha();
    // Reused between calls: a frame submits thousands of quads.
    thread_local std::vector<SDL_Vertex> vertices;
    thread_local std::vector<int> indices;
    thread_local std::vector<int> triangles;
    vertices.clear();
    indices.clear();
    triangles.clear();
    for (int q = 0; q < count; ++q) {
        // Rectangles go as copies; the rest as triangles, drawn with the texture's own colour.
        const Quad& quad = quads[q];
        bool oneColor =
            std::all_of(quad.colors, quad.colors + 4, [&](const Color& c) { return c == quad.colors[0]; });
        Vec2 px[4];
        for (int i = 0; i < 4; ++i) px[i] = view_.Apply(quad.corners[i]);
        Color c = quad.colors[0];
        c.a *= fade;
        if (!sdlTexture || !oneColor ||
            !CopyAsRectangle(renderer_, software_, sdlTexture, *texture, px, quad.uv, ToSdl(c)))
            triangles.push_back(q);
    }
    if (triangles.empty()) return;
    if (sdlTexture) {
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
    }
    for (int q : triangles) {
        int base = int(vertices.size());
        for (int i = 0; i < 4; ++i) {
            Vec2 p = view_.Apply(quads[q].corners[i]);
            Color c = quads[q].colors[i];
            c.a *= fade;
            vertices.push_back({{p.x, p.y}, ToSdl(c), {quads[q].uv[i].x, quads[q].uv[i].y}});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    SDL_RenderGeometry(renderer_, sdlTexture, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
}

void RenderContext::DrawQuad(Texture* texture, const Rect& srcPixels, const Vec2 corners[4], Color tint,
                             BlendMode blend) {
    if (!texture || tint.a <= 0) return;
    Quad q;
    std::copy(corners, corners + 4, q.corners);
    RegionUv(srcPixels, *texture, q.uv);
    std::fill(q.colors, q.colors + 4, tint);
    Submit(texture, &q, 1, blend);
}

void RenderContext::DrawSprite(const Sprite& sprite, const Affine& world, Color tint, Vec2 size,
                               BlendMode blend) {
    if (!sprite.texture || tint.a <= 0) return;
    Vec2 drawSize = size.x >= 0 && size.y >= 0 ? size : sprite.unitSize();
    Vec2 origin{-sprite.pivot.x * drawSize.x, -sprite.pivot.y * drawSize.y};
    if (!sprite.sliced()) {
        Vec2 corners[4] = {world.Apply(origin), world.Apply({origin.x + drawSize.x, origin.y}),
                           world.Apply(origin + drawSize), world.Apply({origin.x, origin.y + drawSize.y})};
        DrawQuad(sprite.texture.get(), sprite.pixelRect, corners, tint, blend);
        return;
    }
    SliceGrid g = MakeGrid(sprite, origin, drawSize);
    std::array<Quad, 9> quads;
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (g.x[col + 1] - g.x[col] <= 0 || g.y[row + 1] - g.y[row] <= 0) continue;
            Quad& q = quads[size_t(n++)];
            q.corners[0] = world.Apply({g.x[col], g.y[row]});
            q.corners[1] = world.Apply({g.x[col + 1], g.y[row]});
            q.corners[2] = world.Apply({g.x[col + 1], g.y[row + 1]});
            q.corners[3] = world.Apply({g.x[col], g.y[row + 1]});
            Rect src{g.srcX[col], g.srcY[row + 1], g.srcX[col + 1] - g.srcX[col],
                     g.srcY[row] - g.srcY[row + 1]};
            RegionUv(src, *sprite.texture, q.uv);
            std::fill(q.colors, q.colors + 4, tint);
        }
    }
    Submit(sprite.texture.get(), quads.data(), n, blend);
}

void RenderContext::FillQuad(const Vec2 corners[4], Color color, BlendMode blend) {
    Color colors[4] = {color, color, color, color};
    FillQuad(corners, colors, blend);
}

void RenderContext::FillQuad(const Vec2 corners[4], const Color colors[4], BlendMode blend) {
    Quad q{};
    std::copy(corners, corners + 4, q.corners);
    std::copy(colors, colors + 4, q.colors);
    Submit(nullptr, &q, 1, blend);
}

void RenderContext::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
    Vec2 d = b - a;
    float len = d.Length();
    if (len <= 0 || width <= 0) return;
    Vec2 n = Vec2{-d.y, d.x} * (width / 2 / len);
    Vec2 corners[4] = {a - n, b - n, b + n, a + n};
    FillQuad(corners, color);
}

void RenderContext::PushClip(const Vec2 corners[4]) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = view_.Apply(corners[i]);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    int left = int(std::floor(x0)), top = int(std::floor(y0));
    int right = int(std::ceil(x1)), bottom = int(std::ceil(y1));
    if (!clips_.empty()) {
        const ClipRect& outer = clips_.back();
        left = std::max(left, outer.x), top = std::max(top, outer.y);
        right = std::min(right, outer.x + outer.w), bottom = std::min(bottom, outer.y + outer.h);
    }
    clips_.push_back({left, top, std::max(0, right - left), std::max(0, bottom - top)});
    ApplyClip();
}

void RenderContext::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip();
}

void RenderContext::ApplyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ClipRect& c = clips_.back();
    SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void RenderContext::PushAlpha(float a) {
    alphaStack_.push_back(alpha() * a);
}

void RenderContext::PopAlpha() {
    if (!alphaStack_.empty()) alphaStack_.pop_back();
}

}  // namespace engine
