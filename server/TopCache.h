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
// between changes to the top, every ranking shares one text instead of writing (or copying) it.
class TopCache {
public:
    using Writer = std::function<std::string()>;
    // The cached text for (column, limit) at `generation`, written by `write` first when missing
    // or old.
    std::shared_ptr<const std::string> Get(Column column, std::size_t limit, std::uint64_t generation,
                                           const Writer& write);

private:
    struct Entry {
        std::uint64_t generation = 0;
        std::shared_ptr<const std::string> text;
    };
    std::mutex mutex_;
    std::array<std::map<std::size_t, Entry>, kAllColumns.size()> entries_;
};

}  // namespace server
