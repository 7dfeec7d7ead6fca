#pragma once
#include <array>
#include <cstddef>

namespace Vexbrook {

class BoardManager;

// What a player sees when a shot is due: the grid of block ids, the block in hand and, when the
// preview was bought, the next block. Blocks hang from the top row (6) downward; row 0 is the
// lowest row, the one above the spawn row.
struct BoardView {
    static constexpr int Width = 5;
    static constexpr int Height = 7;
    static constexpr int Empty = -1;

    static BoardView Of(const BoardManager& board);

    // [column][row]; Empty where no block is.
    std::array<std::array<int, Height>, Width> ids{};
    int hand = Empty;
    int next = Empty;  // Empty unless previewed

    BoardView();
    int At(int column, int row) const { return ids[size_t(column)][size_t(row)]; }
    // The row a shot lands in: just below the column's lowest block, 6 in an empty column, -1 in a
    // full one.
    int TargetRow(int column) const;
    // The hand can go there: the column has room, or its lowest block equals the hand and absorbs it.
    bool CanShoot(int column) const;
    // Blocks equal to the hand that a shot into the column meets at once (above, left and right of
    // the landing cell, or the lowest block of a full column).
    int EqualNeighbours(int column) const;
    int FreeCells(int column) const { return TargetRow(column) + 1; }
    int FreeBottomCells() const;
    // The shot takes the last empty cell of row 0 without merging there: the move that ends a run.
    bool FillsLastBottomCell(int column) const;
};

}  // namespace Vexbrook
