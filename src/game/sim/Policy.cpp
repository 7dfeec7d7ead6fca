/*
 * Creates policies by name and gives them their shared steps: Choices lists the playable columns
 * and Pick draws one.
 */
#include "game/sim/Policy.h"

#include "game/data/CommonUtils.h"
#include "game/sim/CautiousPolicy.h"
#include "game/sim/GreedyPolicy.h"
#include "game/sim/RandomPolicy.h"

namespace Vexbrook {

std::unique_ptr<Policy> Policy::Make(const std::string& name) {
    if (name == "random") return std::make_unique<RandomPolicy>();
    if (name == "greedy") return std::make_unique<GreedyPolicy>();
    if (name == "cautious") return std::make_unique<CautiousPolicy>();
    return nullptr;
}

// This list has to match the names Make accepts; a new policy needs both.
const std::vector<std::string>& Policy::Names() {
    static const std::vector<std::string> names{"random", "greedy", "cautious"};
    return names;
}

std::vector<int> Policy::Choices(const BoardView& view) {
    std::vector<int> choices;
    for (int x = 0; x < BoardView::Width; ++x)
        if (view.CanShoot(x)) choices.push_back(x);
    return choices;
}

int Policy::Pick(const std::vector<int>& choices) {
    // Column 0 is only a stand-by for an empty list, which has no element to index.
    if (choices.empty()) return 0;
    return choices[size_t(CommonUtils::Random(0, int(choices.size())))];
}

}  // namespace Vexbrook
