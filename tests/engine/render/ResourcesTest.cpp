/*
 * Checks how sprites, sheets, materials and JSON are loaded from an asset folder, and what is
 * logged when a file is missing or bad. Some tests read the fixture's standing assets; others
 * write files into a folder of their own and start a fresh context on it with UseOwnAssets().
 * Sharing is tested by comparing pointers, and complaints by counting the lines in the engine's
 * log, which reading empties.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/assets/AssetReader.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {
using engine::Resources;

class ResourcesTest : public testing_support::EngineTest {
protected:
    // Throws away what was logged while the context started, so a test counts only its own lines.
    ResourcesTest() { engine::Log::TakeLines(); }

    // A fresh context reading assets from a folder of this test's own.
    void UseOwnAssets(engine::Vec2 screen = {540, 960}) {
        // The old context goes first and takes its sprite cache with it. Files already in the
        // folder stay, so calling this again reloads them in a new context.
        engine_.reset();
        engine::EngineConfig config;
        config.assetsDir = own_.path();
        config.screenSize = screen;
        engine_ = std::make_unique<engine::Engine>(config);
    }
    void Write(const std::string& relative, const std::string& text) {
        auto file = own_.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it. An existing file is replaced.
        std::ofstream(file) << text;
    }
    // Takes all lines out of the log, matching or not, so a second call sees only what was logged
    // since.
    static size_t LinesContaining(const std::string& word) {
        size_t n = 0;
        for (auto& line : engine::Log::TakeLines()) n += line.text.find(word) != std::string::npos;
        return n;
    }

    testing_support::TempDir own_;
};

TEST_F(ResourcesTest, SvgIsRasterisedForTheScreenButKeepsItsWorldSize) {
    // The width keeps the screen at 9:16: 540×960 and 1080×1920.
    for (float height : {960.f, 1920.f}) {
        UseOwnAssets({height * 9 / 16, height});
        Write("art/box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                             R"(<rect width="200" height="100" fill="#fff"/></svg>)");
        engine::SpritePtr s = Resources::LoadSprite("box");
        ASSERT_TRUE(s);
        // Pixels scale with the screen height against 1920: the 200×100 picture becomes 100×50 on
        // the 960 screen and stays 200×100 on the other. In the world it is 2×1 units on both.
        EXPECT_EQ(s->texture->height(), int(100 * height / 1920));
        EXPECT_EQ(s->texture->width(), int(200 * height / 1920));
        EXPECT_NEAR(s->unitSize().x, 2, 0.02f);
        EXPECT_NEAR(s->unitSize().y, 1, 1e-4f);
        EXPECT_EQ(s->name, "box");
    }
}

TEST_F(ResourcesTest, SidecarSetsPivotPixelsPerUnitAndBordersAtScreenScale) {
    engine::SpritePtr corner = Resources::LoadSprite("test/corner");
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->pivot, (engine::Vec2{0, 0}));
    EXPECT_NEAR(corner->unitSize().x, 2, 1e-4f);  // 100 px at 50 px per unit
    engine::SpritePtr frame = Resources::LoadSprite("test/frame");
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->sliced());
    // Borders shrink along with the picture, or the slices would cut it in the wrong place.
    EXPECT_FLOAT_EQ(frame->border[0], 10);  // 20 reference pixels on a 960-high screen
    EXPECT_FLOAT_EQ(frame->pixelsPerUnit, 50);
}

TEST_F(ResourcesTest, BadSidecarValuesAreIgnoredWithALine) {
    UseOwnAssets();
    Write("art/b.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
    // Each of the four values is wrong in its own way: a word for a pair, a negative scale, two
    // borders out of four, a number for a flag. Each one costs a log line and falls back to its
    // default, and the sprite still loads.
    Write("art/b.json", R"({ "pivot": "middle", "pixelsPerUnit": -3, "border": [1, 2], "deferred": 1 })");
    engine::SpritePtr s = Resources::LoadSprite("b");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pivot, (engine::Vec2{0.5f, 0.5f}));
    // The default of 100 pixels per unit, halved for a screen 960 high.
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 50);
    EXPECT_FALSE(s->sliced());
    EXPECT_EQ(LinesContaining("b.json"), 4u);
}

// A deferred picture (by its settings, or every picture of a context that seldom draws) has its
// size before it is rasterised, and the same size and pixels after as one drawn at once, also where
// the nominal size is fractional and the screen uncommon.
TEST_F(ResourcesTest, DeferredSvgMatchesTheEagerOneInSizeAndPixels) {
    // Both nominal sizes are fractional, and the second root gives its size only through the
    // viewBox.
    const std::string roots[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="562.5" height="1000" viewBox="0 0 562.5 1000">)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 507.8 771.4">)"};
    // 1337 / 1920 is about 0.696, so scaled sizes don't come out whole and any difference in
    // rounding between the two ways would show.
    for (float height : {960.f, 1080.f, 1337.f}) {
        for (const std::string& root : roots) {
            SCOPED_TRACE(root + " on a screen of height " + std::to_string(height));
            const std::string body = root + R"(<circle cx="200" cy="300" r="150" fill="#3A7"/></svg>)";
            Write("art/pic.svg", body);
            Write("art/flagged.svg", body);
            Write("art/flagged.json", R"({ "deferred": true, "pivot": [0, 1] })");
            // The last argument tells the reader whether its context seldom draws; if so, it
            // defers pictures without being told by a sidecar.
            const engine::AssetReader drawing(own_.path(), height, false), seldom(own_.path(), height, true);
            engine::SpritePtr eager = drawing.ReadSprite("pic");
            ASSERT_TRUE(eager);
            // Both ways of being deferred: by the sidecar's flag, and by the reader.
            for (engine::SpritePtr late : {drawing.ReadSprite("flagged"), seldom.ReadSprite("pic")}) {
                ASSERT_TRUE(late);
                // Size is asked for before surface(), while the late picture is not yet
                // rasterised; asking afterwards would no longer test the size foretold.
                EXPECT_EQ(late->texture->width(), eager->texture->width());
                EXPECT_EQ(late->texture->height(), eager->texture->height());
                EXPECT_FLOAT_EQ(late->pixelsPerUnit, eager->pixelsPerUnit);
                SDL_Surface* a = eager->texture->surface();
                SDL_Surface* b = late->texture->surface();
                ASSERT_TRUE(a && b);
                // The comparison below runs over whole rows, padding included, so the rows must be
                // equally long first.
                ASSERT_EQ(a->pitch, b->pitch);
                EXPECT_EQ(std::memcmp(a->pixels, b->pixels, size_t(a->pitch) * size_t(a->h)), 0);
            }
            // Deferring the picture must not lose the other sidecar settings.
            EXPECT_EQ(drawing.ReadSprite("flagged")->pivot, (engine::Vec2{0, 1}));
            EXPECT_EQ(LinesContaining("stretched"), 0u);
        }
    }
}

TEST_F(ResourcesTest, PngLoadsAtItsOwnSize) {
    UseOwnAssets();
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    // IMG_SavePNG doesn't create folders.
    std::filesystem::create_directories(own_.path() / "art");
    ASSERT_EQ(IMG_SavePNG(png, (own_.path() / "art/photo.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    engine::SpritePtr s = Resources::LoadSprite("photo");
    ASSERT_TRUE(s);
    // The screen is 960 high here too, yet a PNG is not scaled: 30×20 pixels at 100 per unit,
    // where an SVG would get 50.
    EXPECT_EQ(s->pixelRect, (engine::Rect{0, 0, 30, 20}));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
}

TEST_F(ResourcesTest, LoadsAreSharedAndMissesLoggedOnce) {
    // Equal pointers: the second load returns the same object and doesn't build another.
    EXPECT_EQ(Resources::LoadSprite("test/square"), Resources::LoadSprite("test/square"));
    EXPECT_EQ(Resources::LoadJson("materials/DissolveMat"), Resources::LoadJson("materials/DissolveMat"));
    EXPECT_EQ(LinesContaining(""), 0u);

    EXPECT_EQ(Resources::LoadSprite("test/nothing"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("test/nothing"), nullptr);
    EXPECT_EQ(Resources::LoadJson("nowhere/nothing"), nullptr);
    EXPECT_TRUE(Resources::LoadSheet("test/no-sheet").empty());
    EXPECT_EQ(Resources::LoadSpriteRef("test/sheet:three"), nullptr);
    EXPECT_EQ(Resources::LoadSpriteRef("test/sheet:three"), nullptr);
    auto lines = engine::Log::TakeLines();
    // Six failed loads but four lines: the sprite and the sheet reference are each asked for twice
    // and logged once. The JSON file and the sheet folder give the other two.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].text.find("test/nothing"), std::string::npos);
    EXPECT_NE(lines[3].text.find("three"), std::string::npos);
}

TEST_F(ResourcesTest, CachesBelongToTheEngineContext) {
    engine::SpritePtr before = Resources::LoadSprite("test/square");
    Restart();
    // Holding on to the old sprite keeps its address in use, so a different pointer really means a
    // new object.
    EXPECT_NE(Resources::LoadSprite("test/square"), before);
}

TEST_F(ResourcesTest, SheetHoldsEveryImageOfItsFolderSharedWithSingleLoads) {
    engine::SpriteSheet sheet = Resources::LoadSheet("test/sheet");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_NEAR(sheet.at("two")->unitSize().x, 2, 1e-4f);
    // A sheet entry and a single load of the same file are one object, whichever is asked for
    // first in a program.
    EXPECT_EQ(sheet.at("one"), Resources::LoadSprite("test/sheet/one"));
    // The part after the colon names an image in the sheet; a reference without a colon is a plain
    // sprite path.
    EXPECT_EQ(Resources::LoadSpriteRef("test/sheet:two"), sheet.at("two"));
    EXPECT_EQ(Resources::LoadSpriteRef("test/square"), Resources::LoadSprite("test/square"));
}

TEST_F(ResourcesTest, MaterialIsOneSharedObjectPerName) {
    engine::MaterialPtr glow = Resources::LoadMaterial("SpriteCustom");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->shader(), engine::Shader::Glow);
    EXPECT_TRUE(glow->HasFloat("_AlphaThreshold"));
    // Changes the shared object itself, so whoever loads this name later in the context sees 0.7.
    glow->SetFloat("_AlphaThreshold", 0.7f);
    EXPECT_EQ(Resources::LoadMaterial("SpriteCustom"), glow);
    EXPECT_FLOAT_EQ(Resources::LoadMaterial("SpriteCustom")->GetFloat("_AlphaThreshold"), 0.7f);
    EXPECT_EQ(Resources::LoadMaterial("DissolveMat")->shader(), engine::Shader::Dissolve);
}

TEST_F(ResourcesTest, BrokenMaterialsFallBackToTheDefaultShader) {
    UseOwnAssets();
    // Cut off in the middle, so it can't be parsed, while the next file parses but names an
    // unknown shader and has text where a number belongs. For the third name there is no file at
    // all.
    Write("materials/Damaged.json", "{ \"shader\": \"glow\", ");
    Write("materials/Strange.json", R"({ "shader": "plasma", "floats": { "_Level": "high", "_Ok": 2 } })");
    for (const char* name : {"Missing", "Damaged", "Strange"}) {
        SCOPED_TRACE(name);
        engine::MaterialPtr m = Resources::LoadMaterial(name);
        // A material load gives an object even when it fails, unlike sprites and JSON, which give
        // null.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->shader(), engine::Shader::Default);
        EXPECT_EQ(m->name(), name);
        EXPECT_EQ(Resources::LoadMaterial(name), m);
        EXPECT_GE(LinesContaining(name), 1u);
    }
    // One bad entry doesn't spoil its neighbours: the number is kept, the text is dropped.
    EXPECT_FLOAT_EQ(Resources::LoadMaterial("Strange")->GetFloat("_Ok"), 2);
    EXPECT_FALSE(Resources::LoadMaterial("Strange")->HasFloat("_Level"));
}

TEST_F(ResourcesTest, DamagedJsonIsEmptyWithALine) {
    UseOwnAssets();
    Write("templates/Bad.json", "[1, 2");
    // A comment line ahead of the JSON is accepted.
    Write("templates/Good.json", "// made by hand\n{ \"name\": \"Good\" }");
    EXPECT_EQ(Resources::LoadJson("templates/Bad"), nullptr);
    EXPECT_EQ(LinesContaining("Bad.json"), 1u);
    ASSERT_TRUE(Resources::LoadJson("templates/Good"));
    EXPECT_EQ(Resources::LoadJson("templates/Good")->at("name"), "Good");
}

TEST_F(ResourcesTest, ParsedJsonIsSharedByContextsUntilTheFileChanges) {
    UseOwnAssets();
    Write("templates/Row.json", R"({ "name": "Row" })");
    engine::JsonPtr first = Resources::LoadJson("templates/Row");
    ASSERT_TRUE(first);
    UseOwnAssets();
    // A new context, yet the same object: unlike sprites, parsed JSON is kept beyond the context
    // that read it.
    EXPECT_EQ(Resources::LoadJson("templates/Row"), first);

    Write("templates/Row.json", R"({ "name": "Row two" })");
    // A new context is made after the file changes, and its load has to notice the new text.
    UseOwnAssets();
    ASSERT_TRUE(Resources::LoadJson("templates/Row"));
    EXPECT_EQ(Resources::LoadJson("templates/Row")->at("name"), "Row two");
    // The changed file gave a new document; whoever holds the old one keeps it as it was.
    EXPECT_EQ(first->at("name"), "Row");

    Write("templates/Row.json", "{ \"name\": ");
    UseOwnAssets();
    // A file that has become unreadable gives null, not the last good version.
    EXPECT_EQ(Resources::LoadJson("templates/Row"), nullptr);
    EXPECT_EQ(LinesContaining("Row.json"), 1u);
}

TEST_F(ResourcesTest, PreloadedJsonIsWhatLoadsGiveAndABadFileIsToldByItsLoad) {
    Write("templates/Popup/Row.json", R"({ "name": "Row" })");
    Write("templates/Bad.json", "[1, 2");
    // The screen height of 0 doesn't matter, as this reader is used only for JSON.
    const engine::AssetReader reader(own_.path(), 0);
    // A folder that doesn't exist is passed over without a line, and so is the damaged file in the
    // next call.
    reader.PreloadJson("nowhere");
    reader.PreloadJson("templates");
    EXPECT_EQ(LinesContaining(""), 0u);
    UseOwnAssets();
    ASSERT_TRUE(Resources::LoadJson("templates/Popup/Row"));
    // Equal pointers show that the context's load and the reader share one parsed document,
    // including for a file in a subfolder.
    EXPECT_EQ(Resources::LoadJson("templates/Popup/Row"), reader.ReadJson("templates/Popup/Row"));
    EXPECT_EQ(Resources::LoadJson("templates/Bad"), nullptr);
    // The damaged file is reported when it is actually loaded, and only once.
    EXPECT_EQ(LinesContaining("Bad.json"), 1u);
}

TEST(SvgNominalSizeTest, ReadsTheRootElement) {
    struct Case {
        const char* svg;
        std::optional<engine::Vec2> size;
    };
    // Plain or px sizes are taken from width and height in either order. Millimetres are not used,
    // so that case falls back to the viewBox, whose last two numbers are the size: 30×20.
    // stroke-width must not pass for width, and a root other than svg has no size.
    const Case cases[] = {
        {R"(<svg width="120" height="80">)", engine::Vec2{120, 80}},
        {R"(<?xml version="1.0"?><svg xmlns="x" height='40.5px' width='10px'>)", engine::Vec2{10, 40.5f}},
        {R"(<svg viewBox="0 0 64 32">)", engine::Vec2{64, 32}},
        {R"(<svg width="10mm" height="10mm" viewBox="-5 -5 30 20">)", engine::Vec2{30, 20}},
        {R"(<svg stroke-width="3" viewBox="0,0,8,9">)", engine::Vec2{8, 9}},
        {R"(<svg>)", std::nullopt},
        {R"(<png width="1" height="1">)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        auto size = engine::ImageDecoder::SvgNominalSize(c.svg);
        // Stops here on a mismatch, so *c.size below is read only when it holds a value.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(*size, *c.size);
        }
    }
}

}  // namespace
