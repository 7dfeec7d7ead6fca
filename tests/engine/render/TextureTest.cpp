#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

using engine::Texture;

namespace {

// Each call a frame of its own (the same frame drawn again counts once).
int NextFrame() {
    static int frame = 1 << 20;
    return ++frame;
}

// A picture that counts how often it is rasterised, and at what height last.
struct CountedPicture {
    int made = 0;
    int lastHeight = 0;
    std::shared_ptr<Texture> Make(int w, int h, bool large) {
        return Texture::FromPicture(
            w, h,
            [this](int width, int height) {
                ++made;
                lastHeight = height;
                return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
            },
            "picture", nullptr, large);
    }
};

TEST(TextureTest, APictureDrawnWholeAtAnotherSizeIsRasterisedAtThatSizeOnceItHolds) {
    CountedPicture picture;
    auto texture = picture.Make(400, 800, false);
    EXPECT_EQ(texture->ForDrawnSize(400, 800), texture.get());
    // The first size drawn gets a copy at once; an animation's passing sizes draw from the
    // nearest copy; a size held for six frames gets its own.
    Texture* first = texture->ForDrawnSize(100, 200);
    EXPECT_EQ(first->width(), 100);
    EXPECT_EQ(first->height(), 200);
    struct Step {
        int w, h, expectedW, expectedH;
    } steps[] = {{150, 300, 100, 200}, {180, 360, 100, 200}, {190, 380, 100, 200},
                 {190, 380, 100, 200}, {191, 379, 100, 200},  // a pixel off is the same size
                 {190, 380, 100, 200}, {190, 380, 100, 200}, {190, 380, 190, 380},
                 {191, 381, 190, 380}, {120, 240, 100, 200}, {100, 200, 100, 200}};
    for (const Step& s : steps) {
        Texture::FrameDrawn(NextFrame());
        Texture* drawn = texture->ForDrawnSize(s.w, s.h);
        EXPECT_EQ(drawn->width(), s.expectedW) << s.w << "x" << s.h;
        EXPECT_EQ(drawn->height(), s.expectedH) << s.w << "x" << s.h;
    }
    EXPECT_EQ(picture.made, 0);  // nothing is rasterised until its pixels are wanted
    texture->ForDrawnSize(190, 380)->surface();
    EXPECT_EQ(picture.lastHeight, 380);

    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    auto pixels = Texture::FromSurface(plain, "plain");
    EXPECT_EQ(pixels->ForDrawnSize(8, 8), pixels.get());  // no source to draw it again from
}

// Pixels kept once: a software renderer's copy stands for ours, is read back when wanted and
// kept when the renderer goes.
TEST(TextureTest, ASoftwareRendererHoldsThePixelsInsteadOfTheTexture) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // Clear but for a patterned patch at x 4..11, y 6..9.
    auto pixel = [](int x, int y) {
        return x >= 4 && x < 12 && y >= 6 && y < 10 ? 0xff000000u | Uint32(y * 64 + x) : 0u;
    };
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            static_cast<Uint32*>(made->pixels)[y * made->pitch / 4 + x] = pixel(x, y);
    auto texture = Texture::FromSurface(made, "pixels");
    const long before = Texture::PixelBytes();
    ASSERT_NE(texture->Get(renderer), nullptr);
    EXPECT_EQ(Texture::PixelBytes(), before);  // held by the renderer alone, not twice

    const engine::PixelRect seen = texture->VisiblePart({0, 0, 40, 40});  // read from the renderer's copy
    EXPECT_EQ(seen.x, 4);
    EXPECT_EQ(seen.y, 6);
    EXPECT_EQ(seen.w, 8);
    EXPECT_EQ(seen.h, 4);
    Texture::ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_Surface* kept = texture->surface();
    ASSERT_NE(kept, nullptr);
    // The same colours (the renderer may have held them in its own channel order).
    SDL_Surface* back = SDL_ConvertSurfaceFormat(kept, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(back, nullptr);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(static_cast<Uint32*>(back->pixels)[y * back->pitch / 4 + x], pixel(x, y))
                << x << "," << y;
    SDL_FreeSurface(back);
}

TEST(TextureTest, ALargePictureNotDrawnForAWhileLetsGoOfItsPixels) {
    CountedPicture large, small;
    auto background = large.Make(64, 128, true);
    auto icon = small.Make(16, 16, false);
    ASSERT_NE(background->surface(), nullptr);
    ASSERT_NE(icon->surface(), nullptr);
    for (int frame = 0; frame < 200; ++frame) Texture::FrameDrawn(NextFrame());
    EXPECT_NE(background->surface(), nullptr);  // made again when wanted
    EXPECT_EQ(large.made, 2);
    EXPECT_EQ(small.made, 1);  // small pictures keep theirs
}
}  // namespace
