#pragma once
#include "game/sim/Policy.h"

namespace Vexbrook {

// A casual player who looks before the end: any column, uniformly, except that a shot filling the
// last empty cell of row 0 without a merge is taken only when nothing else is left.
class CautiousPolicy : public Policy {
public:
    int Choose(const BoardView& view) override;
};

}  // namespace Vexbrook
