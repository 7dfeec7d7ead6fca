/*
 * Covers the popup that shows which block values have left the game, first opened directly with a
 * count and an old lowest id, then reached by merging up to 8192 in a real run. ShownIcons reads
 * the row back from the live icon nodes, so the tests compare what is on screen. The later tests
 * rely on Reach8192 leaving the popup up with the removed blocks still pending on the board.
 * Closing the popup or starting a new run is what empties that list.
 */
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include "MilestonePopupFixture.h"
#include "game/popup/PopupEliminatedBlock.h"

namespace milestone_test {
namespace {
using Vexbrook::PopupEliminatedBlock;
using Vexbrook::PopupKey;

class PopupEliminatedBlockTest : public MilestonePopupTest {
protected:
    PopupEliminatedBlock& eliminated() { return Popup<PopupEliminatedBlock>(PopupKey::ELIMINATED_BLOCK); }
    // The icons on show: x position and the block id whose sprite they carry.
    std::vector<std::pair<float, int>> ShownIcons() {
        std::vector<std::pair<float, int>> shown;
        for (engine::Image* icon : eliminated().Icons().Icons()) {
            // The popup reuses its icons, so those beyond the current count are inactive and must
            // not be reported.
            if (!icon->node()->activeSelf()) continue;
            // An icon whose sprite matches no block keeps -1, which no expected row contains.
            int id = -1;
            for (int i = 0; i < board().GetBlockCount(); ++i)
                if (board().GetBlockSprite(i) == icon->sprite) id = i;
            shown.push_back({icon->node()->anchoredPosition().x, id});
        }
        return shown;
    }
    // 4096 to 8192 with a 2 carrying a coin at (0, 6) above a 16 and a 2 at (0, 4), and a 4 at
    // (4, 6): the block mark is claimed, and the eliminated-block popup is on screen.
    void Reach8192() {
        // Ids are one less than the power of two: 0 is a 2, 1 is a 4, 3 is a 16 and 11 is a 4096.
        ShootInto(11, 11, 1, "place 0 6 0 COIN\nplace 0 5 3\nplace 0 4 0\nplace 4 6 1\n");
        WaitForNoThanks();
        // The offer with btnNoThanks comes first; the eliminated-block popup follows only once it
        // is dismissed.
        Run("press btnNoThanks\nidle");
        ASSERT_EQ(Shown(), PopupKey::ELIMINATED_BLOCK);
    }
};

TEST_F(PopupEliminatedBlockTest, TheRemovedValuesShowInACentredRowFromTheOldLowestUp) {
    using Icons = std::vector<std::pair<float, int>>;
    // Icons stand 200 apart around x 0, with ids counting up from oldMin: three give -200, 0, 200
    // and two give -100, 100. The totals fall from case to case, so icons left from a wider row
    // would show up as extras.
    const struct {
        int total, oldMin;
        Icons icons;
    } cases[] = {
        {3, 0, Icons{{-200, 0}, {0, 1}, {200, 2}}},
        {2, 2, Icons{{-100, 2}, {100, 3}}},
        {1, 4, Icons{{0, 4}}},
    };
    for (const auto& c : cases) {
        eliminated().OnOpen(board().GetBlockSprite(15), c.total, c.oldMin);
        EXPECT_EQ(ShownIcons(), c.icons) << c.total;
    }
}

TEST_F(PopupEliminatedBlockTest, TheRemovedBlocksStayInSightUntilClosedThenDissolveAndTheOnesBelowFlyUp) {
    Reach8192();
    const auto& removed = board().PendingEliminatedBlocks();
    ASSERT_EQ(removed.size(), 2u);
    auto d = Dump();
    EXPECT_EQ(CellId(d, 0, 6), -1) << "out of the grid at once";
    EXPECT_EQ(CellId(d, 0, 5), 3) << "nothing moves while the popup is up";
    for (auto* block : removed) EXPECT_TRUE(block->node()->activeSelf());
    // Two blocks went, but both were 2s, so the row has a single icon for id 0.
    EXPECT_EQ(ShownIcons(), (std::vector<std::pair<float, int>>{{0, 0}}));
    // Copied now because closing the popup empties the board's list, and the blocks still have to
    // be checked afterwards.
    const std::vector<Vexbrook::BlockController*> blocks(removed.begin(), removed.end());
    const int coin = data().Coin();

    Run("press btnGetIt\nidle");
    d = Dump();
    EXPECT_EQ(CellId(d, 0, 6), 3) << "the 16 flew up into the 2's cell";
    EXPECT_EQ(CellId(d, 0, 5), -1);
    EXPECT_EQ(CellId(d, 0, 4), -1);
    EXPECT_EQ(CellId(d, 4, 6), 1) << "a 4 stays";
    for (auto* block : blocks) EXPECT_FALSE(block->node()->activeSelf()) << "back in the pool";
    EXPECT_GT(data().Coin(), coin) << "the coin the 2 carried";
    EXPECT_TRUE(board().PendingEliminatedBlocks().empty());
    EXPECT_EQ(game().GameStatus(), Vexbrook::GameState::IS_PLAYING);
}

TEST_F(PopupEliminatedBlockTest, ANewRunWhileItIsUpTakesTheRemovedBlocksAway) {
    Reach8192();
    // A copy again, since the new run clears the list these pointers come from.
    const std::vector<Vexbrook::BlockController*> blocks(board().PendingEliminatedBlocks().begin(),
                                                         board().PendingEliminatedBlocks().end());
    Run("start classic\nidle");
    EXPECT_TRUE(board().PendingEliminatedBlocks().empty());
    for (auto* block : blocks) EXPECT_FALSE(block->node()->activeSelf());
}

}  // namespace
}  // namespace milestone_test
