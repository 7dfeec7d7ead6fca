#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "support/EngineFixture.h"

namespace testing_support {

// A stand-in service as the game uses it: its answers come on the service's own thread and are
// handed over to the main thread through the engine's queue. Service is the local stand-in class,
// reached through its interface's Instance().
template <class Service, class Interface>
class StandInTest : public EngineTest {
protected:
    StandInTest() : main_(std::this_thread::get_id()) {}

    Service& service() { return static_cast<Service&>(Interface::Instance()); }
    engine::Settings& settings() { return engine().template Single<engine::Settings>(); }

    // Steps frames until the service's thread has delivered and the hand-over ran.
    void Settle(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            ASSERT_TRUE(service().thread().WaitIdle(std::chrono::seconds(5)));
        }
        StepFrames(1);
    }

    // A hand-over as the game makes it: the queue is taken on the main thread, where the callback
    // is made; on the service's thread the callback only checks where it runs and posts.
    std::function<void(std::function<void()>)> Handover() {
        engine::MainThreadQueue* queue = &engine().mainThread();
        return [this, queue](std::function<void()> fn) {
            if (std::this_thread::get_id() == main_) offMain_ = false;
            queue->Post(std::move(fn));
        };
    }

    // Every callback so far came on another thread than the main one.
    bool allOffMain() const { return offMain_; }

private:
    std::thread::id main_;
    std::atomic<bool> offMain_{true};
};

}  // namespace testing_support
