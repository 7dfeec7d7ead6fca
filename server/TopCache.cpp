#include "server/TopCache.h"

namespace server {
namespace {
// Clients ask for a handful of limits (100 and 3 for the game); anything else is not kept.
constexpr std::size_t kLimitsPerColumn = 8;
}  // namespace

void TopCache::AppendTo(std::string& out, Column column, std::size_t limit, std::uint64_t generation,
                        const Writer& write) {
    std::shared_ptr<const std::string> text;
    {
        std::lock_guard lock(mutex_);
        auto& byLimit = entries_[std::size_t(column)];
        auto it = byLimit.find(limit);
        if (it != byLimit.end() && it->second.generation == generation) {
            text = it->second.text;
        } else {
            text = std::make_shared<const std::string>(write());
            if (it != byLimit.end())
                it->second = {generation, text};
            else if (byLimit.size() < kLimitsPerColumn)
                byLimit.emplace(limit, Entry{generation, text});
        }
    }
    out += *text;
}

}  // namespace server
