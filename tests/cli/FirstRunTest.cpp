#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "GameProcess.h"

namespace {
using nlohmann::json;

using testing_support::FullBoardButOne;

std::vector<json> Dumps(const std::string& out) {
    std::vector<json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
    return dumps;
}

// A fresh install from its first screen to the end of a run and back home, by button presses and
// shots only (plus the board fixtures that set up the milestone and the overflow).
TEST(FirstRun, FromHomeThroughTheTutorialARunAMilestoneReviveAndRecordBackHome) {
    testing_support::TempDir dir;
    const std::string script =
        "idle\ndump\n"
        // The first play is the tutorial: five scripted shots.
        "press btnClassic\nidle\n"
        "shoot 2\nidle\nshoot 2\nidle\nshoot 3\nidle\nshoot 1\nidle\nshoot 2\nidle\ndump\n"
        // Leave it for home; the kept run is offered again, and replaying it goes to the run set-up,
        // whose first showing is a free tour: a 256 start block and the preview.
        "press btnPause\nidle\npress btnHome\nidle\npress btnClassic\nidle\ndump\n"
        "press btnReplay\nidle\ndump\n"
        "press btnBlock256\nidle\npress btnBuyStartBlock\nidle\npress btnBuyPreviewBlock\nidle\n"
        "press btnPlay\nidle\ndump\n"
        // The 256 in hand meets a 256: the first 512 brings the block-mark popup.
        "clear-board\nplace 2 6 7\nshoot 2\nidle\ndump\n"
        "frames 200\npress btnNoThanks\nidle\ndump\n"
        // No move left: the revive offer, declined, then the new record (after its interstitial).
        + FullBoardButOne() +
        "hand 14\nidle\nshoot 2\nidle\ndump\n"
        "press btnClose\nidle\nad close\nidle\ndump\n"
        "press btnHome\nidle\ndump\n";
    testing_support::GameResult r = RunGame("--seed 3", script, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> d = Dumps(r.out);
    ASSERT_EQ(d.size(), 10u) << r.out;
    auto shown = [&](size_t i) { return d[i]["popupShown"]; };

    EXPECT_EQ(shown(0), "HOME");
    EXPECT_TRUE(shown(1).is_null());
    EXPECT_TRUE(d[1]["data"]["isTutorialDone"]);
    EXPECT_EQ(d[1]["state"], "IS_PLAYING");
    EXPECT_EQ(shown(2), "NOTICE");
    EXPECT_EQ(shown(3), "BOOST_ITEMS");
    EXPECT_TRUE(shown(4).is_null());
    EXPECT_EQ(d[4]["hand"]["id"], 7) << "the start block bought in the tour";
    EXPECT_EQ(shown(5), "BLOCK_MARK");
    EXPECT_EQ(d[5]["blockIdMark"], 8);
    EXPECT_TRUE(shown(6).is_null());
    EXPECT_EQ(d[6]["state"], "IS_PLAYING");
    EXPECT_EQ(shown(7), "REVIVE");
    EXPECT_EQ(d[7]["life"], 0);
    EXPECT_EQ(shown(8), "NEW_RECORD");
    EXPECT_EQ(shown(9), "HOME");
    EXPECT_EQ(d[9]["state"], "IS_NOT_PLAYING");
    EXPECT_GT(d[9]["data"]["coin"].get<int>(), 0);
}

}  // namespace
