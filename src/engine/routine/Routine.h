#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include "engine/routine/FramePool.h"

namespace engine {

// A routine: a coroutine started on a host component (Component::StartRoutine) that the engine
// resumes once per frame or after a wait. It dies with its host: its frame is destroyed and it
// never runs again. Awaiting another Routine runs it inline as a nested step.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;

        static void* operator new(std::size_t bytes) { return FramePool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            FramePool::Free(frame, bytes);
        }

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

    // co_await child: the child starts now and the awaiting routine goes on when it ends.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame, Routine };
void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds = 0,
                    std::function<bool()> pred = {}, RoutineHandle other = {});
}  // namespace detail

// Resume on the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrent(h, detail::WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled time have passed (at least one frame later).
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrent(h, detail::WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

// As WaitSeconds, in unscaled time.
struct WaitSecondsRealtime {
    double seconds;
    explicit WaitSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrent(h, detail::WaitKind::SecondsRealtime, seconds);
    }
    void await_resume() const noexcept {}
};

// Resume on the first later frame on which pred() holds (checked once per frame, after Update).
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, detail::WaitKind::Until, 0, pred); }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrent(h, detail::WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Resume once a routine started elsewhere has ended (or was stopped).
struct WaitRoutine {
    RoutineHandle other;
    explicit WaitRoutine(RoutineHandle h) : other(h) {}
    bool await_ready() const noexcept { return !other; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrent(h, detail::WaitKind::Routine, 0, {}, other);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
