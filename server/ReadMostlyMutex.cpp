/*
 * Gives each thread one lasting slot, so unlock_shared releases the lock that lock_shared took.
 */
#include "server/ReadMostlyMutex.h"

#include <atomic>

namespace server {

std::size_t ReadMostlyMutex::Slot() {
    static std::atomic<std::size_t> next{0};
    thread_local const std::size_t slot = next++ % kSlots;
    return slot;
}

}  // namespace server
