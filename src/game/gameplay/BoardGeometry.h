#pragma once
#include <array>
#include "engine/math/Vec.h"

namespace Vexbrook {

// Where the board's rows and columns lie, worked out from the board sprite's drawn size and
// position and the fixed insets of its frame. World units; one spawn row below seven grid rows.
struct BoardGeometry {
    static constexpr int BoardHeight = 7;
    static constexpr int BoardWidth = 5;
    static constexpr float TopMargin = 0.2272096f;
    static constexpr float BotMargin = 0.2863856f;
    static constexpr float LeftMargin = 0.3003685f;
    static constexpr float RightMargin = 0.2773685f;
    // A touch slightly below the drawn board still counts.
    static constexpr float TouchBelowBoard = 0.2f;

    float topEdge = 0;
    float botEdge = 0;  // the drawn lower edge; the touch test uses touchBotEdge
    float touchBotEdge = 0;
    float rowHeight = 0;
    float columnWidth = 0;
    std::array<float, BoardWidth + 1> listWallsX{};

    static BoardGeometry FromSprite(engine::Vec2 size, engine::Vec2 centre);

    float ColumnCentre(int column) const { return listWallsX[0] + (float(column) + 0.5f) * columnWidth; }
    float SpawnRowY() const { return botEdge + rowHeight / 2; }
    float CellY(int row) const { return botEdge + (float(row) + 1.5f) * rowHeight; }
    // Lower boundary of row n (n = 7: the top edge).
    float RowWallY(int n) const { return botEdge + float(n + 1) * rowHeight; }
    // Lower edge of the sprite of a block standing in row n, for a block sprite of height h whose
    // centre sits s above its block's origin.
    float BottomEdgeY(int n, float s, float h) const {
        return SpawnRowY() + s - h / 2 + float(n + 1) * rowHeight;
    }
    float MiddleY() const { return (topEdge + botEdge) / 2; }
    // The column under x, -1 left of the left wall or at or beyond the right wall.
    int ColumnAt(float x) const;
};

}  // namespace Vexbrook
