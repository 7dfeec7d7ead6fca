#pragma once
#include "game/sim/Policy.h"

namespace Vexbrook {

// Any column the hand can go into, uniformly.
class RandomPolicy : public Policy {
public:
    int Choose(const BoardView& view) override { return Pick(Choices(view)); }
};

}  // namespace Vexbrook
