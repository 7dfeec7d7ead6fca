#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Tasks posted from any thread, run on the main thread in arrival order during a later frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> task);
    // Runs the tasks that had arrived when the call began; tasks they post wait for the next call.
    void RunPending();
    size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
