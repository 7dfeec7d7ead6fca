/*
 * Finds a fully opaque rectangle around the centre of a region by reading alpha bytes straight
 * from the surface. Unsuitable surfaces are turned away first, then the region is clipped, and the
 * rectangle grows from the centre pixel. The result is in surface coordinates, not relative to the
 * region.
 */
#include "engine/render/OpaqueCore.h"

#include <SDL.h>
#include <algorithm>

namespace engine {
namespace {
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
};
}  // namespace

PixelRect FindOpaqueCore(const SDL_Surface* surface, PixelRect region) {
    // A colour key makes pixels clear whatever their alpha says.
    if (!surface || SDL_MUSTLOCK(surface) || SDL_HasColorKey(const_cast<SDL_Surface*>(surface))) return {};
    const SDL_PixelFormat* f = surface->format;
    // The byte test needs a full 8-bit alpha channel that sits on a byte boundary.
    if (f->BytesPerPixel != 4 || f->Amask == 0 || f->Aloss != 0 || f->Ashift % 8 != 0) return {};
    int left = std::max(region.x, 0), top = std::max(region.y, 0);
    int right = std::min(region.x + region.w, surface->w), bottom = std::min(region.y + region.h, surface->h);
    if (left >= right || top >= bottom) return {};
    // A shift of 24 is byte 3 on little endian and byte 0 on big endian.
    int byte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? f->Ashift / 8 : 3 - f->Ashift / 8;
    AlphaPlane alpha{static_cast<const Uint8*>(surface->pixels), surface->pitch, byte};
    int cx = (left + right) / 2, cy = (top + bottom) / 2;
    if (!alpha.Opaque(cx, cy)) return {};
    int x0 = cx, x1 = cx + 1;
    while (x0 > left && alpha.Opaque(x0 - 1, cy)) --x0;
    while (x1 < right && alpha.Opaque(x1, cy)) ++x1;
    // The width is fixed by now, so one non-opaque pixel within it ends the growth in that
    // direction.
    int y0 = cy, y1 = cy + 1;
    while (y0 > top && alpha.RowOpaque(y0 - 1, x0, x1)) --y0;
    while (y1 < bottom && alpha.RowOpaque(y1, x0, x1)) ++y1;
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
