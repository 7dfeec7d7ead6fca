/*
 * Fills a column's tree in bulk and reads its leading ids in order.
 */
#include "server/RankIndex.h"

#include <algorithm>

namespace server {

void RankIndex::Assign(std::vector<RankKey> keys) {
    tree_.clear();
    std::sort(keys.begin(), keys.end(), Order());
    for (const RankKey& key : keys) tree_.insert(key);
}

std::vector<std::int32_t> RankIndex::Top(std::size_t count) const {
    std::vector<std::int32_t> out;
    // Bounded by the tree's size, so a huge count does not reserve memory for absent players.
    out.reserve(std::min(count, tree_.size()));
    for (auto it = tree_.begin(); it != tree_.end() && out.size() < count; ++it) out.push_back(it->uid);
    return out;
}

}  // namespace server
