/*
 * Copies the live board into plain ids and answers a policy's questions about a shot from that
 * copy. The other queries build on TargetRow, which gives the landing cell.
 */
#include "game/sim/BoardView.h"

#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"

namespace Vexbrook {

BoardView::BoardView() {
    // Zero is not Empty, so a grid left zeroed would read as full of blocks.
    for (auto& column : ids) column.fill(Empty);
}

BoardView BoardView::Of(const BoardManager& board) {
    BoardView view;
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y)
            if (const BlockController* b = board.GetBlockScript(x, y))
                view.ids[size_t(x)][size_t(y)] = b->Id();
    if (const BlockController* hand = board.BlockListener()) view.hand = hand->Id();
    if (board.IsPreviewed()) view.next = board.NextId();
    return view;
}

int BoardView::TargetRow(int column) const {
    // Scans upward from row 0: a lowest block in row 4 gives 3, and one in row 0 gives -1.
    for (int row = 0; row < Height; ++row)
        if (At(column, row) != Empty) return row - 1;
    return Height - 1;
}

bool BoardView::CanShoot(int column) const {
    return TargetRow(column) >= 0 || At(column, 0) == hand;
}

int BoardView::EqualNeighbours(int column) const {
    const int row = TargetRow(column);
    // A full column has no landing cell, so only its lowest block can match.
    if (row < 0) return At(column, 0) == hand ? 1 : 0;
    int equal = 0;
    if (row + 1 < Height && At(column, row + 1) == hand) ++equal;
    if (column > 0 && At(column - 1, row) == hand) ++equal;
    if (column + 1 < Width && At(column + 1, row) == hand) ++equal;
    return equal;
}

int BoardView::FreeBottomCells() const {
    int free = 0;
    for (int x = 0; x < Width; ++x)
        if (At(x, 0) == Empty) ++free;
    return free;
}

bool BoardView::FillsLastBottomCell(int column) const {
    // A landing row of 0 means this column owns the one free bottom cell.
    return TargetRow(column) == 0 && FreeBottomCells() == 1 && EqualNeighbours(column) == 0;
}

}  // namespace Vexbrook
