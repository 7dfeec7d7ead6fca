#pragma once
#include <array>
#include <vector>
#include "game/core/Point.h"
#include "game/gameplay/BoardGeometry.h"

namespace Vexbrook {

class BlockController;

// The 5 × 7 cells of the board and the neighbourhood rules the merges are built on. Blocks stick
// to the top: after a chain settles, each column is an unbroken run of rows from row 6 down.
class BoardGrid {
public:
    static constexpr int Width = BoardGeometry::BoardWidth;
    static constexpr int Height = BoardGeometry::BoardHeight;

    struct Around {
        std::vector<Point> points;
        bool upperFree = true;  // false exactly when the block above counted
    };

    BlockController* Get(Point p) const { return cells[size_t(p.x)][size_t(p.y)]; }
    BlockController* Get(int x, int y) const { return Get(Point{x, y}); }
    void Fill(Point p, BlockController* block) { cells[size_t(p.x)][size_t(p.y)] = block; }
    void Unfill(Point p) { Fill(p, nullptr); }
    static bool Contains(Point p) { return p.x >= 0 && p.x < Width && p.y >= 0 && p.y < Height; }

    // The row a block sent up this column from `start` stops in; -1 when row `start` is taken.
    int GetTargetRow(int column, int start) const;
    // The cells below `cell` that must fly up when it empties, down to the first empty one.
    std::vector<Point> GetListDropPoints(Point cell) const;
    // The same, appended to out.
    void AddDropPoints(Point cell, std::vector<Point>& out) const;
    // Equal neighbours (above, below, left, right) that are not centres yet; their items are
    // collected as they are found.
    Around GetAroundPoints(Point centre, const std::vector<Point>& centroids) const;
    // The landing test: above, left and right only, items collected.
    Around GetLandingNeighbours(Point p) const;
    // The same two into out, its room reused (the merges look on every shot).
    void GetAroundPoints(Point centre, const std::vector<Point>& centroids, Around& out) const;
    void GetLandingNeighbours(Point p, Around& out) const;
    bool CheckAroundBlocksCanMerge(Point p, int id) const;
    // Appends each added cell, keeping cells of one column ordered from the top row down.
    static std::vector<Point>& AddAndOrderListPoints(std::vector<Point>& list,
                                                     const std::vector<Point>& added);
    static void AddAndOrderPoint(std::vector<Point>& list, Point added);

private:
    bool SameId(Point p, int id) const;

    std::array<std::array<BlockController*, Height>, Width> cells{};
};

}  // namespace Vexbrook
