#include <gtest/gtest.h>
#include <fstream>
#include "layering/IncludeFloors.h"
#include "support/EngineFixture.h"

namespace {
using layering::Floor;
using layering::IncludeFloors;
using layering::UpwardInclude;

std::vector<std::string> Texts(const std::vector<UpwardInclude>& found) {
    std::vector<std::string> texts;
    for (const UpwardInclude& u : found) texts.push_back(u.str());
    return texts;
}

TEST(IncludeFloors, NoSourceOfTheRepositoryIncludesAHigherFloor) {
    for (const UpwardInclude& u : IncludeFloors::Repository().Check(BRICKMOOR_SOURCE_DIR))
        ADD_FAILURE() << u.str() << ": an include that points up a floor";
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A small tree: a line that points up is named with its file and line; down, within a floor and
// to headers outside every floor (the standard library, a test's own) pass.
TEST(IncludeFloors, NamesTheFileAndLineOfAnIncludeThatPointsUpOrSideways) {
    testing_support::TempDir dir;
    const auto& root = dir.path();
    Write(root / "src/low/A.h", "#pragma once\n");
    Write(root / "src/low/B.h", "#include \"low/A.h\"\n");
    Write(root / "src/left/L.h", "#include \"low/A.h\"\n");
    Write(root / "src/right/R.h", "#include \"right/R.h\"\n");
    Write(root / "src/high/H.cpp", "#include <vector>\n#include \"left/L.h\"\n#include \"Own.h\"\n");
    Write(root / "src/low/Up.cpp",
          "#include \"low/A.h\"\n// a comment\n  #  include \"high/H.cpp\"\n#include \"right/R.h\"\n");
    Write(root / "src/left/Side.cpp", "#include \"right/R.h\"\n");
    const IncludeFloors floors({{{"src/low"}, 0}, {{"src/left"}, 1}, {{"src/right"}, 1}, {{"src/high"}, 2}});
    EXPECT_EQ(Texts(floors.Check(root)), (std::vector<std::string>{"src/left/Side.cpp:1 includes right/R.h",
                                                                   "src/low/Up.cpp:3 includes high/H.cpp",
                                                                   "src/low/Up.cpp:4 includes right/R.h"}));
}

// The repository's own check on a copy of the tree, with includes pointing up added: one in the
// engine, one between two game folders (the ads reaching into the game manager again), each
// reported with its file and line.
TEST(IncludeFloors, FailsOnAnUpwardIncludeAddedToACopyOfTheTree) {
    testing_support::TempDir dir;
    const std::filesystem::path source = BRICKMOOR_SOURCE_DIR;
    std::filesystem::copy(source / "src", dir.path() / "src", std::filesystem::copy_options::recursive);
    std::filesystem::copy(source / "server", dir.path() / "server", std::filesystem::copy_options::recursive);
    const IncludeFloors floors = IncludeFloors::Repository();
    ASSERT_TRUE(floors.Check(dir.path()).empty());
    std::ofstream(dir.path() / "src/engine/core/Log.h", std::ios::app) << "#include \"game/core/Point.h\"\n";
    std::ofstream(dir.path() / "src/game/ads/AdsController.h", std::ios::app)
        << "#include \"game/gameplay/GameManager.h\"\n";
    auto lines = [&](const char* file) {
        std::ifstream in(dir.path() / file);
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return std::to_string(n);
    };
    EXPECT_EQ(Texts(floors.Check(dir.path())),
              (std::vector<std::string>{
                  "src/engine/core/Log.h:" + lines("src/engine/core/Log.h") + " includes game/core/Point.h",
                  "src/game/ads/AdsController.h:" + lines("src/game/ads/AdsController.h") +
                      " includes game/gameplay/GameManager.h"}));
}

TEST(IncludeFloors, AFileBelongsToTheLongestFolderThatHoldsIt) {
    const IncludeFloors floors = IncludeFloors::Repository();
    EXPECT_EQ(floors.FloorOf("server/ScoreServer.h")->height, 1);
    EXPECT_EQ(floors.FloorOf("server/testing/Pg.h")->height, 2);
    EXPECT_EQ(floors.FloorOf("src/engine/coreish/X.h"), nullptr);
    EXPECT_EQ(floors.FloorOf("src/main.cpp")->height, floors.FloorOf("src/game/sim/SimRun.h")->height + 1);
}

}  // namespace
