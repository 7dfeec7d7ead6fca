#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Memory for routine frames, kept for reuse: gameplay starts routines on every shot (a flight, an
// absorb, a pulse), and a frame taken from here instead of the heap makes a shot cost no
// allocation once the first shots have warmed the pool. Frames are grouped by size in steps of
// 64 bytes; larger ones go to the heap. One pool per thread.
class FramePool {
public:
    static void* Allocate(std::size_t bytes);
    static void Free(void* frame, std::size_t bytes) noexcept;

    ~FramePool();

private:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kLargest = 4096;
    static FramePool& Local();

    std::vector<void*> free_[kLargest / kStep];
};

}  // namespace engine
