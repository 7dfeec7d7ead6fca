#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace server {

// A growable array in chunks of 2^kBits elements. Like a deque, growing to millions never moves
// what is there nor holds two copies at once; unlike one, an element is found through a table of
// a few chunks that stays in cache, so a look-up costs one memory access, not two.
template <class T, unsigned kBits = 16>
class ChunkedArray {
public:
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return chunks_[i >> kBits][i & kMask]; }
    const T& operator[](std::size_t i) const { return chunks_[i >> kBits][i & kMask]; }

    // Grows to `n` elements, the new ones set to `value`; never shrinks.
    void grow(std::size_t n, const T& value = T()) {
        while (size_ < n) {
            if ((size_ & kMask) == 0) chunks_.push_back(std::make_unique<T[]>(kChunk));
            (*this)[size_++] = value;
        }
    }
    T& emplace_back() {
        grow(size_ + 1);
        return (*this)[size_ - 1];
    }

private:
    static constexpr std::size_t kChunk = std::size_t(1) << kBits;
    static constexpr std::size_t kMask = kChunk - 1;
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

}  // namespace server
