/*
 * Hands out memory blocks from per-thread lists kept by size group, latest freed first, and falls
 * back on the heap when a list is empty or the size has no group.
 */
#include "engine/routine/FramePool.h"

#include <new>

namespace engine {

FramePool& FramePool::Local() {
    thread_local FramePool pool;
    return pool;
}

FramePool::~FramePool() {
    for (auto& frames : free_)
        for (void* frame : frames) ::operator delete(frame);
}

void* FramePool::Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    // 65 bytes fall in group 1, whose blocks are 128 bytes, so a reused block fits every size of
    // its group.
    const std::size_t group = (bytes - 1) / kStep;
    std::vector<void*>& frames = Local().free_[group];
    if (frames.empty()) return ::operator new((group + 1) * kStep);
    void* frame = frames.back();
    frames.pop_back();
    return frame;
}

void FramePool::Free(void* frame, std::size_t bytes) noexcept {
    if (!frame) return;
    if (bytes == 0 || bytes > kLargest) return ::operator delete(frame);
    // Needs the size passed to Allocate, or the block joins the wrong group.
    std::vector<void*>& frames = Local().free_[(bytes - 1) / kStep];
    try {
        frames.push_back(frame);
    } catch (...) {
        ::operator delete(frame);  // no room to keep it: back to the heap
    }
}

}  // namespace engine
