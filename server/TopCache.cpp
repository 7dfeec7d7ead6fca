#include "server/TopCache.h"

namespace server {
namespace {
// Clients ask for a handful of limits (100 and 3 for the game); anything else is not kept.
constexpr std::size_t kLimitsPerColumn = 8;
}  // namespace

std::shared_ptr<const std::string> TopCache::Get(Column column, std::size_t limit, std::uint64_t generation,
                                                 const Writer& write) {
    std::lock_guard lock(mutex_);
    auto& byLimit = entries_[std::size_t(column)];
    auto it = byLimit.find(limit);
    if (it != byLimit.end() && it->second.generation == generation) return it->second.text;
    auto text = std::make_shared<const std::string>(write());
    if (it != byLimit.end())
        it->second = {generation, text};
    else if (byLimit.size() < kLimitsPerColumn)
        byLimit.emplace(limit, Entry{generation, text});
    return text;
}

}  // namespace server
