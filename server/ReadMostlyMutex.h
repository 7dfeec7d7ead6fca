#pragma once
#include <array>
#include <cstddef>
#include <shared_mutex>

namespace server {

// A shared mutex for what is read on every request and written seldom. A shared lock takes one
// of several locks, the one of the calling thread's slot, so readers on different cores do not
// pass one cache line between them on every request; an exclusive lock takes all of them, in
// order. Usable with std::shared_lock and std::unique_lock.
class ReadMostlyMutex {
public:
    void lock_shared() { slots_[Slot()].mutex.lock_shared(); }
    void unlock_shared() { slots_[Slot()].mutex.unlock_shared(); }
    void lock() {
        for (auto& slot : slots_) slot.mutex.lock();
    }
    void unlock() {
        for (auto& slot : slots_) slot.mutex.unlock();
    }

private:
    static constexpr std::size_t kSlots = 16;
    // The calling thread's slot, dealt out in turn to the threads as they first come.
    static std::size_t Slot();

    struct alignas(64) Padded {
        std::shared_mutex mutex;
    };
    std::array<Padded, kSlots> slots_;
};

}  // namespace server
