#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <set>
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

// Includes that still point up, each to be taken down by moving what it needs a floor lower or by
// an interface below; the list only shrinks.
const std::set<std::string> kStillUpward = {
    "src/game/ads/AdsController.cpp includes game/gameplay/FooterManager.h",
    "src/game/ads/AdsController.cpp includes game/gameplay/GameManager.h",
    "src/game/app/AudioManager.cpp includes game/startup/MyApplication.h",
    "src/game/app/BaseApplication.cpp includes game/ads/AdServiceManager.h",
    "src/game/app/CosmeticSprites.cpp includes game/startup/MyApplication.h",
    "src/game/gameplay/BoardManager.cpp includes game/meta/Cosmetics.h",
    "src/game/meta/Cosmetics.cpp includes game/popup/PopupBackground.h",
    "src/game/meta/Cosmetics.cpp includes game/popup/PopupManager.h",
    "src/game/meta/CosmeticsAutomation.cpp includes game/popup/PopupBackground.h",
    "src/game/meta/CosmeticsAutomation.cpp includes game/popup/PopupManager.h",
    "src/game/popup/PopupAchivement.cpp includes game/startup/MyApplication.h",
    "src/game/tournament/TournamentManager.cpp includes game/popup/BasePopupShop.h",
    "src/game/tournament/TournamentManager.cpp includes game/popup/PopupTournamentManager.h",
    "src/game/tournament/TournamentManager.cpp includes game/popup/PopupTournamentReward.h",
    "src/game/tournament/TournamentManager.cpp includes game/startup/MyApplication.h",
};

TEST(IncludeFloors, NoSourceOfTheRepositoryIncludesAHigherFloorBeyondTheKnownOnes) {
    std::set<std::string> seen;
    for (const UpwardInclude& u : IncludeFloors::Repository().Check(BRICKMOOR_SOURCE_DIR)) {
        const std::string pair = u.file + " includes " + u.header;
        seen.insert(pair);
        EXPECT_TRUE(kStillUpward.contains(pair)) << u.str() << ": an include that points up a floor";
    }
    for (const std::string& pair : kStillUpward)
        EXPECT_TRUE(seen.contains(pair)) << pair << " no longer points up: take it off the list";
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

// The repository's own check, with one include pointing up added to a copy of an engine file.
TEST(IncludeFloors, FailsOnAnUpwardIncludeAddedToTheEngine) {
    testing_support::TempDir dir;
    const std::filesystem::path source = BRICKMOOR_SOURCE_DIR;
    std::filesystem::copy(source / "src", dir.path() / "src", std::filesystem::copy_options::recursive);
    std::filesystem::copy(source / "server", dir.path() / "server", std::filesystem::copy_options::recursive);
    const IncludeFloors floors = IncludeFloors::Repository();
    const size_t before = floors.Check(dir.path()).size();
    std::ofstream(dir.path() / "src/engine/core/Log.h", std::ios::app) << "#include \"game/core/Point.h\"\n";
    const std::vector<UpwardInclude> found = floors.Check(dir.path());
    ASSERT_EQ(found.size(), before + 1);
    const auto added = std::find_if(found.begin(), found.end(),
                                    [](const UpwardInclude& u) { return u.file == "src/engine/core/Log.h"; });
    ASSERT_NE(added, found.end());
    EXPECT_EQ(added->header, "game/core/Point.h");
}

TEST(IncludeFloors, AFileBelongsToTheLongestFolderThatHoldsIt) {
    const IncludeFloors floors = IncludeFloors::Repository();
    EXPECT_EQ(floors.FloorOf("server/ScoreServer.h")->height, 1);
    EXPECT_EQ(floors.FloorOf("server/testing/Pg.h")->height, 2);
    EXPECT_EQ(floors.FloorOf("src/engine/coreish/X.h"), nullptr);
    EXPECT_EQ(floors.FloorOf("src/main.cpp")->height, floors.FloorOf("src/game/sim/SimRun.h")->height + 1);
}

}  // namespace
