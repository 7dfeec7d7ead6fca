/*
 * Scans the alpha bytes of an SDL surface for two rectangles within a region: one that is opaque
 * throughout, and the tightest one around every pixel that is not fully clear. Both searches cut
 * the region to the surface and read through an AlphaPlane, which AlphaOf yields only when alpha
 * is a directly readable byte. Without one, each gives the cautious answer: no opaque core, but
 * the whole cut region as visible.
 */
#include "engine/render/OpaqueCore.h"

#include <SDL.h>
#include <algorithm>
#include <optional>

namespace engine {
namespace {
// Borrows the surface's pixels and checks no bounds, so coordinates must already be cut to the
// surface.
struct AlphaPlane {
    const Uint8* pixels;
    int pitch;
    int offset;  // of the alpha byte in a pixel

    bool Opaque(int x, int y) const { return pixels[y * pitch + x * 4 + offset] == 0xFF; }
    bool RowOpaque(int y, int x0, int x1) const {
        const Uint8* p = pixels + y * pitch + offset;
        for (int x = x0; x < x1; ++x)
            if (p[x * 4] != 0xFF) return false;
        return true;
    }
    bool Clear(int x, int y) const { return pixels[y * pitch + x * 4 + offset] == 0; }
    bool RowClear(int y, int x0, int x1) const {
        for (int x = x0; x < x1; ++x)
            if (!Clear(x, y)) return false;
        return true;
    }
    bool ColumnClear(int x, int y0, int y1) const {
        for (int y = y0; y < y1; ++y)
            if (!Clear(x, y)) return false;
        return true;
    }
};

// The alpha bytes of a surface, when it has usable ones (a colour key makes pixels clear
// whatever their alpha says).
std::optional<AlphaPlane> AlphaOf(const SDL_Surface* surface) {
    if (!surface || SDL_MUSTLOCK(surface) || SDL_HasColorKey(const_cast<SDL_Surface*>(surface)))
        return std::nullopt;
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4 || f->Amask == 0 || f->Aloss != 0 || f->Ashift % 8 != 0) return std::nullopt;
    // The shift counts from the low end of the pixel value: 24 is byte 3 in little-endian memory,
    // byte 0 in big-endian.
    int byte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? f->Ashift / 8 : 3 - f->Ashift / 8;
    return AlphaPlane{static_cast<const Uint8*>(surface->pixels), surface->pitch, byte};
}

PixelRect CutToSurface(const SDL_Surface* surface, PixelRect r) {
    int left = std::max(r.x, 0), top = std::max(r.y, 0);
    int right = std::min(r.x + r.w, surface->w), bottom = std::min(r.y + r.h, surface->h);
    // A region wholly outside would come out negative: x -10, w 5 gives left 0, right -5, so width
    // 0.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}
}  // namespace

PixelRect FindOpaqueCore(const SDL_Surface* surface, PixelRect region) {
    auto plane = AlphaOf(surface);
    // Must precede the cut, which dereferences the surface: a null one ends here.
    if (!plane) return {};
    PixelRect cut = CutToSurface(surface, region);
    if (cut.empty()) return {};
    const AlphaPlane& alpha = *plane;
    int left = cut.x, top = cut.y, right = cut.x + cut.w, bottom = cut.y + cut.h;
    int cx = (left + right) / 2, cy = (top + bottom) / 2;
    if (!alpha.Opaque(cx, cy)) return {};
    // The centre row alone fixes the width; rows are then added only while opaque across all of
    // it. The result is opaque everywhere, but not necessarily the largest such rectangle.
    int x0 = cx, x1 = cx + 1;
    while (x0 > left && alpha.Opaque(x0 - 1, cy)) --x0;
    while (x1 < right && alpha.Opaque(x1, cy)) ++x1;
    int y0 = cy, y1 = cy + 1;
    while (y0 > top && alpha.RowOpaque(y0 - 1, x0, x1)) --y0;
    while (y1 < bottom && alpha.RowOpaque(y1, x0, x1)) ++y1;
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect FindVisibleBounds(const SDL_Surface* surface, PixelRect region) {
    if (!surface) return {};
    PixelRect cut = CutToSurface(surface, region);
    auto alpha = AlphaOf(surface);
    if (!alpha || cut.empty()) return cut;
    int x0 = cut.x, y0 = cut.y, x1 = cut.x + cut.w, y1 = cut.y + cut.h;
    while (y0 < y1 && alpha->RowClear(y0, x0, x1)) ++y0;
    while (y1 > y0 && alpha->RowClear(y1 - 1, x0, x1)) --y1;
    // Past this point some pixel is not clear, which is what stops the unbounded column loops.
    if (y0 == y1) return {};
    while (alpha->ColumnClear(x0, y0, y1)) ++x0;
    while (alpha->ColumnClear(x1 - 1, y0, y1)) --x1;
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
