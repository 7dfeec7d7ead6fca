#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace server {

// Player names end to end in chunks of 1 MiB, each found by one 32-bit number: no per-name
// allocation, and growing never copies what is already there.
class NameArena {
public:
    static constexpr std::size_t kMaxLength = 255;

    // Keeps `name` (cut to kMaxLength bytes) and answers where it is.
    std::uint32_t Add(std::string_view name);
    std::string_view Get(std::uint32_t at, std::size_t length) const {
        if (length == 0) return {};
        return {chunks_[at >> kOffsetBits].get() + (at & kOffsetMask), length};
    }

private:
    static constexpr unsigned kOffsetBits = 20;
    static constexpr std::uint32_t kChunk = 1u << kOffsetBits;
    static constexpr std::uint32_t kOffsetMask = kChunk - 1;

    std::vector<std::unique_ptr<char[]>> chunks_;
    std::uint32_t used_ = kChunk;  // in the last chunk
};

}  // namespace server
