#pragma once
#include <array>
#include <utility>
#include "engine/math/Vec.h"
#include "game/core/Point.h"
#include "game/data/TutorialInfo.h"

namespace Vexbrook {

class BoardManager;
class GameManager;

// The board's side of the first-run tutorial: the scripted board, the per-frame step that sends
// the block in hand only for a tap released over the step's column, and the scripted block that
// follows each shot. The step index is the board's tutorialInfoId.
class BoardTutorial {
public:
    // The board the tutorial starts on: an 8 and a 4 in the top row (cell, block id).
    static constexpr std::array<std::pair<Point, int>, 2> StartBlocks{{{{2, 6}, 2}, {{3, 6}, 1}}};

    BoardTutorial(GameManager& game, BoardManager& board);

    // The scripted board with step 0's block in hand; the board has set the spawn range.
    void Load();
    void Update();
    // The block of the step the board's tutorialInfoId now points at.
    void SpawnBlock();

private:
    const TutorialInfo& Step(int index) const;
    bool ReleasedOverColumn(int column, engine::Vec2 screen) const;
    // The overlay and the aiming glow over the column.
    void PointAt(int column);
    void BeginStep(int analyticsStep);
    void EndStep();

    GameManager& game;
    BoardManager& board;
};

}  // namespace Vexbrook
