#pragma once
#include <functional>
#include <thread>

namespace engine {
class MainThreadQueue;
}

namespace services {

// A real SDK takes calls from any thread (the game calls back into it from its own callbacks).
// The stand-ins keep their state on the main thread: a call made there runs at once, a call
// from another thread is posted to the main-thread queue and runs during a later frame.
// Made on the main thread, which it remembers together with the running context's queue.
class MainThreadHop {
public:
    MainThreadHop();
    void Run(std::function<void()> call);
    bool onMainThread() const { return std::this_thread::get_id() == main_; }

private:
    std::thread::id main_;
    engine::MainThreadQueue* queue_;
};

}  // namespace services
