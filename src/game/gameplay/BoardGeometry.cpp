/*
 * Turns the drawn board's size and centre into edges, row height and column walls, and finds the
 * column under an x.
 */
#include "game/gameplay/BoardGeometry.h"

namespace Vexbrook {

BoardGeometry BoardGeometry::FromSprite(engine::Vec2 size, engine::Vec2 centre) {
    BoardGeometry g;
    g.topEdge = centre.y + size.y / 2 - TopMargin;
    g.botEdge = centre.y - size.y / 2 + BotMargin;
    g.touchBotEdge = g.botEdge - TouchBelowBoard;
    // Seven grid rows plus the spawn row: an inner height of 8 gives rows of 1.
    g.rowHeight = (g.topEdge - g.botEdge) / float(BoardHeight + 1);
    float left = centre.x - size.x / 2 + LeftMargin;
    float right = centre.x + size.x / 2 - RightMargin;
    g.columnWidth = (right - left) / float(BoardWidth);
    for (int k = 0; k <= BoardWidth; ++k) g.listWallsX[size_t(k)] = left + float(k) * g.columnWidth;
    return g;
}

int BoardGeometry::ColumnAt(float x) const {
    // A point on a shared wall belongs to the column on its right.
    for (int k = 0; k < BoardWidth; ++k)
        if (listWallsX[size_t(k)] <= x && x < listWallsX[size_t(k) + 1]) return k;
    return -1;
}

}  // namespace Vexbrook
