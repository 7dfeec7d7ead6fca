#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "server/Column.h"

namespace server {

// The written top of each column by limit, kept until that column's generation moves on:
// between changes to the top, a ranking copies its list instead of writing it again.
class TopCache {
public:
    using Writer = std::function<std::string()>;
    // Appends the cached text for (column, limit) at `generation` to `out`, written by `write`
    // first when missing or old.
    void AppendTo(std::string& out, Column column, std::size_t limit, std::uint64_t generation,
                  const Writer& write);

private:
    struct Entry {
        std::uint64_t generation = 0;
        std::shared_ptr<const std::string> text;  // copied out of the lock, not in it
    };
    std::mutex mutex_;
    std::array<std::map<std::size_t, Entry>, kAllColumns.size()> entries_;
};

}  // namespace server
