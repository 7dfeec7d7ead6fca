/*
 * Appends a name to the last chunk, or to a new one when it would not fit, so no name straddles
 * two.
 */
#include "server/NameArena.h"

#include <algorithm>
#include <cstring>

namespace server {

std::uint32_t NameArena::Add(std::string_view name) {
    name = name.substr(0, kMaxLength);
    if (used_ + name.size() > kChunk) {
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(kChunk));
        used_ = 0;
    }
    // Offset 5 in the third chunk gives 2097157.
    std::uint32_t at = std::uint32_t((chunks_.size() - 1) << kOffsetBits) | used_;
    std::memcpy(chunks_.back().get() + used_, name.data(), name.size());
    used_ += std::uint32_t(name.size());
    return at;
}

}  // namespace server
