/*
 * Checks two scans of a picture's alpha: FindOpaqueCore, which gives a fully opaque rectangle
 * around the centre of a region, and FindVisibleBounds, which gives the smallest rectangle holding
 * each pixel that isn't clear. Picture() paints a surface from an alpha function, the scan runs on
 * a region of it, and the result is compared with a rectangle written as x, y, width, height.
 * Where alpha can't be relied on, the two are expected to fall back in opposite directions: an
 * empty core, but the whole region as visible.
 */
#include "engine/render/OpaqueCore.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <functional>

namespace {
using engine::FindOpaqueCore;
using engine::FindVisibleBounds;
using engine::PixelRect;

// An RGBA picture whose alpha at (x, y) is given.
SDL_Surface* Picture(int w, int h, const std::function<Uint8(int, int)>& alpha,
                     Uint32 format = SDL_PIXELFORMAT_RGBA32) {
    // The caller owns the surface and must free it with SDL_FreeSurface().
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // SDL_MapRGBA drops the alpha when the format has none, so the RGB888 pictures below
            // ignore what their function returns.
            Uint32 pixel = SDL_MapRGBA(s->format, Uint8(x * 7), Uint8(y * 5), 90, alpha(x, y));
            // Rows are found by pitch, not by width, since SDL may pad them.
            SDL_memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &pixel, 4);
        }
    return s;
}

// A 40×30 panel: a half-clear 2-pixel rim, then opaque, with clear 6×6 corners inside the rim.
Uint8 Panel(int x, int y) {
    if (x < 2 || y < 2 || x >= 38 || y >= 28) return 128;
    // With the rim taken off, the corners cover x 2 to 7 and 32 to 37, y 2 to 7 and 22 to 27. Rows
    // 8 to 21 are therefore opaque from x 2 to 37, which is the core {2, 8, 36, 14} expected
    // below.
    bool cornerX = x < 8 || x >= 32, cornerY = y < 8 || y >= 22;
    return cornerX && cornerY ? 0 : 255;
}

TEST(OpaqueCore, IsTheOpaqueMiddleGrownFromTheCentreOfTheRegion) {
    struct Case {
        const char* what;
        std::function<Uint8(int, int)> alpha;
        PixelRect region, core;
    };
    // In the case of the single pixel, alpha 254 at (70, 3) spoils row 3. Growing from the middle
    // row, the core stops at row 4 on the way up and reaches row 29 on the way down: 26 rows. In
    // the last case the region is cut to the 80×30 picture, so 20 columns and 10 rows remain.
    const Case cases[] = {
        {"all opaque: the whole region", [](int, int) { return Uint8(255); }, {0, 0, 80, 30}, {0, 0, 80, 30}},
        {"a panel: its rows between the corners", Panel, {0, 0, 40, 30}, {2, 8, 36, 14}},
        {"a panel in the left half of a sheet",
         [](int x, int y) { return x < 40 ? Panel(x, y) : Uint8(0); },
         {0, 0, 40, 30},
         {2, 8, 36, 14}},
        {"the clear right half of that sheet",
         [](int x, int y) { return x < 40 ? Panel(x, y) : Uint8(0); },
         {40, 0, 40, 30},
         {}},
        {"a ring: its centre is clear",
         [](int x, int) { return Uint8(x > 30 && x < 50 ? 0 : 255); },
         {0, 0, 80, 30},
         {}},
        {"one pixel short of opaque anywhere breaks a row",
         [](int x, int y) { return Uint8(x == 70 && y == 3 ? 254 : 255); },
         {0, 0, 80, 30},
         {0, 4, 80, 26}},
        {"a region reaching past the picture stops at its edge",
         [](int, int) { return Uint8(255); },
         {60, 20, 40, 40},
         {60, 20, 20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The picture is 80×30 even for the 40×30 panel; Panel() gives 128 to the right of it,
        // outside the region.
        SDL_Surface* s = Picture(80, 30, c.alpha);
        PixelRect core = FindOpaqueCore(s, c.region);
        EXPECT_EQ(core, c.core) << core.x << "," << core.y << " " << core.w << "x" << core.h;
        SDL_FreeSurface(s);
    }
}

TEST(OpaqueCore, KnowsNothingOfPicturesWithoutAnAlphaChannelOrWithAColourKey) {
    SDL_Surface* rgb = Picture(
        20, 20, [](int, int) { return Uint8(255); }, SDL_PIXELFORMAT_RGB888);
    EXPECT_TRUE(FindOpaqueCore(rgb, {0, 0, 20, 20}).empty());
    SDL_FreeSurface(rgb);
    SDL_Surface* keyed = Picture(20, 20, [](int, int) { return Uint8(255); });
    // The key is the colour of the pixel at (0, 0). A keyed pixel is see-through although its
    // alpha reads 255, so alpha alone no longer proves that a picture is opaque.
    SDL_SetColorKey(keyed, SDL_TRUE, SDL_MapRGBA(keyed->format, 0, 0, 90, 255));
    EXPECT_TRUE(FindOpaqueCore(keyed, {0, 0, 20, 20}).empty());
    SDL_FreeSurface(keyed);
    EXPECT_TRUE(FindOpaqueCore(nullptr, {0, 0, 20, 20}).empty());
}

TEST(OpaqueCore, VisibleBoundsHoldEveryPixelThatIsNotClear) {
    struct Case {
        const char* what;
        std::function<Uint8(int, int)> alpha;
        PixelRect region, visible;
    };
    // Alpha 1 at a single point, the faintest that isn't clear. It lies at x 50, so the region of
    // the left 40 columns holds nothing visible.
    auto dot = [](int x, int y) { return Uint8(x == 50 && y == 12 ? 1 : 0); };
    const Case cases[] = {
        {"nothing clear: the whole region",
         [](int, int) { return Uint8(255); },
         {0, 0, 80, 30},
         {0, 0, 80, 30}},
        {"a panel's clear corners are inside its rim", Panel, {0, 0, 40, 30}, {0, 0, 40, 30}},
        {"a glow in a clear margin",
         [](int x, int y) { return Uint8(x >= 10 && x < 30 && y >= 5 && y < 25 ? 40 : 0); },
         {0, 0, 80, 30},
         {10, 5, 20, 20}},
        {"one faint pixel is kept", dot, {0, 0, 80, 30}, {50, 12, 1, 1}},
        {"all clear: nothing", dot, {0, 0, 40, 30}, {}},
        {"a region reaching past the picture stops at its edge",
         [](int, int) { return Uint8(255); },
         {60, 20, 40, 40},
         {60, 20, 20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* s = Picture(80, 30, c.alpha);
        PixelRect visible = FindVisibleBounds(s, c.region);
        EXPECT_EQ(visible, c.visible)
            << visible.x << "," << visible.y << " " << visible.w << "x" << visible.h;
        SDL_FreeSurface(s);
    }
    // Without usable alpha every pixel may show.
    SDL_Surface* rgb = Picture(
        20, 20, [](int, int) { return Uint8(0); }, SDL_PIXELFORMAT_RGB888);
    // The function asked for alpha 0, but the format can't store it, so the whole region counts as
    // visible.
    EXPECT_EQ(FindVisibleBounds(rgb, {0, 0, 20, 20}), (PixelRect{0, 0, 20, 20}));
    SDL_FreeSurface(rgb);
}

}  // namespace
