/*
 * Tuples compare matches first, then room; the strict comparison keeps the leftmost column on a
 * tie.
 */
#include "game/sim/GreedyPolicy.h"

#include <tuple>

namespace Vexbrook {

int GreedyPolicy::Choose(const BoardView& view) {
    int best = -1;
    for (int x : Choices(view)) {
        auto rank = [&view](int c) { return std::tuple(view.EqualNeighbours(c), view.FreeCells(c)); };
        if (best < 0 || rank(x) > rank(best)) best = x;
    }
    return best < 0 ? 0 : best;
}

}  // namespace Vexbrook
