#pragma once
#include "game/sim/Policy.h"

namespace Vexbrook {

// The column whose landing cell meets the most blocks equal to the hand; among equals, the one
// with the most room (columns kept short); then the leftmost.
class GreedyPolicy : public Policy {
public:
    int Choose(const BoardView& view) override;
};

}  // namespace Vexbrook
