/*
 * Draws from the columns that do not end the run, and falls back to all choices when that leaves
 * none.
 */
#include "game/sim/CautiousPolicy.h"

#include <algorithm>

namespace Vexbrook {

int CautiousPolicy::Choose(const BoardView& view) {
    std::vector<int> choices = Choices(view);
    std::vector<int> safe;
    std::copy_if(choices.begin(), choices.end(), std::back_inserter(safe),
                 [&view](int x) { return !view.FillsLastBottomCell(x); });
    return Pick(safe.empty() ? choices : safe);
}

}  // namespace Vexbrook
