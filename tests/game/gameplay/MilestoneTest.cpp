/*
 * Checks what happens when a merge reaches a new highest block: which popups are asked for, which
 * low blocks disappear and how the range of spawned ids moves. Ids are powers of two starting with
 * 0 for a 2, so id 8 is 512 and id 12 is 8192. Most steps go through driver scripts, where a popup
 * has to be closed by a button press before play goes on.
 */
#include <gtest/gtest.h>
#include "game/data/GameDataModel.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupAutomation.h"
#include "support/game/PlayingSceneFixture.h"

namespace {
// With the driver's view of the popups, as the game has it: `idle` waits for their animations.
class MilestoneTest : public testing_support::PlayingSceneTest {
protected:
    MilestoneTest() { Vexbrook::RegisterPopupAutomation(); }
};
using nlohmann::json;

TEST_F(MilestoneTest, AFirst512OpensTheBlockMarkAndTheNextOneTheDoubleOffer) {
    Run("start classic\nclear-board\nplace 2 6 7\nhand 7\nshoot 2\nidle");
    auto d = Dump();
    EXPECT_EQ(d["blockIdMark"], 8);
    EXPECT_EQ(d["popupsAsked"].back(), "BLOCK_MARK");
    EXPECT_TRUE(board().IsShowedPopupDouble());
    // The mark already stands at 8, so a second 512 opens no block mark. It uses up the pending
    // double offer instead, which clears the flag.
    Run("press btnClose\nidle\nclear-board\nplace 0 6 7\nhand 7\nshoot 0\nidle");
    EXPECT_EQ(Dump()["popupsAsked"].back(), "DOUBLE_BLOCK");
    EXPECT_FALSE(board().IsShowedPopupDouble());
}

TEST_F(MilestoneTest, AChainBelowTheMarkOpensNothing) {
    Run("start classic\nclear-board\nplace 2 6 3\nhand 3\nshoot 2\nidle");
    EXPECT_EQ(Dump()["popupsAsked"], json::array());
}

TEST_F(MilestoneTest, Reaching8192RemovesEveryTwoAndRaisesTheRange) {
    Run("start classic 11\nclear-board\nplace 2 6 11\nplace 0 6 0\nplace 0 5 3\nplace 0 4 0\nplace 4 6 "
        "1\nhand 11\nnext 0\n"
        "shoot 2\nidle\npress btnClose\nidle\npress btnGetIt\nidle");
    auto d = Dump();
    EXPECT_EQ(d["blockIdMark"], 12);
    EXPECT_EQ(d["minBlockId"], 1);
    EXPECT_EQ(d["maxBlockId"], 7);
    EXPECT_EQ(CellId(d, 0, 6), 3) << "the 16 below the removed 2 flew up";
    EXPECT_EQ(CellId(d, 0, 5), -1);
    EXPECT_EQ(CellId(d, 0, 4), -1);
    EXPECT_EQ(CellId(d, 4, 6), 1) << "a 4 stays";
    EXPECT_GE(d["nextId"].get<int>(), 1);
    EXPECT_GE(d["hand"]["id"].get<int>(), 1) << "the 2 that was next was drawn again";
    // Only the last two requests are compared, so popups asked for earlier in the run do not
    // matter.
    json tail = {d["popupsAsked"][d["popupsAsked"].size() - 2], d["popupsAsked"].back()};
    EXPECT_EQ(tail, json::array({"BLOCK_MARK", "ELIMINATED_BLOCK"}));
}

struct RangeCase {
    int mark, minBefore, newId;
    bool eliminates;
    int minAfter;
};

TEST_F(MilestoneTest, TheSpawnRangeFollowsTheHighestBlock) {
    Run("start classic\nclear-board\nidle");
    // From 4096 to 16k at once; 64k to 128k; 16k to 128k.
    for (RangeCase c : {RangeCase{11, 0, 13, true, 2}, {15, 4, 16, false, 4}, {13, 2, 16, true, 4}}) {
        Run("start classic " + std::to_string(c.mark) + "\nidle");
        EXPECT_EQ(board().MinBlockId(), c.minBefore) << c.mark;
        // The second argument is the number of ids passed at once. Going from 13 to 16 passes
        // three, yet the minimum rises only from 2 to 4.
        EXPECT_EQ(board().EliminateBlocks(c.newId, c.newId - c.mark), c.eliminates) << c.mark;
        EXPECT_EQ(board().MinBlockId(), c.minAfter) << c.mark;
        EXPECT_EQ(board().MaxBlockId(), c.minAfter + 6) << c.mark;
    }
}

TEST_F(MilestoneTest, ATournamentGameIsNeverStoredAndOffersNoRevive) {
    Run("start tournament\nidle");
    auto d = Dump();
    EXPECT_EQ(d["mode"], "TOURNAMENT");
    EXPECT_EQ(d["hand"]["id"], 0);
    EXPECT_EQ(d["maxBlockId"], 6);
    // Ids 1 and 2 do not merge, so this is a plain landing, after which neither a tournament nor a
    // classic game may be found in storage.
    Run("clear-board\nplace 0 6 1\nhand 2\nshoot 0\nidle");
    EXPECT_FALSE(Vexbrook::GameDataModel::LoadTournamentGameData().has_value());
    EXPECT_FALSE(Vexbrook::GameDataModel::CheckExistentClassicGameData());
    board().CheckGameOver({0, 0});  // not full: nothing happens
    EXPECT_EQ(Dump()["state"], "IS_PLAYING");
}

}  // namespace
