/*
 * Tests the rules of the board without a scene: the grid searches, the ordering of points, the
 * block table and the geometry of walls and columns. Row 6 is the top and blocks hang down from
 * it, so a shot rises to the row under the lowest block of its column. Grid tests draw their
 * position with Fill and then ask about single cells; the others call static functions directly.
 */
#include <gtest/gtest.h>
#include <deque>
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BlockInfo.h"
#include "game/gameplay/BoardGeometry.h"
#include "game/gameplay/BoardGrid.h"

namespace {
using Vexbrook::BlockController;
using Vexbrook::BoardGrid;
using Vexbrook::Point;

// A grid filled from a picture: one string per row from the top (row 6), a digit per column
// giving the block id, '.' for an empty cell.
class GridTest : public ::testing::Test {
protected:
    // Rows left out at the bottom stay empty, so a picture may have fewer than seven strings. Each
    // string needs at least Width characters, and one digit limits the ids to 0 to 9.
    void Fill(const std::vector<std::string>& rows) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (int x = 0; x < BoardGrid::Width; ++x) {
                char c = rows[r][size_t(x)];
                if (c == '.') continue;
                blocks.emplace_back();
                blocks.back().SetId(c - '0');
                grid.Fill({x, 6 - int(r)}, &blocks.back());
            }
    }
    // The grid is given pointers to these blocks. A deque keeps its elements in place when it
    // grows at the end; a vector could move them and leave the grid with dead pointers.
    std::deque<BlockController> blocks;
    BoardGrid grid;
};

TEST_F(GridTest, TargetRowIsBelowTheLowestBlock) {
    Fill({"1.2..", "1.2..", "1.2..", "1....", "1....", "1....", "1...."});
    EXPECT_EQ(grid.GetTargetRow(4, 0), 6);   // empty column
    EXPECT_EQ(grid.GetTargetRow(2, 0), 3);   // lowest block in row 4
    EXPECT_EQ(grid.GetTargetRow(0, 0), -1);  // full column
    EXPECT_EQ(grid.GetTargetRow(2, 5), 4);   // a fall from below row 5 stops under it
}

TEST_F(GridTest, DropPointsRunDownToTheFirstHole) {
    Fill({"..1..", "..2..", "..3..", ".....", "..4.."});
    // The start cell is not part of the list. From row 6 the search takes rows 5 and 4 and stops
    // at the hole in row 3, so the block in row 2 is not reached.
    std::vector<Point> expected{{2, 5}, {2, 4}};
    EXPECT_EQ(grid.GetListDropPoints({2, 6}), expected);
    EXPECT_EQ(grid.GetListDropPoints({2, 3}), (std::vector<Point>{{2, 2}}));
    EXPECT_TRUE(grid.GetListDropPoints({2, 2}).empty());
}

TEST_F(GridTest, AroundPointsLookAboveBelowLeftRightAndSkipCentres) {
    Fill({"..1..", ".111.", "..1.."});
    auto around = grid.GetAroundPoints({2, 5}, {});
    std::vector<Point> expected{{2, 6}, {2, 4}, {1, 5}, {3, 5}};
    EXPECT_EQ(around.points, expected);
    EXPECT_FALSE(around.upperFree);
    // Naming the cell above as a centre takes it out of the points and also makes upperFree true,
    // as if it were empty.
    auto withCentre = grid.GetAroundPoints({2, 5}, {{2, 6}});
    EXPECT_EQ(withCentre.points.size(), 3u);
    EXPECT_TRUE(withCentre.upperFree);
}

TEST_F(GridTest, LandingLooksAboveAndSidesOnly) {
    Fill({"..1..", ".212.", "..1.."});
    auto landing = grid.GetLandingNeighbours({2, 5});
    EXPECT_EQ(landing.points, (std::vector<Point>{{2, 6}}));  // the equal block below is not looked at
    EXPECT_TRUE(grid.CheckAroundBlocksCanMerge({2, 5}, 1));
    // The only equal block lies below (2, 6), and that side does not count.
    EXPECT_FALSE(grid.CheckAroundBlocksCanMerge({2, 6}, 1));
}

TEST(AddAndOrderListPoints, KeepsEachColumnOrderedFromTheTopDown) {
    // The new (2, 5) goes before (2, 3), the first point of its column, while (1, 0) keeps its
    // place between the points of column 2. Column 3 is new and goes to the end.
    std::vector<Point> list{{2, 3}, {1, 0}, {2, 1}};
    BoardGrid::AddAndOrderListPoints(list, {{2, 5}, {3, 2}});
    std::vector<Point> expected{{2, 5}, {1, 0}, {2, 3}, {2, 1}, {3, 2}};
    EXPECT_EQ(list, expected);
}

TEST(BlockTable, ValuesScoresAndMilestoneCoins) {
    auto table = Vexbrook::BlockInfo::BuildTable(8, 50);
    ASSERT_EQ(table.size(), 18u);
    for (int id = 0; id < 8; ++id) EXPECT_EQ(table[size_t(id)].Coin, 0) << id;
    // The first coins come at id 8 with 50 * 1 = 50, and the last id, 17, gives 50 * 10 = 500.
    for (int id = 8; id < 18; ++id) EXPECT_EQ(table[size_t(id)].Coin, 50 * (id - 7)) << id;
    EXPECT_EQ(table[0].Score, 2);
    // The number doubles with each id, from 2 at id 0 to 8192 at id 12. From id 13 on it is
    // shortened by 1024, so 16384 reads 16k.
    EXPECT_EQ(table[12].Value, "8192");
    EXPECT_EQ(table[13].Value, "16k");
    EXPECT_EQ(table[17].Value, "256k");
    EXPECT_EQ(table[17].Score, 262144);
}

TEST(BoardGeometry, ColumnsRunFromTheLeftWallToBeforeTheRightWall) {
    auto g = Vexbrook::BoardGeometry::FromSprite({5.078f, 7.714f}, {0, 0});
    EXPECT_NEAR(g.listWallsX[0], -2.539f + 0.3003685f, 1e-5);
    // A column owns its left wall but not its right one: exactly on wall 0 is column 0, exactly on
    // wall 5 is already outside, and outside gives -1.
    EXPECT_EQ(g.ColumnAt(g.listWallsX[0]), 0);
    EXPECT_EQ(g.ColumnAt(g.listWallsX[0] - 0.001f), -1);
    EXPECT_EQ(g.ColumnAt(g.listWallsX[5]), -1);
    EXPECT_EQ(g.ColumnAt(g.listWallsX[5] - 0.001f), 4);
    // Row 6 is the last row, so wall 7 is the upper side of it and must meet the top edge.
    EXPECT_NEAR(g.RowWallY(7), g.topEdge, 1e-5);
    EXPECT_NEAR(g.touchBotEdge, g.botEdge - 0.2f, 1e-5);
}

}  // namespace
