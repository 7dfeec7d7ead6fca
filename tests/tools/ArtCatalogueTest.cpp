#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "engine/assets/Resources.h"
#include "support/EngineFixture.h"

using engine::Resources;

namespace {
// The folders and pictures the art generator writes.
const char* const kGeneratedFolders[] = {"SkinBlocks",
                                         "Backgrounds",
                                         "cheer text",
                                         "TextSprites",
                                         "mainscreen_setting_piggybank_atlas",
                                         "dailyquest_reward_ranking_boost",
                                         "tournament atlas"};

std::vector<std::string> Names(const engine::SpriteSheet& sheet) {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sheet) names.push_back(name);
    return names;
}

void ExpectDrawn(const engine::SpritePtr& sprite, const std::string& what) {
    ASSERT_NE(sprite, nullptr) << what;
    ASSERT_NE(sprite->texture, nullptr) << what;
    EXPECT_GT(sprite->pixelRect.w, 0) << what;
    EXPECT_GT(sprite->pixelRect.h, 0) << what;
}

class ArtCatalogueTest : public testing_support::EngineTest {};
}  // namespace

TEST_F(ArtCatalogueTest, EachBlockSkinHoldsEighteenTilesInBlockIdOrder) {
    for (int skin = 0; skin < 5; ++skin) {
        std::string path = "SkinBlocks/block_skin_" + std::to_string(skin);
        engine::SpriteSheet sheet = Resources::LoadSheet(path);
        ASSERT_EQ(sheet.size(), 18u) << path;
        // A sheet's sprites come in name order, and the board takes the j-th for block id j.
        int id = 0;
        for (const auto& [name, sprite] : sheet) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "block%02d", id++);
            EXPECT_EQ(name, expected) << path;
            ExpectDrawn(sprite, path + "/" + name);
        }
    }
}

TEST_F(ArtCatalogueTest, TwentyBackgroundsAsAGroupAndAsSinglePictures) {
    engine::SpriteSheet group = Resources::LoadSheet("Backgrounds");
    ASSERT_EQ(group.size(), 20u);
    for (int i = 1; i <= 20; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "BG%02d", i);
        // The loading scene shows one by its own path; the background popup lists the group.
        engine::SpritePtr single = Resources::LoadSprite(std::string("Backgrounds/") + name);
        ExpectDrawn(single, name);
        ASSERT_TRUE(group.count(name)) << name;
        EXPECT_EQ(single, group.at(name)) << name;
    }
}

TEST_F(ArtCatalogueTest, AtlasesHoldTheSpritesTheCatalogueAndTextsAskFor) {
    struct Case {
        std::string atlas;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"mainscreen_setting_piggybank_atlas",
         {"icon 2coins", "icon swap", "icon hammer", "icon sound on", "icon sound off", "icon music on",
          "icon music off"}},
        {"dailyquest_reward_ranking_boost", {"classic taskbar", "speed taskbar"}},
        {"tournament atlas", {"trophy"}},
        // Inline pictures of the daily quest descriptions.
        {"TextSprites",
         {"block8", "block9", "block10", "block11", "block12", "combo0", "combo1", "combo2",
          "question button", "icon swap", "icon hammer", "icon 2coins"}},
    };
    for (const Case& c : cases) {
        engine::SpriteSheet sheet = Resources::LoadSheet(c.atlas);
        for (const std::string& name : c.names)
            ExpectDrawn(Resources::SheetSprite(sheet, name), c.atlas + ": " + name);
    }
    for (const char* single : {"coin", "key", "piggy coin"})
        ExpectDrawn(Resources::LoadSprite(single), single);
}

TEST_F(ArtCatalogueTest, CheerTextHoldsTheFiveCombosInComboOrder) {
    engine::SpriteSheet sheet = Resources::LoadSheet("cheer text");
    EXPECT_EQ(Names(sheet), (std::vector<std::string>{"combo0", "combo1", "combo2", "combo3", "combo4"}));
    // NICE is the shortest word, MAGNIFICENT the longest; a banner as wide as its word shows the order.
    EXPECT_LT(sheet.at("combo0")->pixelRect.w, sheet.at("combo4")->pixelRect.w);
}

// The game's SVG rasteriser draws no text and reads bounding-box gradient coordinates only as
// percentages: a picture that relies on either comes out blank or flat without any error.
TEST_F(ArtCatalogueTest, GeneratedSvgAvoidsWhatTheRasteriserCannotDraw) {
    const std::filesystem::path art = std::filesystem::path(BRICKMOOR_ASSETS_DIR) / "art";
    const std::regex plainFraction(
        R"(<(linear|radial)Gradient(?![^>]*userSpaceOnUse)[^>]*\s(x1|y1|x2|y2|cx|cy|r)="[0-9.]+")");
    int files = 0;
    for (const char* folder : kGeneratedFolders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(art / folder)) {
            if (entry.path().extension() != ".svg") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string svg = text.str();
            EXPECT_EQ(svg.find("<text"), std::string::npos) << entry.path();
            EXPECT_FALSE(std::regex_search(svg, plainFraction)) << entry.path();
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}
