#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

using engine::Texture;

namespace {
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

TEST(TextureTest, APictureDrawnSmallDrawsFromAHalvingThatStillCoversIt) {
    CountedPicture picture;
    auto texture = picture.Make(400, 800, false);
    struct Case {
        int w, h, expectedW, expectedH;
    } cases[] = {{400, 800, 400, 800}, {300, 700, 400, 800}, {200, 400, 200, 400},
                 {190, 390, 200, 400}, {99, 150, 100, 200},  {10, 10, 25, 50}};
    for (const Case& c : cases) {
        Texture* drawn = texture->ForDrawnSize(c.w, c.h);
        EXPECT_EQ(drawn->width(), c.expectedW) << c.w << "x" << c.h;
        EXPECT_EQ(drawn->height(), c.expectedH) << c.w << "x" << c.h;
    }
    EXPECT_EQ(picture.made, 0);  // nothing is rasterised until its pixels are wanted
    texture->ForDrawnSize(190, 390)->surface();
    EXPECT_EQ(picture.lastHeight, 400);

    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    auto pixels = Texture::FromSurface(plain, "plain");
    EXPECT_EQ(pixels->ForDrawnSize(8, 8), pixels.get());  // no source to draw it again from
}

TEST(TextureTest, ALargePictureNotDrawnForAWhileLetsGoOfItsPixels) {
    CountedPicture large, small;
    auto background = large.Make(64, 128, true);
    auto icon = small.Make(16, 16, false);
    ASSERT_NE(background->surface(), nullptr);
    ASSERT_NE(icon->surface(), nullptr);
    for (int frame = 0; frame < 200; ++frame) Texture::FrameDrawn();
    EXPECT_NE(background->surface(), nullptr);  // made again when wanted
    EXPECT_EQ(large.made, 2);
    EXPECT_EQ(small.made, 1);  // small pictures keep theirs
}
}  // namespace
