#pragma once
#include "game/core/Point.h"

namespace Vexbrook {

class BlockController;

// One block taken off the board by a milestone, and the cell it left.
struct EliminatedInfo {
    BlockController* block = nullptr;
    Point point;
};

}  // namespace Vexbrook
