/*
 * Saves pictures from the headless backend as PNG files and reads them back with SDL_image to
 * check size and colour. The fixture adds one orange square at the origin and no camera, so the
 * default view shows it in the middle at both screen sizes.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fstream>
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

class ScreenshotTest : public testing_support::EngineTest {
protected:
    ScreenshotTest() {
        backend_.Open(engine());
        auto* r = root()->CreateChild("Square")->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Resources::LoadSprite("test/square");
        r->setColor({1, 0.5f, 0, 1});
    }
    engine::HeadlessBackend backend_;
};

TEST_F(ScreenshotTest, WritesAPngOfTheScreenSize) {
    for (engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{360, 640}}) {
        engine().setScreenSize(screen);
        auto file = dir_.path() / "shots" / "frame.png";
        ASSERT_TRUE(backend_.Screenshot(file));
        SDL_Surface* png = IMG_Load(file.string().c_str());
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, int(screen.x));
        EXPECT_EQ(png->h, int(screen.y));
        // This format stores the bytes as red, green, blue, alpha on every platform. Rows are
        // stepped by pitch because a surface may pad them.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
        const Uint8* centre =
            static_cast<const Uint8*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
        EXPECT_EQ(centre[0], 255);
        EXPECT_NEAR(centre[1], 128, 2);
        EXPECT_EQ(centre[2], 0);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(png);
    }
}

TEST_F(ScreenshotTest, UnwritablePathIsALineNotACrash) {
    // Empties the log, so the single line counted below comes from this failure.
    engine::Log::TakeLines();
    // A plain file where a folder is needed, so nothing can be created beneath it.
    auto blocker = dir_.path() / "file";
    std::ofstream(blocker) << "x";
    EXPECT_FALSE(backend_.Screenshot(blocker / "inside.png"));
    EXPECT_EQ(engine::Log::TakeLines().size(), 1u);
    // A backend that was never opened must refuse as well.
    engine::HeadlessBackend closed;
    EXPECT_FALSE(closed.Screenshot(dir_.path() / "never.png"));
}

}  // namespace
