/*
 * Tests the view of the board that the simulated players decide from, and the policies that pick a
 * column from it. Boards are written as literal columns of block ids, where an id stands for
 * 2^(id+1): 0 is a 2, 1 is a 4. The view answers where a shot lands and what it touches, and each
 * policy is then checked against boards on which those answers leave one right set of choices.
 */
#include <gtest/gtest.h>
#include <set>
#include "game/sim/BoardView.h"
#include "game/sim/Policy.h"
#include "support/EngineFixture.h"

namespace {
using Vexbrook::BoardView;
using Vexbrook::Policy;

// Columns given top row first: {3, 1} is a 16 in row 6 above a 4 in row 5.
BoardView View(std::initializer_list<std::vector<int>> columns, int hand) {
    BoardView v;
    int x = 0;
    for (const auto& column : columns) {
        // Fills downwards from the top row. Cells a column does not list keep the view's initial
        // value, so a short list leaves the lower rows free.
        int row = BoardView::Height - 1;
        for (int id : column) v.ids[size_t(x)][size_t(row--)] = id;
        ++x;
    }
    v.hand = hand;
    return v;
}

std::vector<int> Full(int id) {
    return std::vector<int>(BoardView::Height, id);
}

TEST(BoardViewTest, ShotsLandBelowTheLowestBlockAndMeetTheirEquals) {
    // Column 0 full of 2s, column 1 full of 8s with a 4 lowest, column 2 holds a 4, columns 3 and 4 are
    // empty.
    std::vector<int> fours = Full(2);
    // The last entry is row 0, the lowest cell, which is the one a shot from below meets.
    fours.back() = 1;
    BoardView v = View({Full(0), fours, {1}, {}, {}}, 1);
    // A full column has no landing row, which is reported as -1. With one block in row 6 the shot
    // lands in row 5, and in an empty column in row 6.
    EXPECT_EQ(v.TargetRow(0), -1);
    EXPECT_EQ(v.TargetRow(2), 5);
    EXPECT_EQ(v.TargetRow(3), 6);
    EXPECT_FALSE(v.CanShoot(0)) << "full, and its lowest block is no 4";
    EXPECT_TRUE(v.CanShoot(1)) << "full, but its lowest 4 absorbs the hand";
    // For a full column the count is of the lowest block itself, since the hand merges into it
    // without landing.
    EXPECT_EQ(v.EqualNeighbours(1), 1);
    EXPECT_EQ(v.EqualNeighbours(2), 1) << "the 4 above the landing cell";
    EXPECT_EQ(v.EqualNeighbours(3), 1) << "the 4 to the left of the landing cell in row 6";
    EXPECT_EQ(v.EqualNeighbours(4), 0);
}

TEST(BoardViewTest, TheLastBottomCellIsTheOneThatEndsTheRun) {
    // One block short, so rows 6 to 1 are filled and (4, 0) is the only free bottom cell.
    std::vector<int> almost(BoardView::Height - 1, 3);
    BoardView v = View({Full(0), Full(1), Full(2), Full(4), almost}, 5);
    EXPECT_EQ(v.FreeBottomCells(), 1);
    EXPECT_TRUE(v.FillsLastBottomCell(4));
    v.ids[3][0] = 5;  // now the landing cell meets an equal block on its left
    EXPECT_FALSE(v.FillsLastBottomCell(4));
}

class PolicyTest : public testing_support::EngineTest {};

TEST_F(PolicyTest, GreedyTakesTheMergeThenTheShortestColumn) {
    auto greedy = Policy::Make("greedy");
    // Column 4 is shorter, so this also shows that a merge outranks column length.
    EXPECT_EQ(greedy->Choose(View({{4, 4, 4}, {2, 1}, {3, 3}, {5, 5}, {0}}, 1)), 1) << "the 4 in column 1";
    EXPECT_EQ(greedy->Choose(View({{4, 4, 4}, {2, 3}, {3}, {5, 5}, {0}}, 1)), 2)
        << "no equal anywhere: the shortest column, the leftmost of equals";
    // A shot into column 1 lands in row 6 between the 4s of columns 0 and 2. Columns 0, 2 and 3
    // would each meet just one.
    EXPECT_EQ(greedy->Choose(View({{1}, {}, {1}, {}, {}}, 1)), 1) << "meeting two 4s beats meeting one";
}

TEST_F(PolicyTest, CautiousKeepsTheLastBottomCellWhileAnythingElseGoes) {
    auto cautious = Policy::Make("cautious");
    std::vector<int> almost(BoardView::Height - 1, 3);
    // Full of 8s except for the lowest block, a 64 like the hand. That makes column 1 the one full
    // column that can take the shot.
    std::vector<int> fullOfFives = Full(2);
    fullOfFives.back() = 5;
    // Repeated so that a choice that varies from call to call would be caught.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(cautious->Choose(View({Full(0), fullOfFives, Full(2), Full(4), almost}, 5)), 1);
    EXPECT_EQ(cautious->Choose(View({Full(0), Full(1), Full(2), Full(4), almost}, 5)), 4)
        << "with nothing else left it fills the cell";
}

TEST_F(PolicyTest, RandomTriesEveryColumnTheHandCanGoInto) {
    auto random = Policy::Make("random");
    std::set<int> seen;
    // Columns 0 and 2 are full and their lowest blocks differ from the hand, so they must not turn
    // up in 200 draws, while the other three must.
    for (int i = 0; i < 200; ++i) seen.insert(random->Choose(View({Full(0), {}, Full(2), {1}, {}}, 1)));
    EXPECT_EQ(seen, (std::set<int>{1, 3, 4}));
}

TEST(PolicyNamesTest, OnlyTheThreeNamesMakeAPolicy) {
    for (const std::string& name : Policy::Names()) EXPECT_TRUE(Policy::Make(name)) << name;
    EXPECT_FALSE(Policy::Make("smart"));
}

}  // namespace
