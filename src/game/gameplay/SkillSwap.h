#pragma once
#include <optional>
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "game/core/Point.h"

namespace Vexbrook {

class BlockController;
class FooterManager;
class GameManager;

// The board side of the swap skill: whether two blocks touch, the two picks, and the turn of
// the two blocks into each other's cells before the board settles through a chain pass.
class SkillSwap {
public:
    static constexpr int SwapFrameNumber = 30;
    static constexpr float RotateSpeed = 12;

    SkillSwap(GameManager& game, FooterManager& footer);

    bool CheckCanSwap() const;
    // Each frame while the player picks; acts on the frame a touch goes down.
    void OnSwapBlocks();

private:
    void PickFirst(Point p);
    void PickSecond(Point p);
    bool HasNeighbour(Point p) const;
    engine::Routine SwapBlocks(Point p1, Point p2);

    GameManager& game;
    FooterManager& footer;
};

// A world position for a skill's pick, taken on the frame the first touch goes down.
std::optional<engine::Vec3> PickedWorldPosition();

}  // namespace Vexbrook
