#include "engine/render/RenderContext.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include "engine/render/LayerCache.h"

namespace engine {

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

// Copies go in whole SDL calls: one blend mode and colour for a region of a texture.
void Blit(SDL_Renderer* renderer, SDL_Texture* texture, const PixelRect& src, const PixelRect& dst,
          SDL_Color color, SDL_BlendMode blend) {
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_Rect from{src.x, src.y, src.w, src.h}, to{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopy(renderer, texture, &from, &to);
}

// The parts of a region around its opaque core: above, below, left and right of it.
std::array<PixelRect, 4> EdgesAround(const PixelRect& r, const PixelRect& core) {
    return {PixelRect{r.x, r.y, r.w, core.y - r.y},
            PixelRect{r.x, core.y + core.h, r.w, r.y + r.h - core.y - core.h},
            PixelRect{r.x, core.y, core.x - r.x, core.h},
            PixelRect{core.x + core.w, core.y, r.x + r.w - core.x - core.w, core.h}};
}

// Whether four corners on the target, as the software renderer snaps them to whole pixels
// (it drops the fractions), are a rectangle with corners 0 and 2 opposite: then its two
// triangles cover exactly the pixels of that rectangle.
std::optional<PixelRect> SnappedRectangle(const Vec2 px[4]) {
    int x[4], y[4];
    for (int i = 0; i < 4; ++i) x[i] = int(px[i].x), y[i] = int(px[i].y);
    if (x[0] == x[2] || y[0] == y[2]) return std::nullopt;
    for (int i : {1, 3}) {
        bool sharesX = x[i] == x[0] || x[i] == x[2], sharesY = y[i] == y[0] || y[i] == y[2];
        if (!sharesX || !sharesY || (x[i] == x[0]) == (y[i] == y[0])) return std::nullopt;
    }
    if (x[1] == x[3]) return std::nullopt;
    int left = std::min(x[0], x[2]), top = std::min(y[0], y[2]);
    return PixelRect{left, top, std::max(x[0], x[2]) - left, std::max(y[0], y[2]) - top};
}

// Whether SDL's software path takes the quad's two triangles (0, 1, 2) and (0, 2, 3) for a
// rectangle and fills it by rules of its own: its test, step by step. It looks for the top left
// and bottom right corners in the second triangle only, so it sees some rectangles and not
// others, depending on how they are turned.
bool SdlSeesRectangle(const Vec2 px[4]) {
    const int second[3] = {0, 2, 3}, first[3] = {0, 1, 2};
    const Vec2 &p0 = px[0], &p1 = px[2], &p2 = px[3];
    int a = p0.x <= p1.x && p0.y <= p1.y ? (p0.x <= p2.x && p0.y <= p2.y ? 0 : 3)
                                         : (p1.x <= p2.x && p1.y <= p2.y ? 2 : 3);
    int b = p0.x >= p1.x && p0.y >= p1.y ? (p0.x >= p2.x && p0.y >= p2.y ? 0 : 3)
                                         : (p1.x >= p2.x && p1.y >= p2.y ? 2 : 3);
    auto other = [a, b](const int(&t)[3]) {
        for (int k : t)
            if (k != a && k != b) return k;
        return t[2];
    };
    auto squareWith = [&](int c) {
        return (px[a].x == px[c].x && px[b].y == px[c].y) || (px[a].y == px[c].y && px[b].x == px[c].x);
    };
    return squareWith(other(second)) && squareWith(other(first));
}
}  // namespace

// A textured quad that is a rectangle on the target (any rotation, possibly mirrored) with one
// colour and the whole region mapped the usual way round: drawn as a rotated copy, which the
// software renderer blits far faster than it rasterises triangles.
struct RenderContext::Copy {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    bool mirrored, upright;
    SDL_Color color;
    BlendMode blend;
};

RenderContext::RenderContext(SDL_Renderer* renderer, int width, int height, LayerCache* layer)
    : renderer_(renderer), width_(width), height_(height) {
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software_ && layer) {
        layer_ = layer;
        layer_->BeginFrame(*this);
    }
}

void RenderContext::Clear(Color color) {
    if (!renderer_ || (layer_ && layer_->TakeClear(*this, color))) return;
    ClearNow(color);
}

void RenderContext::ClearNow(Color color) {
    pendingClear_ = color;
    if (!software_) DrawPendingClear();
}

void RenderContext::Finish() {
    if (layer_) layer_->Finish(*this);
    DrawPendingClear();
}

void RenderContext::DrawPendingClear() {
    if (!pendingClear_) return;
    SDL_Color c = ToSdl(*pendingClear_);
    pendingClear_.reset();
    // A filled rectangle rather than SDL_RenderClear: it stays inside a letterbox viewport.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_Rect all{0, 0, width_, height_};
    SDL_RenderFillRect(renderer_, &all);
}

bool RenderContext::DrawAsCopy(Texture& texture, SDL_Texture* uploaded, const Quad& quad, const Vec2 px[4],
                               float fade, BlendMode blend) {
    if (!std::all_of(quad.colors, quad.colors + 4, [&](const Color& c) { return c == quad.colors[0]; }))
        return false;
    const Vec2* uv = quad.uv;
    Vec2 e1 = px[1] - px[0], e3 = px[3] - px[0];
    float w = e1.Length(), h = e3.Length();
    if (w < 1e-3f || h < 1e-3f) return false;
    if (std::fabs(e1.x * e3.x + e1.y * e3.y) > 1e-3f * w * h) return false;  // not square-cornered
    Vec2 opposite = px[0] + e1 + e3;
    if (std::fabs(opposite.x - px[2].x) > 0.01f || std::fabs(opposite.y - px[2].y) > 0.01f) return false;
    if (uv[0].x >= uv[1].x || uv[3].y >= uv[0].y || uv[0].x != uv[3].x || uv[1].x != uv[2].x ||
        uv[0].y != uv[1].y || uv[2].y != uv[3].y)
        return false;
    Copy copy{uploaded, {}, {}, 0, false, false, {}, blend};
    copy.src = {int(std::lround(uv[0].x * float(texture.width()))),
                int(std::lround(uv[3].y * float(texture.height()))), 0, 0};
    copy.src.w = int(std::lround(uv[1].x * float(texture.width()))) - copy.src.x;
    copy.src.h = int(std::lround(uv[0].y * float(texture.height()))) - copy.src.y;
    if (copy.src.w <= 0 || copy.src.h <= 0) return false;
    Vec2 center = (px[0] + px[2]) * 0.5f;
    copy.dst = {center.x - w / 2, center.y - h / 2, w, h};
    copy.angle = std::atan2(e1.y, e1.x) * 180.0 / 3.14159265358979;
    // On screen (y down) the region's top edge runs from corner 3 to corner 2: a positive cross
    // product of the two edges means the picture is mirrored.
    copy.mirrored = e1.x * e3.y - e1.y * e3.x > 0;
    copy.upright = !copy.mirrored && std::fabs(copy.angle) < 1e-3;
    Color c = quad.colors[0];
    c.a *= fade;
    copy.color = ToSdl(c);
    if (copy.upright && software_) {
        CopyWholePixels(texture, copy);
        return true;
    }
    DrawPendingClear();
    SDL_SetTextureBlendMode(uploaded, ToSdl(blend));
    SDL_SetTextureColorMod(uploaded, copy.color.r, copy.color.g, copy.color.b);
    SDL_SetTextureAlphaMod(uploaded, copy.color.a);
    // Upright copies take the renderer's plain blit; only turned or mirrored ones need Ex.
    if (copy.upright)
        SDL_RenderCopyF(renderer_, uploaded, &copy.src, &copy.dst);
    else
        SDL_RenderCopyExF(renderer_, uploaded, &copy.src, &copy.dst, copy.angle, nullptr,
                          copy.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return true;
}

void RenderContext::CopyWholePixels(Texture& texture, const Copy& copy) {
    // The software renderer places whole pixels: edges round on their own, so pieces that meet (a
    // sliced sprite) still meet, and a copy at another size draws from a copy scaled to it.
    const SDL_FRect& d = copy.dst;
    float left = std::round(d.x), top = std::round(d.y);
    int dw = int(std::round(d.x + d.w) - left), dh = int(std::round(d.y + d.h) - top);
    if (dw <= 0 || dh <= 0) return;
    SDL_Texture* from = copy.texture;
    PixelRect src{copy.src.x, copy.src.y, copy.src.w, copy.src.h};
    // A whole picture rasterised for its size comes out a pixel larger or smaller where its place
    // rounds so: it is drawn at its own size rather than scaled by a pixel (and blurred).
    if (texture.isPicture() && src == PixelRect{0, 0, texture.width(), texture.height()} &&
        std::abs(dw - src.w) <= 1 && std::abs(dh - src.h) <= 1)
        dw = src.w, dh = src.h;
    if ((dw != src.w || dh != src.h) && dw * dh <= 4096 * 4096)
        if (SDL_Texture* scaled = texture.GetScaled(renderer_, src.x, src.y, src.w, src.h, dw, dh)) {
            from = scaled;
            src = {0, 0, dw, dh};
        }
    PixelRect to{int(left), int(top), dw, dh};
    // Clear pixels leave what is below them whatever the blending and tint: a copy at the
    // picture's own size blits only the part of its region that is not clear.
    if (from == copy.texture && src.w == dw && src.h == dh) {
        PixelRect seen = texture.VisiblePart(src);
        if (seen.empty()) return;
        to = {to.x + seen.x - src.x, to.y + seen.y - src.y, seen.w, seen.h};
        src = seen;
    }
    SDL_BlendMode blend = ToSdl(copy.blend);
    // Opaque pixels drawn at full alpha replace what is below whatever the blending: the middle of
    // a picture that has one goes as a plain copy, its edges blended around it.
    PixelRect core;
    if (copy.color.a == 255 && copy.blend == BlendMode::Alpha && src.w == dw && src.h == dh)
        core = texture.OpaqueCore(from, src);
    if (core.empty() || core.w * core.h * 2 < src.w * src.h) {  // a small middle is not worth five copies
        DrawPendingClear();
        Blit(renderer_, from, src, to, copy.color, blend);
        return;
    }
    PixelRect coreTo{to.x + core.x - src.x, to.y + core.y - src.y, core.w, core.h};
    // A clear still waits only while nothing clips (PushClip draws it): a middle over the whole
    // target replaces every pixel of it.
    if (coreTo.x <= 0 && coreTo.y <= 0 && coreTo.x + coreTo.w >= width_ && coreTo.y + coreTo.h >= height_)
        pendingClear_.reset();
    else
        DrawPendingClear();
    Blit(renderer_, from, core, coreTo, copy.color, SDL_BLENDMODE_NONE);
    for (const PixelRect& edge : EdgesAround(src, core)) {
        if (edge.empty()) continue;
        Blit(renderer_, from, edge, {to.x + edge.x - src.x, to.y + edge.y - src.y, edge.w, edge.h},
             copy.color, blend);
    }
}

bool RenderContext::FillAsRectangle(const Quad& quad, const Vec2 px[4], float fade, BlendMode blend) {
    // Two triangles of one opaque colour covering a rectangle of whole pixels leave exactly what a
    // plain fill of that rectangle does, with none of the software renderer's blending of each
    // triangle through a scratch surface.
    if (!software_ || blend != BlendMode::Alpha || SdlSeesRectangle(px)) return false;
    if (!std::all_of(quad.colors, quad.colors + 4, [&](const Color& c) { return c == quad.colors[0]; }))
        return false;
    Color c = quad.colors[0];
    c.a *= fade;
    SDL_Color color = ToSdl(c);
    if (color.a != 255) return false;
    auto rect = SnappedRectangle(px);
    if (!rect) return false;
    DrawPendingClear();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    SDL_RenderFillRect(renderer_, &r);
    return true;
}

void RenderContext::Submit(Texture* texture, const Quad* quads, int count, BlendMode blend) {
    if (!renderer_ || count <= 0) return;
    float fade = alpha();
    if (layer_ && layer_->TakeQuads(*this, texture, quads, count, blend, fade)) return;
    SubmitNow(texture, quads, count, blend, fade);
}

void RenderContext::SubmitNow(Texture* texture, const Quad* quads, int count, BlendMode blend, float fade) {
    if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
    SDL_Texture* uploaded = texture ? texture->Get(renderer_) : nullptr;
    if (texture && !uploaded) return;
    // Reused between calls: a frame submits thousands of quads.
    thread_local std::vector<SDL_Vertex> vertices;
    thread_local std::vector<int> indices;
    thread_local std::vector<int> triangles;
    vertices.clear();
    indices.clear();
    triangles.clear();
    for (int q = 0; q < count; ++q) {
        // Rectangles go as copies or fills; the rest as triangles, drawn with the texture's own colour.
        Vec2 px[4];
        for (int i = 0; i < 4; ++i) px[i] = view_.Apply(quads[q].corners[i]);
        bool drawn = uploaded ? DrawAsCopy(*texture, uploaded, quads[q], px, fade, blend)
                              : FillAsRectangle(quads[q], px, fade, blend);
        if (!drawn) triangles.push_back(q);
    }
    if (triangles.empty()) return;
    DrawPendingClear();
    if (uploaded) {
        SDL_SetTextureBlendMode(uploaded, ToSdl(blend));
        SDL_SetTextureColorMod(uploaded, 255, 255, 255);
        SDL_SetTextureAlphaMod(uploaded, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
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
    SDL_RenderGeometry(renderer_, uploaded, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
}

void RenderContext::DrawTriangles(Texture* texture, const std::vector<Corner>& corners, Color tint) {
    if (!renderer_ || corners.empty()) return;
    tint.a *= alpha();
    const int count = int(corners.size());
    if (layer_ && layer_->TakeTriangles(*this, texture, corners.data(), count, tint)) return;
    DrawTrianglesNow(texture, corners.data(), count, tint);
}

void RenderContext::DrawTrianglesNow(Texture* texture, const Corner* corners, int count, Color tint) {
    SDL_Texture* uploaded = texture ? texture->Get(renderer_) : nullptr;
    if (texture && !uploaded) return;
    DrawPendingClear();
    if (uploaded)
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    else
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Color color = ToSdl(tint);
    float tw = texture ? float(texture->width()) : 1.f, th = texture ? float(texture->height()) : 1.f;
    thread_local std::vector<SDL_Vertex> out;
    out.clear();
    for (const Corner& c : std::span(corners, size_t(count))) {
        Vec2 p = view_.Apply(c.world);
        out.push_back({{p.x, p.y}, color, {c.src.x / tw, c.src.y / th}});
    }
    SDL_RenderGeometry(renderer_, uploaded, out.data(), int(out.size()), nullptr, 0);
}

void RenderContext::DrawQuad(Texture* texture, const Rect& srcPixels, const Vec2 corners[4], Color tint,
                             BlendMode blend) {
    if (!texture || tint.a <= 0) return;
    Quad q;
    std::copy(corners, corners + 4, q.corners);
    RegionUv(srcPixels, *texture, q.uv);
    std::fill(q.colors, q.colors + 4, tint);
    // A whole picture drawn at another size (a preview, a background) draws from a copy
    // rasterised at that size: upright, the whole pixels its copy will cover.
    if (texture->isPicture() && srcPixels.x == 0 && srcPixels.y == 0 &&
        srcPixels.w == float(texture->width()) && srcPixels.h == float(texture->height())) {
        Vec2 px[4];
        for (int i = 0; i < 4; ++i) px[i] = view_.Apply(corners[i]);
        auto covered = [](float a, float b) { return int(std::abs(std::round(b) - std::round(a))); };
        const bool upright = px[0].y == px[1].y && px[0].x == px[3].x;
        texture = upright ? texture->ForDrawnSize(covered(px[0].x, px[1].x), covered(px[0].y, px[3].y))
                          : texture->ForDrawnSize(int(std::lround((px[1] - px[0]).Length())),
                                                  int(std::lround((px[3] - px[0]).Length())));
    }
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
    ClipRect rect{left, top, right - left, bottom - top};
    if (layer_ && layer_->TakeClip(*this, rect)) return;
    PushClipNow(rect);
}

void RenderContext::PushClipNow(ClipRect rect) {
    DrawPendingClear();  // the clear covers the whole target, clipped or not
    int left = rect.x, top = rect.y, right = rect.x + rect.w, bottom = rect.y + rect.h;
    if (!clips_.empty()) {
        const ClipRect& outer = clips_.back();
        left = std::max(left, outer.x), top = std::max(top, outer.y);
        right = std::min(right, outer.x + outer.w), bottom = std::min(bottom, outer.y + outer.h);
    }
    clips_.push_back({left, top, std::max(0, right - left), std::max(0, bottom - top)});
    ApplyClip();
}

void RenderContext::PopClip() {
    if (layer_ && layer_->TakeUnclip(*this)) return;
    PopClipNow();
}

void RenderContext::PopClipNow() {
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
