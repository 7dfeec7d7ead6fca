#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "server/Column.h"
#include "server/ReadMostlyMutex.h"

namespace server {

// The written top of each column by limit, kept until that column's generation moves on:
// between changes to the top, every ranking shares one text instead of writing (or copying) it.
// Safe from many threads; a hit takes a shared lock only.
class TopCache {
public:
    // The cached text for (column, limit) at `generation`, written by `write()` first when
    // missing or old. A template, not a std::function: a hit costs no allocation.
    template <class Write>
    std::shared_ptr<const std::string> Get(Column column, std::size_t limit, std::uint64_t generation,
                                           Write&& write) {
        auto& byLimit = entries_[std::size_t(column)];
        auto current = [&](ByLimit::iterator it) {
            return it != byLimit.end() && it->second.generation == generation;
        };
        {
            std::shared_lock lock(mutex_);
            if (auto it = byLimit.find(limit); current(it)) return it->second.text;
        }
        std::unique_lock lock(mutex_);
        auto it = byLimit.find(limit);
        if (current(it)) return it->second.text;  // another request wrote it meanwhile
        auto text = std::make_shared<const std::string>(write());
        Keep(byLimit, it, limit, {generation, text});
        return text;
    }

private:
    struct Entry {
        std::uint64_t generation = 0;
        std::shared_ptr<const std::string> text;
    };
    using ByLimit = std::map<std::size_t, Entry>;
    static void Keep(ByLimit& byLimit, ByLimit::iterator at, std::size_t limit, Entry entry);
    ReadMostlyMutex mutex_;
    std::array<ByLimit, kAllColumns.size()> entries_;
};

}  // namespace server
