#include "server/TopCache.h"

namespace server {
namespace {
// Clients ask for a handful of limits (100 and 3 for the game); anything else is not kept.
constexpr std::size_t kLimitsPerColumn = 8;
}  // namespace

void TopCache::Keep(ByLimit& byLimit, ByLimit::iterator at, std::size_t limit, Entry entry) {
    if (at != byLimit.end())
        at->second = std::move(entry);
    else if (byLimit.size() < kLimitsPerColumn)
        byLimit.emplace(limit, std::move(entry));
}

}  // namespace server
