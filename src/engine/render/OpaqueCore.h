#pragma once

struct SDL_Surface;

namespace engine {

// A rectangle of pixels, origin top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The opaque middle of a region of a picture: a rectangle of pixels that all have full alpha,
// grown from the region's centre along its row, then row by row up and down. Most pictures
// drawn over others (panels, frames, backgrounds) are such a middle and a thin edge, and the
// middle needs no blending. Empty when the centre is not opaque, or when the surface is not a
// 32-bit one with an alpha channel.
PixelRect FindOpaqueCore(const SDL_Surface* surface, PixelRect region);

// The smallest rectangle of a region holding every pixel that is not fully clear: blending a
// clear pixel leaves what is below it, so a copy need not blit the clear margin around a glow or
// a rounded shape. Empty when the whole region is clear; the region itself (cut to the surface)
// when the surface is not a 32-bit one with an alpha channel, or has a colour key.
PixelRect FindVisibleBounds(const SDL_Surface* surface, PixelRect region);

}  // namespace engine
