#pragma once
#include <memory>
#include <vector>
#include "engine/routine/Routine.h"

namespace engine {

class Component;
struct Time;

// Runs every started routine: resumes each when its wait is over, destroys it with its host.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait, then keeps it until it ends.
    RoutineHandle Start(Component* host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* host);
    bool IsRunning(RoutineHandle handle) const;
    size_t runningCount() const;
    size_t runningCount(const Component* host) const;

    // Frame phases: after Update, and after drawing.
    void ResumeFrame();
    void ResumeEndOfFrame();

    // Called by the awaitables in Routine.h.
    void Suspend(std::coroutine_handle<> h, detail::WaitKind kind, double seconds, std::function<bool()> pred,
                 RoutineHandle other);

private:
    struct Entry {
        uint64_t id = 0;
        Component* host = nullptr;
        Routine root;
        std::coroutine_handle<> leaf;
        detail::WaitKind kind = detail::WaitKind::None;
        double until = 0;
        std::function<bool()> pred;
        RoutineHandle other;
        int suspendFrame = 0;
        bool dead = false;
        bool running = false;
    };
    bool Ready(const Entry& e, bool endOfFrame) const;
    void Resume(Entry& e);
    void Sweep();
    Entry* Find(RoutineHandle h) const;

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;
    std::vector<Entry*> stack_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
};

}  // namespace engine
