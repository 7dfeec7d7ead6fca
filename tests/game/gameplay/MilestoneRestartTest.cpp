#include <gtest/gtest.h>
#include "game/popup/MilestonePopupFixture.h"

namespace {
using nlohmann::json;
using Vexbrook::PopupKey;

// The game killed while a milestone popup is open, then started again and the stored run
// continued from the home screen.
class MilestoneRestartTest : public milestone_test::MilestonePopupTest {
protected:
    json KillAndContinue() {
        Restart();
        LoadPlayingScene();
        Run("press btnClassic\nidle\npress btnContinue\nidle");
        return Dump();
    }

    // Settled, every block and the hand and next block within the spawn range, and a shot goes.
    void ExpectPlayable(const json& d, const std::string& at) {
        ASSERT_EQ(d["state"], "IS_PLAYING") << at;
        int min = d["minBlockId"], max = d["maxBlockId"];
        ASSERT_FALSE(d["hand"].is_null()) << at;
        EXPECT_GE(d["hand"]["id"].get<int>(), min) << at;
        EXPECT_LT(d["hand"]["id"].get<int>(), max) << at;
        EXPECT_GE(d["nextId"].get<int>(), min) << at;
        EXPECT_LT(d["nextId"].get<int>(), max) << at;
        int freeColumn = -1;
        for (int x = 0; x < 5; ++x) {
            bool gap = false;
            for (int y = 6; y >= 0; --y) {
                int id = CellId(d, x, y);
                if (id < 0) {
                    gap = true;
                    continue;
                }
                EXPECT_FALSE(gap) << at << ": a hole above " << x << "," << y;
                EXPECT_GE(id, min) << at << ": " << x << "," << y;
                EXPECT_LE(id, 17) << at << ": " << x << "," << y;
            }
            if (CellId(d, x, 0) < 0) freeColumn = x;
        }
        ASSERT_GE(freeColumn, 0) << at;
        json after = Run("shoot " + std::to_string(freeColumn) + "\nidle\ndump").back();
        EXPECT_NE(after["board"], d["board"]) << at << ": the shot was taken";
    }
};

TEST_F(MilestoneRestartTest, AKillDuringEachMilestonePopupBringsBackAPlayableRun) {
    // A 4096 shot into a 4096 makes the first 8192 of a run with 2s on the board and a 2 next.
    const std::string first8192 =
        "start classic 11\nclear-board\nplace 2 6 11\nplace 0 6 0\nplace 0 5 3\nplace 0 4 0\n"
        "place 4 6 1\nhand 11\nnext 0\nshoot 2\nidle";
    // An 8192 made again with a double offer pending, 4s on the board and a 4 in hand.
    const std::string again8192 =
        "start classic 12\nclear-board\nplace 2 6 11\nplace 0 6 1\nplace 0 5 4\nplace 4 6 2\n"
        "hand 11\nnext 1\nshoot 2\nidle";
    struct Case {
        const char* at;
        std::string script;
        bool video;
        PopupKey shown;
    };
    const Case cases[] = {
        {"block mark", first8192, false, PopupKey::BLOCK_MARK},
        {"eliminated block after the block mark", first8192 + "\npress btnClose\nidle", false,
         PopupKey::ELIMINATED_BLOCK},
        {"double block", again8192, false, PopupKey::DOUBLE_BLOCK},
        {"eliminated block after a double", again8192 + "\npress btnClaimX\nidle\nad finish\nidle", true,
         PopupKey::ELIMINATED_BLOCK},
    };
    for (const Case& c : cases) {
        if (c.video) StartAds();
        Run(c.script);
        ASSERT_EQ(Shown(), c.shown) << c.at;
        ExpectPlayable(KillAndContinue(), c.at);
    }
}

}  // namespace
